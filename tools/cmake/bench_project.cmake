# The benchmarks' project, written from the place list in data/bench into
# the data root's bench folder.
add_executable(make_bench_project ${CMAKE_CURRENT_SOURCE_DIR}/bench_project/make_bench_project.cpp)
target_link_libraries(make_bench_project PRIVATE engine)
set(BENCH_PROJECT_PLACES ${PROJECT_SOURCE_DIR}/data/bench/small-trip.txt)
set(BENCH_PROJECT ${MAREVIA_DATA_ROOT}/bench/small-trip.prj)
add_custom_command(
  OUTPUT ${BENCH_PROJECT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MAREVIA_DATA_ROOT}/bench
  COMMAND make_bench_project ${BENCH_PROJECT_PLACES} ${BENCH_PROJECT}
  DEPENDS make_bench_project ${BENCH_PROJECT_PLACES}
  COMMENT "Writing the benchmarks' project"
  VERBATIM)
add_custom_target(bench_project ALL DEPENDS ${BENCH_PROJECT})
