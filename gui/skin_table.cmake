# The skin's piece table, generated from the declarative piece list that also
# drives the sheet tool (tools/skin), and the font and image libraries the
# drawing code calls.
find_package(Freetype REQUIRED)
find_library(MRV_FREEIMAGE_LIBRARY freeimage REQUIRED)
set(SKIN_PIECE_LIST ${PROJECT_SOURCE_DIR}/data/skin/pieces.txt)
set(SKIN_TABLE_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/skin_table_generated.cpp)
add_custom_command(
  OUTPUT ${SKIN_TABLE_GENERATED}
  COMMAND gen_skin_table ${SKIN_PIECE_LIST} ${SKIN_TABLE_GENERATED} 555
  DEPENDS gen_skin_table ${SKIN_PIECE_LIST}
  COMMENT "Generating the skin's piece table")
target_sources(gui PRIVATE ${SKIN_TABLE_GENERATED})
target_link_libraries(gui PUBLIC Freetype::Freetype ${MRV_FREEIMAGE_LIBRARY})
