# The empty tile and the tile-map descriptor the own-map import copies into
# every own map, written into the staged program folder.
find_library(MRV_FREEIMAGE_LIBRARY freeimage REQUIRED)
add_executable(make_own_map_files ${CMAKE_CURRENT_SOURCE_DIR}/own_map_files/make_own_map_files.cpp
               ${PROJECT_SOURCE_DIR}/view/tile_map_xml.cpp)
target_include_directories(make_own_map_files PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(make_own_map_files PRIVATE platform ${MRV_FREEIMAGE_LIBRARY})
set(OWN_MAP_FILES ${MAREVIA_STAGE_DIR}/nulltile.png ${MAREVIA_STAGE_DIR}/tms.xml)
add_custom_command(
  OUTPUT ${OWN_MAP_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MAREVIA_STAGE_DIR}
  COMMAND make_own_map_files ${MAREVIA_STAGE_DIR}
  DEPENDS make_own_map_files
  COMMENT "Making the own maps' empty tile and tile-map descriptor"
  VERBATIM)
add_custom_target(own_map_files ALL DEPENDS ${OWN_MAP_FILES})
# The own-map tests build maps with them.
if(TARGET maps_tests)
  add_dependencies(maps_tests own_map_files default_map)
endif()
