# The simple map mode's staged map Velturon_World: the NASA Earth picture of
# xplanet-images cut by the own-map import's tiler below the data root's
# maps folder, described in the program folder's installed map store.
find_library(MRV_FREEIMAGE_LIBRARY freeimage REQUIRED)
add_executable(make_velturon_world ${CMAKE_CURRENT_SOURCE_DIR}/velturon_world/make_velturon_world.cpp)
target_link_libraries(make_velturon_world PRIVATE maps ${MRV_FREEIMAGE_LIBRARY})
set(VELTURON_PICTURE /usr/share/xplanet/images/earth.jpg)
set(VELTURON_STAMP ${CMAKE_CURRENT_BINARY_DIR}/velturon_world.stamp)
add_custom_command(
  OUTPUT ${VELTURON_STAMP}
  COMMAND make_velturon_world ${VELTURON_PICTURE} ${MAREVIA_STAGE_DIR} ${MAREVIA_DATA_ROOT}/maps
  COMMAND ${CMAKE_COMMAND} -E touch ${VELTURON_STAMP}
  DEPENDS make_velturon_world ${VELTURON_PICTURE} ${MAREVIA_STAGE_DIR}/tms.xml
  COMMENT "Making the simple map mode's map Velturon_World"
  VERBATIM)
add_custom_target(velturon_world ALL DEPENDS ${VELTURON_STAMP})
add_dependencies(velturon_world own_map_files)
