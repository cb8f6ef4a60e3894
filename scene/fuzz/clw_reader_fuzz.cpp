// libFuzzer target: any bytes through the .clw reader and, when they read, the
// scene builder. Nothing may crash, over-read or leak.
#include "scene/clw_builder.h"
#include "scene/clw_parse.h"

#include <osg/Group>
#include <osg/Notify>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  osg::setNotifyLevel(osg::FATAL);  // unreadable textures are expected here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ClwModel* model = new ClwModel{};
  if (readClwBytes(data, size, model) == 1) {
    recolourClwPolygons(model, 100, 100, 100, 1, 2, 3);
    osg::ref_ptr<osg::Group> particles = new osg::Group;
    // No such folder: texture reads fail fast and leave the polygons coloured.
    osg::ref_ptr<osg::Node> node = buildClwNode("fuzz.clw", "/nonexistent-clw-textures", model, particles.get());
    releaseClwTextures("fuzz.clw");
  }
  releaseClwModel(model);
  return 0;
}
