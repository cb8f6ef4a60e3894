# The descriptions of the staged base maps in the program folder's installed
# map store (the maps themselves come from tools/default_map).
add_executable(make_base_map_descriptions ${CMAKE_CURRENT_SOURCE_DIR}/base_maps/make_base_map_descriptions.cpp
               ${PROJECT_SOURCE_DIR}/maps/own_map_description.cpp)
target_include_directories(make_base_map_descriptions PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(make_base_map_descriptions PRIVATE platform)
set(BASE_MAP_DESCRIPTIONS ${MAREVIA_STAGE_DIR}/Kartorium/BaseMaps/SelmaroSat.mvm
                          ${MAREVIA_STAGE_DIR}/Kartorium/BaseMaps/SelmaroEarth.mvm)
add_custom_command(
  OUTPUT ${BASE_MAP_DESCRIPTIONS}
  COMMAND make_base_map_descriptions ${MAREVIA_STAGE_DIR}
  DEPENDS make_base_map_descriptions
  COMMENT "Writing the staged base maps' descriptions"
  VERBATIM)
add_custom_target(base_map_descriptions ALL DEPENDS ${BASE_MAP_DESCRIPTIONS})
