# The skin sheet, drawn at build time from the piece list straight into the
# staged program's gfx folder. The world picture of the overview map is
# reduced from the public-domain NASA Blue Marble image of xplanet-images.
set(SKIN_PIECES ${CMAKE_CURRENT_SOURCE_DIR}/skin/pieces.txt)
set(SKIN_SHEET ${MAREVIA_STAGE_DIR}/gfx/mrv2plusbuttons.tga)
set(SKIN_WORLD_PICTURE /usr/share/xplanet/images/earth.jpg)
add_custom_command(
  OUTPUT ${SKIN_SHEET}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MAREVIA_STAGE_DIR}/gfx
  COMMAND draw_skin ${SKIN_PIECES} ${SKIN_SHEET} ${SKIN_WORLD_PICTURE}
  DEPENDS draw_skin ${SKIN_PIECES} ${SKIN_WORLD_PICTURE}
  COMMENT "Drawing the skin sheet"
  VERBATIM)
add_custom_target(skin_sheet ALL DEPENDS ${SKIN_SHEET})
