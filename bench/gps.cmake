# GPX import of 1,000,000 points in a child process (time and peak memory),
# beside gpsbabel reading the same file.
add_executable(bench_gps ${CMAKE_CURRENT_LIST_DIR}/gps_bench.cpp)
target_link_libraries(bench_gps PRIVATE maps benchmark::benchmark)
target_compile_options(bench_gps PRIVATE -O2)
