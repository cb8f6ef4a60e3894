# Loading the staged place database and searching every place in it.
add_executable(bench_places ${CMAKE_CURRENT_LIST_DIR}/places_bench.cpp)
target_link_libraries(bench_places PRIVATE maps benchmark::benchmark)
target_compile_options(bench_places PRIVATE -O2)
target_compile_definitions(bench_places PRIVATE MAREVIA_STAGE_DIR="${MAREVIA_STAGE_DIR}")
if(TARGET place_database)
  add_dependencies(bench_places place_database)
endif()
