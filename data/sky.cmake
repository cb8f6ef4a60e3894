# The sky: the atmosphere's scattering shaders (four stages and the model
# they share) in the data root itself, the star and moon shaders and the star
# list below its sky folder, the terrain shading functions below its terrain
# folder.
mrv_stage_files(DEST data FILES
  ${CMAKE_CURRENT_LIST_DIR}/sky/SkyFromSpaceVert.glsl
  ${CMAKE_CURRENT_LIST_DIR}/sky/SkyFromSpaceFrag.glsl
  ${CMAKE_CURRENT_LIST_DIR}/sky/SkyFromAtmosphereVert.glsl
  ${CMAKE_CURRENT_LIST_DIR}/sky/SkyFromAtmosphereFrag.glsl
  ${CMAKE_CURRENT_LIST_DIR}/sky/SkyScatteringVert.glsl
  ${CMAKE_CURRENT_LIST_DIR}/sky/SkyScatteringFrag.glsl)
mrv_stage_files(DEST data/sky FILES
  ${CMAKE_CURRENT_LIST_DIR}/sky/stars.vert
  ${CMAKE_CURRENT_LIST_DIR}/sky/stars.frag
  ${CMAKE_CURRENT_LIST_DIR}/sky/moon.vert
  ${CMAKE_CURRENT_LIST_DIR}/sky/moon.frag)
file(GLOB terrain_shaders CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/terrain/*.glsl)
mrv_stage_files(DEST data/terrain FILES ${terrain_shaders})

set(xplanet_stars /usr/share/xplanet/stars/BSC)
set(sky_star_list ${MAREVIA_DATA_ROOT}/sky/stars.txt)
if(EXISTS ${xplanet_stars})
  add_custom_command(OUTPUT ${sky_star_list}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MAREVIA_DATA_ROOT}/sky
    COMMAND ${CMAKE_COMMAND} -DIN=${xplanet_stars} -DOUT=${sky_star_list}
            -P ${CMAKE_CURRENT_LIST_DIR}/sky/convert_star_catalogue.cmake
    DEPENDS ${xplanet_stars} ${CMAKE_CURRENT_LIST_DIR}/sky/convert_star_catalogue.cmake
    COMMENT "Converting the bright-star catalogue"
    VERBATIM)
  add_custom_target(sky_stars ALL DEPENDS ${sky_star_list})
else()
  message(WARNING "xplanet's star catalogue is missing (${xplanet_stars}): the sky will have no stars")
endif()
