# Shaders of the placed models and pictures, below the data root's object folder.
mrv_stage_files(DEST data/object FILES
  ${CMAKE_CURRENT_LIST_DIR}/object/object_vert.glsl
  ${CMAKE_CURRENT_LIST_DIR}/object/object_frag.glsl
  ${CMAKE_CURRENT_LIST_DIR}/object/object_shadow.glsl
  ${CMAKE_CURRENT_LIST_DIR}/object/object_shadow_none.glsl
  ${CMAKE_CURRENT_LIST_DIR}/object/image_vert.glsl)
