# The skin: the generator of the piece table (used by gui/), the tool that
# draws the sheet from the same piece list (used by data/skin.cmake), and the
# gallery that writes PNG pictures of every piece and of a test panel.
add_library(skin_list STATIC ${CMAKE_CURRENT_SOURCE_DIR}/skin/skin_list.cpp)
target_include_directories(skin_list PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/skin)
add_executable(gen_skin_table ${CMAKE_CURRENT_SOURCE_DIR}/skin/gen_skin_table.cpp)
target_link_libraries(gen_skin_table PRIVATE skin_list)

find_package(Freetype REQUIRED)
find_library(MRV_FREEIMAGE_LIBRARY freeimage REQUIRED)
add_executable(draw_skin ${CMAKE_CURRENT_SOURCE_DIR}/skin/draw_skin.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/skin/canvas.cpp ${CMAKE_CURRENT_SOURCE_DIR}/skin/icons.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/skin/emblem_mark.cpp)
target_link_libraries(draw_skin PRIVATE skin_list Freetype::Freetype ${MRV_FREEIMAGE_LIBRARY})

# skin_gallery <sheet> <pieces.png> <panel.png>: pictures to look at the skin.
add_executable(skin_gallery ${CMAKE_CURRENT_SOURCE_DIR}/skin/skin_gallery.cpp)
target_link_libraries(skin_gallery PRIVATE gui)

# dialog_gallery <sheet> <folder>: a PNG of each standard dialog of the kit.
add_executable(dialog_gallery ${CMAKE_CURRENT_SOURCE_DIR}/skin/dialog_gallery.cpp)
target_link_libraries(dialog_gallery PRIVATE gui)
