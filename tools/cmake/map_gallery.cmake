# map_dialog_gallery <sheet> <folder>: a PNG of each map dialog over a
# fixture store of maps it writes into the folder.
add_executable(map_dialog_gallery ${CMAKE_CURRENT_SOURCE_DIR}/map_gallery/map_dialog_gallery.cpp)
target_include_directories(map_dialog_gallery PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/skin)
target_link_libraries(map_dialog_gallery PRIVATE maps)
# own_map_gallery <sheet> <folder>: the own-map import and the
# georeferencing editor over the staged default map.
add_executable(own_map_gallery ${CMAKE_CURRENT_SOURCE_DIR}/map_gallery/own_map_gallery.cpp)
target_include_directories(own_map_gallery PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/skin)
target_link_libraries(own_map_gallery PRIVATE maps)
target_compile_definitions(own_map_gallery PRIVATE MAREVIA_STAGE_DIR="${MAREVIA_STAGE_DIR}")
