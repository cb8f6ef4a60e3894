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

# The mask overlay's country borders, one raster a level (0 to 2), from the
# same rasteriser as the map preview's boundary mask.
include(${PROJECT_SOURCE_DIR}/tools/boundary_mask/world_atlas.cmake)
set(DEFAULT_MAP_BORDERS ${CMAKE_CURRENT_BINARY_DIR}/default_map_borders)
set(border_rasters)
foreach(width 1024 2048 4096)
  math(EXPR height "${width} / 2")
  set(raster ${DEFAULT_MAP_BORDERS}/boundaries-${width}.raw)
  add_custom_command(
    OUTPUT ${raster}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DEFAULT_MAP_BORDERS}
    COMMAND ${MRV_NODE} ${MRV_BOUNDARY_MASK_TOOL} ${MRV_WORLD_ATLAS_COUNTRIES} raw ${width} ${height} ${raster}
    DEPENDS ${MRV_BOUNDARY_MASK_TOOL} ${MRV_WORLD_ATLAS_COUNTRIES}
    COMMENT "Rasterising the country borders at ${width} x ${height}"
    VERBATIM)
  list(APPEND border_rasters ${raster})
endforeach()

add_custom_command(
  OUTPUT ${DEFAULT_MAP_STAMP}
  COMMAND make_default_map ${DEFAULT_MAP_SOURCE} ${DEFAULT_MAP_BORDERS} ${MAREVIA_DATA_ROOT}/maps
  COMMAND ${CMAKE_COMMAND} -E touch ${DEFAULT_MAP_STAMP}
  DEPENDS make_default_map ${DEFAULT_MAP_SOURCE}/earth.jpg ${DEFAULT_MAP_SOURCE}/night.jpg ${border_rasters}
  COMMENT "Making the default map from the xplanet Earth pictures"
  VERBATIM)
add_custom_target(default_map ALL DEPENDS ${DEFAULT_MAP_STAMP})
add_dependencies(default_map world_atlas)
# The view tests draw the default map.
if(TARGET view_tests)
  add_dependencies(view_tests default_map)
endif()
