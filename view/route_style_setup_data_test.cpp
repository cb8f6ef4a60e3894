// Every line object and line texture a project can name is staged in the
// data root and reads with the program's own readers.
#include "scene/clw_model.h"
#include "scene/route_style.h"
#include "view/route_style_setup.h"

#include <osg/Image>
#include <osgDB/ReadFile>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace MRV;

TEST(RouteStyleSetupData, EveryLineObjectIsStagedAndReads) {
  setStyleDataFolder(MAREVIA_DATA_ROOT);
  int objects = 0;
  for (int number = 0; lineObjectName(number); ++number, ++objects) {
    RouteStyle style;
    ASSERT_TRUE(lineObjectStyle(LineStyleEntry{std::int16_t(number), 0, 0, 0, 100, 100}, 0, 1, &style));
    std::unique_ptr<ClwModel> model(new ClwModel{});
    EXPECT_EQ(readClwObject(stringToWide(style.modelFile).c_str(), model.get()), 1) << style.modelFile;
    EXPECT_GT(model->polygonCount, 0) << style.modelFile;
    releaseClwModel(model.get());
  }
  EXPECT_EQ(objects, 22);
  setStyleDataFolder("");
}

TEST(RouteStyleSetupData, EveryLineTextureHasItsThreeMaps) {
  int textures = 0;
  for (int number = 1; lineTextureName(number); ++number, ++textures) {
    const RouteStyle style = lineBodyStyle(LineStyleEntry{0, std::int16_t(number), 0, 0, 100, 100}, 0);
    ASSERT_EQ(style.textures.size(), 3u);
    for (std::size_t unit = 0; unit < 3; ++unit) {
      const std::string path = std::string(MAREVIA_DATA_ROOT) + "/itinerary/" + style.textures[unit];
      osg::ref_ptr<osg::Image> image = osgDB::readRefImageFile(path);
      ASSERT_TRUE(image) << path;
      EXPECT_GE(image->s(), 64) << path;
      EXPECT_EQ(image->s(), image->t()) << path;
      if (unit != 2) continue;
      // A normal map's normals face out of the surface: blue never below the
      // flat 128.
      int inward = 0;
      for (int y = 0; y < image->t(); ++y)
        for (int x = 0; x < image->s(); ++x) inward += image->data(x, y)[2] < 128;
      EXPECT_EQ(inward, 0) << path;
    }
  }
  EXPECT_EQ(textures, 25);
}

}  // namespace
