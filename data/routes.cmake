# Shaders of the route lines, below the data root's itinerary folder; the
# models, textures and icons beside them are made by tools/route_assets.
mrv_stage_files(DEST data/itinerary FILES
  ${CMAKE_CURRENT_LIST_DIR}/itinerary/curve_vert.glsl
  ${CMAKE_CURRENT_LIST_DIR}/itinerary/shape_vert.glsl
  ${CMAKE_CURRENT_LIST_DIR}/itinerary/default_frag.glsl)
get_property(route_stage_number GLOBAL PROPERTY MRV_STAGE_COUNTER)
set_property(GLOBAL PROPERTY MRV_ROUTE_SHADER_STAGE mrv_stage_${route_stage_number})
