# What route lines and markers read: the style models and textures below the
# data root's itinerary folder, the marker icons in its gfx folder and the
# system models of the built-in styles below 3dpool/objects/system.
find_package(OpenSceneGraph REQUIRED COMPONENTS osgDB)
add_executable(make_route_assets
  ${CMAKE_CURRENT_SOURCE_DIR}/route_assets/make_route_assets.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/route_assets/texture_maps.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/route_assets/clw_mesh.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/route_assets/line_objects.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/route_assets/line_textures.cpp)
target_include_directories(make_route_assets PRIVATE ${OPENSCENEGRAPH_INCLUDE_DIRS})
target_link_libraries(make_route_assets PRIVATE clw_writer platform ${OPENSCENEGRAPH_LIBRARIES})
set(ROUTE_ASSET_STAMP ${CMAKE_CURRENT_BINARY_DIR}/route_assets.stamp)
add_custom_command(
  OUTPUT ${ROUTE_ASSET_STAMP}
  COMMAND make_route_assets ${MAREVIA_DATA_ROOT}
  COMMAND ${CMAKE_COMMAND} -E touch ${ROUTE_ASSET_STAMP}
  DEPENDS make_route_assets
  COMMENT "Making the route models, textures and marker icons"
  VERBATIM)
add_custom_target(route_assets ALL DEPENDS ${ROUTE_ASSET_STAMP})
get_property(route_shader_stage GLOBAL PROPERTY MRV_ROUTE_SHADER_STAGE)
if(route_shader_stage)
  add_dependencies(route_assets ${route_shader_stage})
endif()
# The scene tests draw routes from the staged data; the view tests read the
# line styles' objects and textures.
foreach(tests scene_tests view_tests)
  if(TARGET ${tests})
    add_dependencies(${tests} route_assets)
  endif()
endforeach()
