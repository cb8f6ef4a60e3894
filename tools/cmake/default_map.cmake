# The default map of the data root, made from the NASA Earth pictures of
# Debian's xplanet-images into the data root's maps folder (registered in
# the staged registry.ini by data/CMakeLists.txt).
find_package(OpenSceneGraph REQUIRED COMPONENTS osgDB)
add_executable(make_default_map ${CMAKE_CURRENT_SOURCE_DIR}/default_map/make_default_map.cpp
               ${PROJECT_SOURCE_DIR}/view/tile_map_xml.cpp)
target_include_directories(make_default_map PRIVATE ${PROJECT_SOURCE_DIR} ${OPENSCENEGRAPH_INCLUDE_DIRS})
target_link_libraries(make_default_map PRIVATE platform ${OPENSCENEGRAPH_LIBRARIES})
set(DEFAULT_MAP_SOURCE /usr/share/xplanet/images)
set(DEFAULT_MAP_STAMP ${CMAKE_CURRENT_BINARY_DIR}/default_map.stamp)
add_custom_command(
  OUTPUT ${DEFAULT_MAP_STAMP}
  COMMAND make_default_map ${DEFAULT_MAP_SOURCE} ${MAREVIA_DATA_ROOT}/maps
  COMMAND ${CMAKE_COMMAND} -E touch ${DEFAULT_MAP_STAMP}
  DEPENDS make_default_map ${DEFAULT_MAP_SOURCE}/earth.jpg ${DEFAULT_MAP_SOURCE}/night.jpg
  COMMENT "Making the default map from the xplanet Earth pictures"
  VERBATIM)
add_custom_target(default_map ALL DEPENDS ${DEFAULT_MAP_STAMP})
# The view tests draw the default map.
if(TARGET view_tests)
  add_dependencies(view_tests default_map)
endif()
