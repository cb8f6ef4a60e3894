# The sun's picture of the sky and the lens flares, written into the staged
# program's gfx/flares folder beside the other flare pictures.
find_package(PNG REQUIRED)
add_executable(make_sun_flare ${CMAKE_CURRENT_SOURCE_DIR}/flares/make_sun_flare.cpp)
target_link_libraries(make_sun_flare PRIVATE PNG::PNG)
set(SUN_FLARE_PNG ${MAREVIA_STAGE_DIR}/gfx/flares/sun.png)
add_custom_command(
  OUTPUT ${SUN_FLARE_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MAREVIA_STAGE_DIR}/gfx/flares
  COMMAND make_sun_flare ${SUN_FLARE_PNG}.tmp
  COMMAND ${CMAKE_COMMAND} -E rename ${SUN_FLARE_PNG}.tmp ${SUN_FLARE_PNG}
  DEPENDS make_sun_flare
  COMMENT "Drawing the sun flare"
  VERBATIM)
add_custom_target(sun_flare ALL DEPENDS ${SUN_FLARE_PNG})
# The globe view's tests load it from the staged program folder.
if(TARGET view_tests)
  add_dependencies(view_tests sun_flare)
endif()
