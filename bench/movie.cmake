# The Windows Media and QuickTime writers at 720 x 576: conversion, encoding
# and writing per frame, for each quality and codec.
if(TARGET mrv_export_testkit)
  add_executable(bench_movie ${CMAKE_CURRENT_LIST_DIR}/movie_bench.cpp)
  target_link_libraries(bench_movie PRIVATE export mrv_export_testkit benchmark::benchmark)
  target_compile_options(bench_movie PRIVATE -O2)
endif()
