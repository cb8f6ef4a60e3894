# The lens-flare pictures of the sun (all but the sun's own disc), written
# into the staged program's gfx/flares folder.
find_package(PNG REQUIRED)
add_executable(make_flare_textures ${CMAKE_CURRENT_SOURCE_DIR}/flare_textures/make_flare_textures.cpp)
target_link_libraries(make_flare_textures PRIVATE PNG::PNG)
set(FLARE_TEXTURE_DIR ${MAREVIA_STAGE_DIR}/gfx/flares)
set(FLARE_TEXTURES)
foreach(name aura starring star pearl extend ring)
  list(APPEND FLARE_TEXTURES ${FLARE_TEXTURE_DIR}/${name}.png)
endforeach()
add_custom_command(
  OUTPUT ${FLARE_TEXTURES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FLARE_TEXTURE_DIR}
  COMMAND make_flare_textures ${FLARE_TEXTURE_DIR}
  DEPENDS make_flare_textures
  COMMENT "Drawing the lens-flare pictures"
  VERBATIM)
add_custom_target(flare_textures ALL DEPENDS ${FLARE_TEXTURES})
