# Frames a second of the globe view with capture (needs a display: run under
# tools/with-xvfb).
if(TARGET globe_testkit)
  add_executable(bench_view ${CMAKE_CURRENT_LIST_DIR}/view_bench.cpp)
  target_link_libraries(bench_view PRIVATE view globe_testkit benchmark::benchmark)
  target_compile_definitions(bench_view PRIVATE MAREVIA_DATA_ROOT="${MAREVIA_DATA_ROOT}"
                                                 MAREVIA_STAGE_DIR="${MAREVIA_STAGE_DIR}")
endif()
