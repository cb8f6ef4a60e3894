# The particle texture of the 3-D models' effects, written into the program's
# gfx folder of the staged program.
add_executable(make_particle_texture ${CMAKE_CURRENT_SOURCE_DIR}/particle_texture/make_particle_texture.cpp)
set(PARTICLE_TEXTURE ${MAREVIA_STAGE_DIR}/gfx/particles.tga)
add_custom_command(
  OUTPUT ${PARTICLE_TEXTURE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MAREVIA_STAGE_DIR}/gfx
  COMMAND make_particle_texture ${PARTICLE_TEXTURE}
  DEPENDS make_particle_texture
  COMMENT "Making the particle texture"
  VERBATIM)
add_custom_target(particle_texture ALL DEPENDS ${PARTICLE_TEXTURE})
