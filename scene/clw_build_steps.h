#pragma once
// The steps of buildClwNode, one file each.
#include "scene/clw_model.h"

#include <osg/Geode>
#include <osg/Group>
#include <osg/MatrixTransform>
#include <osg/Texture2D>
#include <osg/Vec3>

#include <map>
#include <string>
#include <vector>

// Polygon indices by colour key (1 - r/255, 1 - g/255, 1 - b/255) and by
// texture cache key.
struct ClwPolygonGroups {
  std::map<osg::Vec3f, std::vector<std::int32_t>> byColour;
  std::map<std::string, std::vector<std::int32_t>> byTexture;
};

// Sorts the polygons into groups, reading (and caching) the textures they name.
ClwPolygonGroups groupClwPolygons(const ClwModel& model, const std::string& textureFolder);

// One geometry per group for frame f of part 0, f = -1 for the base points;
// null when that frame is missing.
osg::ref_ptr<osg::Geode> makeClwFrameGeode(const ClwModel& model, const ClwPolygonGroups& groups, int frame);

// The geode the passes draw: the base frame, or the morph animation of part 0
// (its manager then becomes the root's update callback).
osg::ref_ptr<osg::Geode> makeClwModelGeode(const ClwModel& model, const ClwPolygonGroups& groups,
                                           osg::MatrixTransform* root);

// One emitter for each part naming a particle type; the particles are drawn in
// particleGroup.
void addClwEmitters(const ClwModel& model, osg::MatrixTransform* root, osg::Group* particleGroup);
