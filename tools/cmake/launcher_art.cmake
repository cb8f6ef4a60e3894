# The language launcher's pictures: drawn with the skin tool's painter and
# the program's globe emblem, written as a C++ source that launchers/
# compiles in. A second argument writes PNG previews into a folder.
find_package(Freetype REQUIRED)
find_library(MRV_FREEIMAGE_LIBRARY freeimage REQUIRED)
add_executable(draw_launcher_art ${CMAKE_CURRENT_SOURCE_DIR}/launcher_art/draw_launcher_art.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/skin/canvas.cpp ${CMAKE_CURRENT_SOURCE_DIR}/skin/emblem_mark.cpp)
target_include_directories(draw_launcher_art PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/skin ${PROJECT_SOURCE_DIR})
target_link_libraries(draw_launcher_art PRIVATE Freetype::Freetype ${MRV_FREEIMAGE_LIBRARY})
