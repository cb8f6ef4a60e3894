# Reading a 50,000-triangle .clw model (sorting and smoothing included).
add_executable(bench_clw ${CMAKE_CURRENT_LIST_DIR}/clw_bench.cpp)
target_link_libraries(bench_clw PRIVATE scene clw_writer benchmark::benchmark)
