# DV encoder against FFmpeg's dvvideo encoder: time per frame and PSNR.
add_executable(bench_dv ${CMAKE_CURRENT_LIST_DIR}/dv_bench.cpp)
target_link_libraries(bench_dv PRIVATE export mrv_export_testkit benchmark::benchmark)
target_compile_options(bench_dv PRIVATE -O2)
