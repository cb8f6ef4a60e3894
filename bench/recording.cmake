# The recording loop on the real globe view: where a recording's time goes,
# phase by phase, under each try policy (needs a display: run under
# tools/with-xvfb).
if(TARGET globe_testkit)
  add_executable(bench_recording ${CMAKE_CURRENT_LIST_DIR}/recording_bench.cpp)
  target_link_libraries(bench_recording PRIVATE export globe_testkit benchmark::benchmark)
  target_compile_definitions(bench_recording PRIVATE MAREVIA_DATA_ROOT="${MAREVIA_DATA_ROOT}"
                                                      MAREVIA_STAGE_DIR="${MAREVIA_STAGE_DIR}")
endif()
