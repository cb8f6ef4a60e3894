# Shaders of the lens flares, below the data root's flares folder.
mrv_stage_files(DEST data/flares FILES
  ${CMAKE_CURRENT_LIST_DIR}/flares/flare_vert.glsl
  ${CMAKE_CURRENT_LIST_DIR}/flares/flare_frag.glsl)
