# map_dialog_gallery <sheet> <folder>: a PNG of each map dialog over a
# fixture store of maps it writes into the folder.
add_executable(map_dialog_gallery ${CMAKE_CURRENT_SOURCE_DIR}/map_gallery/map_dialog_gallery.cpp)
target_include_directories(map_dialog_gallery PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/skin)
target_link_libraries(map_dialog_gallery PRIVATE maps)
