# The sample object library below the data root's 3dpool folder: category
# files, position files, texts, thumbnails, models and style folders. The
# tool reads what it wrote back with the program's reader.
add_executable(make_pool_library
  ${CMAKE_CURRENT_SOURCE_DIR}/pool_library/make_pool_library.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pool_library/sample_library.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pool_library/sample_mesh.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pool_library/sample_models.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pool_library/thumbnail_raster.cpp)
target_link_libraries(make_pool_library PRIVATE maps clw_writer pool_file_writer)
set(POOL_LIBRARY_STAMP ${CMAKE_CURRENT_BINARY_DIR}/pool_library.stamp)
add_custom_command(
  OUTPUT ${POOL_LIBRARY_STAMP}
  COMMAND make_pool_library ${MAREVIA_DATA_ROOT}
  COMMAND ${CMAKE_COMMAND} -E touch ${POOL_LIBRARY_STAMP}
  DEPENDS make_pool_library
  COMMENT "Making the sample object library"
  VERBATIM)
add_custom_target(pool_library ALL DEPENDS ${POOL_LIBRARY_STAMP})
# The maps tests show and load the staged library.
if(TARGET maps_tests)
  add_dependencies(maps_tests pool_library)
endif()
