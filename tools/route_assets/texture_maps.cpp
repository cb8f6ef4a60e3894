/*
 * Samples a material's height function at each texel and turns it into three PNG maps. The height
 * feeds the colour function, scales the gloss and, through its slope, gives the normal. All pixels
 * pass through one clamping conversion to bytes, and the maps are written only after all three are
 * filled.
 */
#include "tools/route_assets/texture_maps.h"

#include "platform/paths.h"

#include <osgDB/WriteFile>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace routeassets {

int writeImage(osg::Image* image, const std::string& path) {
  if (makeFolders(folderOf(path)) != 0 || !osgDB::writeImageFile(*image, path)) {
    std::fprintf(stderr, "make_route_assets: cannot write %s\n", path.c_str());
    return -1;
  }
  return 0;
}

osg::ref_ptr<osg::Image> rgbaImage(int size) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE);
  return image;
}

void put(osg::Image* image, int x, int y, const osg::Vec4& c) {
  unsigned char* p = image->data(x, y);
  // Rounds to nearest: 0.5 becomes 127.5 and then 128, the middle value of a flat normal.
  for (int i = 0; i < 4; ++i) p[i] = (unsigned char)std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f);
}

// Diffuse, specular and normal maps of one material, from its height field.
int writeMaterial(const std::string& folder, const std::string& prefix, const HeightField& height,
                  const ColourField& colour, double glossBase, double glossRange, double bumpiness) {
  osg::ref_ptr<osg::Image> diffuse = rgbaImage(TEXTURE_SIZE), specular = rgbaImage(TEXTURE_SIZE),
                           normal = rgbaImage(TEXTURE_SIZE);
  const double step = 1.0 / TEXTURE_SIZE;
  for (int y = 0; y < TEXTURE_SIZE; ++y)
    for (int x = 0; x < TEXTURE_SIZE; ++x) {
      // Texel centres, so the first is at 0.5 / 128.
      const double u = (x + 0.5) * step, v = (y + 0.5) * step;
      const double h = height(u, v);
      const osg::Vec3 c = colour(u, v, h);
      put(diffuse.get(), x, y, osg::Vec4(c, 1.0f));
      const float g = float(glossBase + glossRange * h);
      put(specular.get(), x, y, osg::Vec4(g, g, g, 1.0f));
      // Central difference over two texels. At the borders it samples just outside 0 to 1, so
      // height functions must accept such values and should wrap there for a seamless edge.
      const double dx = (height(u + step, v) - height(u - step, v)) * bumpiness;
      const double dy = (height(u, v + step) - height(u, v - step)) * bumpiness;
      // Leans against the slope: ground rising along u tilts the normal towards -u.
      osg::Vec3 n(float(-dx), float(-dy), 1.0f);
      n.normalize();
      put(normal.get(), x, y, osg::Vec4(n * 0.5f + osg::Vec3(0.5f, 0.5f, 0.5f), 1.0f));
    }
  if (writeImage(diffuse.get(), folder + "/" + prefix + "_d.png") != 0) return -1;
  if (writeImage(specular.get(), folder + "/" + prefix + "_s.png") != 0) return -1;
  return writeImage(normal.get(), folder + "/" + prefix + "_n.png");
}

}  // namespace routeassets
