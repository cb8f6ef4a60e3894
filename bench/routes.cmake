# Rebuilding the route lines of ten routes each field.
add_executable(bench_routes ${CMAKE_CURRENT_LIST_DIR}/routes_bench.cpp)
target_link_libraries(bench_routes PRIVATE scene benchmark::benchmark)
target_compile_definitions(bench_routes PRIVATE MAREVIA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                           MAREVIA_DATA_ROOT="${MAREVIA_DATA_ROOT}")
if(TARGET route_assets)
  add_dependencies(bench_routes route_assets)
endif()
