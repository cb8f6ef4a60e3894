#pragma once
// The globe: map data, tile pyramids, the paged terrain over the WGS84
// ellipsoid, viewpoints and the terrain's shader composition.
//
//   wgs84.h             the ellipsoid and geodetic <-> geocentric conversion
//   spatial_reference.h the one (geographic WGS84) spatial reference
//   viewpoint.h         focal point, heading, pitch, range
//   tile_key.h          tiles of the geodetic profile, row orders on disk
//   profile.h           the map's tiling profile
//   tile_map.h          the "tms.xml" descriptor of a pyramid folder
//   tms_source.h        a pyramid on disk: pictures for tiles
//   color_filter.h      RGB offset filters of a layer
//   image_layer.h       a layer: source, opacity, visibility, sharing, filters
//   map.h               the ordered layer list with its revision
//   map_node_options.h  options of the map node and its terrain
//   terrain.h           the paged quadtree terrain and its tile callback
//   shader_composer.h   named shader functions injected into the terrain program
//   map_node.h          the coordinate-system node holding it all
//
// Threads: everything here runs on the main thread (the scene's update,
// cull and draw included) except the building of tiles, which the database
// pager runs in its own threads; a tile callback is called on the main
// thread in the update traversal after the pager merged the tile.
#include "globe/color_filter.h"
#include "globe/image_layer.h"
#include "globe/map.h"
#include "globe/map_node.h"
#include "globe/map_node_options.h"
#include "globe/profile.h"
#include "globe/shader_composer.h"
#include "globe/spatial_reference.h"
#include "globe/terrain.h"
#include "globe/tile_key.h"
#include "globe/tile_map.h"
#include "globe/tms_source.h"
#include "globe/viewpoint.h"
#include "globe/wgs84.h"
