# Cutting an 8192 x 4096 world image into its own-map pyramid on worker
# threads, beside GDAL's gdal2tiles.py on the same image in the same run.
add_executable(bench_own_maps ${CMAKE_CURRENT_LIST_DIR}/own_maps_bench.cpp)
target_link_libraries(bench_own_maps PRIVATE maps benchmark::benchmark)
target_compile_options(bench_own_maps PRIVATE -O2)
