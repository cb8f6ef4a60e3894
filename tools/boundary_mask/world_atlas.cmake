# The country borders the boundary masks are made from: npm world-atlas
# (Natural Earth data), installed with npm ci from the pinned lock into the
# build tree. Sets MRV_WORLD_ATLAS_COUNTRIES and MRV_WORLD_ATLAS_LAND (the
# TopoJSON files, with the target world_atlas that makes them), MRV_NODE and
# MRV_BOUNDARY_MASK_TOOL.
include_guard(GLOBAL)
find_program(MRV_NODE node REQUIRED)
find_program(MRV_NPM npm REQUIRED)
set(atlas_dir ${CMAKE_BINARY_DIR}/world-atlas)
set(MRV_WORLD_ATLAS_COUNTRIES ${atlas_dir}/node_modules/world-atlas/countries-50m.json CACHE INTERNAL "")
set(MRV_WORLD_ATLAS_LAND ${atlas_dir}/node_modules/world-atlas/land-50m.json CACHE INTERNAL "")
set(MRV_BOUNDARY_MASK_TOOL ${CMAKE_CURRENT_LIST_DIR}/make_boundary_mask.js CACHE INTERNAL "")
add_custom_command(
  OUTPUT ${MRV_WORLD_ATLAS_COUNTRIES} ${MRV_WORLD_ATLAS_LAND}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${atlas_dir}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_LIST_DIR}/package.json
          ${CMAKE_CURRENT_LIST_DIR}/package-lock.json ${atlas_dir}
  COMMAND ${MRV_NPM} ci --ignore-scripts --no-audit --no-fund --loglevel=error
  # The package's files keep their packing date: make the output newer than its inputs.
  COMMAND ${CMAKE_COMMAND} -E touch ${MRV_WORLD_ATLAS_COUNTRIES} ${MRV_WORLD_ATLAS_LAND}
  WORKING_DIRECTORY ${atlas_dir}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/package.json ${CMAKE_CURRENT_LIST_DIR}/package-lock.json
  COMMENT "Installing world-atlas with npm ci"
  VERBATIM)
add_custom_target(world_atlas DEPENDS ${MRV_WORLD_ATLAS_COUNTRIES})
