# The screen overlay models (compass rose, navigation globe and its
# pointers) below the data root's 3dpool/objects/system folder.
add_executable(make_overlay_models ${CMAKE_CURRENT_SOURCE_DIR}/overlay_models/make_overlay_models.cpp)
target_link_libraries(make_overlay_models PRIVATE clw_writer platform)
set(OVERLAY_MODEL_STAMP ${CMAKE_CURRENT_BINARY_DIR}/overlay_models.stamp)
add_custom_command(
  OUTPUT ${OVERLAY_MODEL_STAMP}
  COMMAND make_overlay_models ${MAREVIA_DATA_ROOT}
  COMMAND ${CMAKE_COMMAND} -E touch ${OVERLAY_MODEL_STAMP}
  DEPENDS make_overlay_models
  COMMENT "Making the screen overlay models"
  VERBATIM)
add_custom_target(overlay_models ALL DEPENDS ${OVERLAY_MODEL_STAMP})
# The view tests draw the overlays.
if(TARGET view_tests)
  add_dependencies(view_tests overlay_models)
endif()
