# The benchmark project recorded as DV by the program itself, on the
# software renderer (needs a display: run under tools/with-xvfb).
if(TARGET marevia_wiring)
  add_executable(bench_dv_export ${CMAKE_CURRENT_LIST_DIR}/dv_export_bench.cpp)
  target_link_libraries(bench_dv_export PRIVATE marevia_wiring benchmark::benchmark)
  target_compile_definitions(bench_dv_export PRIVATE MAREVIA_DATA_ROOT="${MAREVIA_DATA_ROOT}"
                                                      MAREVIA_STAGE_DIR="${MAREVIA_STAGE_DIR}")
  add_dependencies(bench_dv_export bench_project marevia)
endif()
