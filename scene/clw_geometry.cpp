// Grouping of a .clw model's polygons and the triangle geometry of one frame.
#include "scene/clw_build_steps.h"
#include "scene/clw_builder.h"

#include "platform/paths.h"

#include <osg/Array>
#include <osg/Geometry>
#include <osg/Image>
#include <osgDB/ReadFile>
#include <osgDB/Registry>

#include <set>

namespace {

// Turns the inverted colour bytes into the shown colour, 51 becoming 0.8. The result serves both
// as the group key and as the vertex colour, so polygons of equal bytes always meet in one group.
osg::Vec3f colourKey(const ClwPolygon& polygon) {
  return osg::Vec3f(1.0f - polygon.colour[0] / 255.0f, 1.0f - polygon.colour[1] / 255.0f,
                    1.0f - polygon.colour[2] / 255.0f);
}

osg::ref_ptr<osg::Texture2D> makeTexture(osg::Image* image) {
  image->setDataVariance(osg::Object::DYNAMIC);
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image);
  texture->setDataVariance(osg::Object::DYNAMIC);
  texture->setWrap(osg::Texture::WRAP_S, osg::Texture::REPEAT);
  texture->setWrap(osg::Texture::WRAP_R, osg::Texture::REPEAT);
  texture->setWrap(osg::Texture::WRAP_T, osg::Texture::REPEAT);
  texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::LINEAR_MIPMAP_LINEAR);
  texture->setMaxAnisotropy(8.0f);
  return texture;
}

// Stored names come from a system whose file names ignore case.
osg::ref_ptr<osg::Image> readTextureImage(const std::string& textureFolder, const std::string& name) {
  const std::string stored = joinPath(textureFolder, name);
  // resolvePath looks for the name on disk, as with a stored WOOD.png for the file wood.png. An
  // empty result means no match, and the stored path is then handed to OSG as it is.
  const std::string found = resolvePath(stored);
  return osgDB::readImageFile(found.empty() ? stored : found, osgDB::Registry::instance()->getOptions());
}

}  // namespace

// Puts each polygon index into exactly one list, by texture or by colour. Newly loaded textures go
// into clwTextureCache, and the groups keep only their keys.
ClwPolygonGroups groupClwPolygons(const ClwModel& model, const std::string& textureFolder) {
  ClwPolygonGroups groups;
  std::set<std::string> unreadable;  // each missing file is tried once a build
  for (std::int32_t i = 0; i < model.polygonCount; ++i) {
    const ClwPolygon& polygon = model.polygons[i];
    const std::int32_t texture = polygon.texture;
    // The index is checked against the slot count before the table is read, and the table itself
    // may be absent. A polygon failing any of these tests is treated as untextured.
    const bool named = texture >= 0 && texture < CLW_TEXTURE_SLOTS && model.textures &&
                       model.textures[texture].fileName[0] != '\0';
    if (named) {
      const std::string name = model.textures[texture].fileName;
      // The folder comes first so that equal names in two folders stay apart and entries can be
      // released by folder.
      const std::string key = textureFolder + "*" + name;
      bool cached = clwTextureCache.count(key) != 0;
      if (!cached && !unreadable.count(key)) {
        if (osg::ref_ptr<osg::Image> image = readTextureImage(textureFolder, name)) {
          clwTextureCache[key] = makeTexture(image.get());
          cached = true;
        } else {
          unreadable.insert(key);
        }
      }
      if (cached) {
        groups.byTexture[key].push_back(i);
        continue;
      }
    }
    // Reached by untextured polygons and by those whose image could not be read, so a missing file
    // costs the texture but not the polygon.
    groups.byColour[colourKey(polygon)].push_back(i);
  }
  return groups;
}

namespace {

osg::ref_ptr<osg::Geometry> makeGeometry(const ClwModel& model, const std::vector<std::int32_t>& polygons,
                                         osg::Texture2D* texture, const float* points, int frame) {
  if (polygons.empty()) return nullptr;
  // Frame -1 (the base points) and frame 0 can be the visible shape and need colours and texture.
  // Later frames are morph targets, for which positions and normals are enough.
  const bool withColour = frame <= 0;
  const bool withTexture = texture && frame <= 0;
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec4Array> colours = withColour ? new osg::Vec4Array : nullptr;
  osg::ref_ptr<osg::Vec2Array> uvs = withTexture ? new osg::Vec2Array : nullptr;
  for (std::int32_t index : polygons) {
    const ClwPolygon& polygon = model.polygons[index];
    const osg::Vec4 colour = texture ? osg::Vec4(1, 1, 1, 1) : osg::Vec4(colourKey(polygon), 1.0f);
    for (int k = 0; k < 3; ++k) {
      // points is a flat array of three floats a point; clwCornerPoint first resolves negative
      // corners. Corners are written out unshared, so a polygon list gives the same vertex count
      // and order for each frame, as morphing needs.
      const float* p = points + 3 * clwCornerPoint(polygon, k);
      vertices->push_back(osg::Vec3(p[0], p[1], p[2]));
      // Normals come from the polygon and not from the frame's points, so they are the same in
      // each frame.
      osg::Vec3 normal(polygon.vertexNormal[3 * k], polygon.vertexNormal[3 * k + 1],
                       polygon.vertexNormal[3 * k + 2]);
      normal.normalize();
      normals->push_back(normal);
      if (colours) colours->push_back(colour);
      if (uvs) {
        float u = polygon.uv[2 * k], v = polygon.uv[2 * k + 1];
        // One step is added, so -0.25 becomes 0.75 but -1.5 only -0.5. With repeating wrap both
        // sample the same texel as before.
        if (u < 0.0f) u += 1.0f;
        if (v < 0.0f) v += 1.0f;
        uvs->push_back(osg::Vec2(u, v));
      }
    }
  }
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setVertexArray(vertices.get());
  geometry->setNormalArray(normals.get(), osg::Array::BIND_PER_VERTEX);
  if (colours) geometry->setColorArray(colours.get(), osg::Array::BIND_PER_VERTEX);
  if (uvs) geometry->setTexCoordArray(0, uvs.get(), osg::Array::BIND_PER_VERTEX);
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, GLsizei(vertices->size())));
  if (withTexture)
    geometry->getOrCreateStateSet()->setTextureAttributeAndModes(0, texture, osg::StateAttribute::ON);
  return geometry;
}

}  // namespace

// A negative frame selects the model's own points; otherwise frame must be a valid index into part
// 0's frames. Null means that the points are missing, which lets the caller fall back to another
// shape.
osg::ref_ptr<osg::Geode> makeClwFrameGeode(const ClwModel& model, const ClwPolygonGroups& groups, int frame) {
  const float* points = frame < 0 ? model.points : model.animation[0].frames[frame];
  if (!points) return nullptr;
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  // Colour groups come first, then texture groups, in the same order for each frame. Drawable n of
  // one frame therefore matches drawable n of another.
  for (const auto& [key, polygons] : groups.byColour)
    if (auto geometry = makeGeometry(model, polygons, nullptr, points, frame)) geode->addDrawable(geometry.get());
  for (const auto& [key, polygons] : groups.byTexture) {
    const auto cached = clwTextureCache.find(key);
    // If the entry has left the cache since grouping, the polygons are still drawn, in their own
    // colours.
    osg::Texture2D* texture = cached == clwTextureCache.end() ? nullptr : cached->second.get();
    if (auto geometry = makeGeometry(model, polygons, texture, points, frame)) geode->addDrawable(geometry.get());
  }
  return geode;
}
