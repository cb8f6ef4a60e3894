# Per-field re-timing and evaluation of ten full routes and the camera slot.
add_executable(bench_tracks ${CMAKE_CURRENT_LIST_DIR}/tracks_bench.cpp)
target_link_libraries(bench_tracks PRIVATE engine globe benchmark::benchmark)
target_compile_options(bench_tracks PRIVATE -O2)
