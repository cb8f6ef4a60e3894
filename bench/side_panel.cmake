# The side panel's free-objects page refreshed on the headless program, set
# up as the panels' tests start it (run from build/panels, under
# tools/with-xvfb).
if(TARGET panels AND TARGET mrv_testkit)
  add_executable(bench_side_panel ${CMAKE_CURRENT_LIST_DIR}/side_panel_bench.cpp)
  target_link_libraries(bench_side_panel PRIVATE panels mrv_testkit benchmark::benchmark GTest::gtest GTest::gmock)
  target_compile_definitions(bench_side_panel PRIVATE
      MAREVIA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      MAREVIA_STAGE_DIR="${MAREVIA_STAGE_DIR}"
      MAREVIA_DATA_ROOT="${MAREVIA_DATA_ROOT}"
      MAREVIA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_compile_options(bench_side_panel PRIVATE -O2)
endif()
