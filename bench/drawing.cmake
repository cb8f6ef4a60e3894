# The widget kit's blits, control painter and text drawing.
add_executable(bench_drawing ${CMAKE_CURRENT_LIST_DIR}/drawing_bench.cpp)
target_link_libraries(bench_drawing PRIVATE gui benchmark::benchmark)
target_compile_options(bench_drawing PRIVATE -O2)
