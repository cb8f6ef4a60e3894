# The maps of the data root (SelmaroSat, SelmaroEarth, CBLM), made from the
# NASA Earth pictures of Debian's xplanet-images, world-atlas's land and
# borders and the towns of the place database's text into the data root's
# maps folder (registered in the staged registry.ini by data/CMakeLists.txt).
find_package(OpenSceneGraph REQUIRED COMPONENTS osgDB)
find_package(Freetype REQUIRED)
add_executable(make_default_map ${CMAKE_CURRENT_SOURCE_DIR}/default_map/make_default_map.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/default_map/city_names.cpp ${PROJECT_SOURCE_DIR}/view/tile_map_xml.cpp)
target_include_directories(make_default_map PRIVATE ${PROJECT_SOURCE_DIR} ${OPENSCENEGRAPH_INCLUDE_DIRS})
target_link_libraries(make_default_map PRIVATE platform ${OPENSCENEGRAPH_LIBRARIES} Freetype::Freetype)
set(DEFAULT_MAP_SOURCE /usr/share/xplanet/images)
set(DEFAULT_MAP_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(DEFAULT_MAP_PLACES ${CMAKE_BINARY_DIR}/place_database/places.txt)
set(DEFAULT_MAP_STAMP ${CMAKE_CURRENT_BINARY_DIR}/default_map.stamp)

# The country borders and the land, one raster a level (0 to 3), from the
# same rasteriser as the map preview's boundary mask.
include(${PROJECT_SOURCE_DIR}/tools/boundary_mask/world_atlas.cmake)
set(DEFAULT_MAP_RASTERS ${CMAKE_CURRENT_BINARY_DIR}/default_map_rasters)
set(level_rasters)
foreach(width 1024 2048 4096 8192)
  math(EXPR height "${width} / 2")
  foreach(kind boundaries land)
    if(kind STREQUAL "land")
      set(input ${MRV_WORLD_ATLAS_LAND})
      set(mode land)
    else()
      set(input ${MRV_WORLD_ATLAS_COUNTRIES})
      set(mode raw)
    endif()
    set(raster ${DEFAULT_MAP_RASTERS}/${kind}-${width}.raw)
    add_custom_command(
      OUTPUT ${raster}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${DEFAULT_MAP_RASTERS}
      COMMAND ${MRV_NODE} ${MRV_BOUNDARY_MASK_TOOL} ${input} ${mode} ${width} ${height} ${raster}
      DEPENDS ${MRV_BOUNDARY_MASK_TOOL} ${input}
      COMMENT "Rasterising the ${kind} at ${width} x ${height}"
      VERBATIM)
    list(APPEND level_rasters ${raster})
  endforeach()
endforeach()

add_custom_command(
  OUTPUT ${DEFAULT_MAP_STAMP}
  COMMAND make_default_map ${DEFAULT_MAP_SOURCE} ${DEFAULT_MAP_RASTERS} ${DEFAULT_MAP_PLACES} ${DEFAULT_MAP_FONT}
          ${MAREVIA_DATA_ROOT}/maps
  COMMAND ${CMAKE_COMMAND} -E touch ${DEFAULT_MAP_STAMP}
  DEPENDS make_default_map ${DEFAULT_MAP_SOURCE}/earth.jpg ${DEFAULT_MAP_SOURCE}/night.jpg ${level_rasters}
          ${DEFAULT_MAP_PLACES} ${DEFAULT_MAP_FONT}
  COMMENT "Making the default maps"
  VERBATIM)
add_custom_target(default_map ALL DEPENDS ${DEFAULT_MAP_STAMP})
add_dependencies(default_map world_atlas place_database)
# The view tests draw the default map.
if(TARGET view_tests)
  add_dependencies(view_tests default_map)
endif()

if(MAREVIA_TESTS)
  # The staged maps hold every level their descriptions and tms.xml name,
  # each level complete (the map layers and the georeferencing editor read
  # the tiles directly).
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME StagedMapsHaveEveryLevel
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/default_map/check_map_levels.py
                   ${MAREVIA_STAGE_DIR})
  add_test(NAME StagedMapLevelsCheckFindsEachFault
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/default_map/check_map_levels_test.py)
endif()
