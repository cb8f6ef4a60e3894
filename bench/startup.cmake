# Start-up time of the staged program beside osgviewer (needs a display: run
# under tools/with-xvfb). A preloaded shim stamps the first glXSwapBuffers.
if(TARGET marevia)
  find_package(X11 REQUIRED)
  find_package(OpenSceneGraph REQUIRED COMPONENTS osgDB)
  add_library(swap_stamp MODULE ${CMAKE_CURRENT_LIST_DIR}/startup_swap_stamp.c)
  target_link_libraries(swap_stamp PRIVATE ${CMAKE_DL_LIBS})
  add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
  target_include_directories(bench_startup PRIVATE ${OPENSCENEGRAPH_INCLUDE_DIRS})
  target_link_libraries(bench_startup PRIVATE benchmark::benchmark X11::X11 ${OPENSCENEGRAPH_LIBRARIES})
  target_compile_definitions(bench_startup PRIVATE MAREVIA_STAGE_DIR="${MAREVIA_STAGE_DIR}"
                             SWAP_STAMP_LIBRARY="$<TARGET_FILE:swap_stamp>")
  add_dependencies(bench_startup marevia swap_stamp)
endif()
