# Writer of the object library's own files, used by the sample library tool
# and the maps tests.
add_library(pool_file_writer STATIC ${CMAKE_CURRENT_LIST_DIR}/../pool_library/pool_file_writer.cpp)
target_include_directories(pool_file_writer PUBLIC ${PROJECT_SOURCE_DIR})
