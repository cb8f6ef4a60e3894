# The tool that writes the place database from the text extract_places.js
# makes, and checks it with the program's reader (used by data/places.cmake).
add_executable(make_place_database ${CMAKE_CURRENT_SOURCE_DIR}/place_database/make_place_database.cpp)
target_link_libraries(make_place_database PRIVATE maps)
