# Globe paging and drawing speed (needs a display: run under tools/with-xvfb).
if(TARGET globe_testkit)
  add_executable(bench_globe ${CMAKE_CURRENT_LIST_DIR}/globe_bench.cpp)
  target_link_libraries(bench_globe PRIVATE globe globe_testkit benchmark::benchmark)
endif()
