# One field of the whole evaluation on the generated project (uses the
# engine's test support, so only where the tests are built).
if(TARGET engine_evaluation_testkit)
  add_executable(bench_evaluation ${CMAKE_CURRENT_LIST_DIR}/evaluation_bench.cpp)
  target_link_libraries(bench_evaluation PRIVATE engine_evaluation_testkit benchmark::benchmark)
  target_compile_options(bench_evaluation PRIVATE -O2)
endif()
