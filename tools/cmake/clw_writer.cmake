# Writer of .clw model files, used by the scene tests and by data tools.
add_library(clw_writer STATIC ${CMAKE_CURRENT_LIST_DIR}/../clw_writer/clw_writer.cpp)
target_include_directories(clw_writer PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(clw_writer PUBLIC platform)
