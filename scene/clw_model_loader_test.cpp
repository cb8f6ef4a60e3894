#include "scene/clw_model_loader.h"

#include <gtest/gtest.h>

#include <osg/ComputeBoundsVisitor>

#include "scene/clw_test_support.h"
#include "scene/object_factories.h"
#include "scene/testkit/notify_capture.h"

// A model object given a .clw file draws the model the file describes.
TEST(ClwModelLoader, ModelObjectsReadClwFiles) {
  MRV::installClwModelLoader();
  const std::string path = clwtest::fixtureFolder() + "/triangle.clw";
  ASSERT_EQ(clwtest::minimalModel().write(path), 0);
  objectFilePath = clwtest::widePath(path);
  testkit::NotifyCapture log;  // the scene graph's readers are never asked
  MRV::Object3D* object = createObject3D(nullptr);
  ASSERT_NE(object, nullptr);
  ASSERT_NE(object->getRootNode(), nullptr);
  osg::ComputeBoundsVisitor bounds;
  object->getRootNode()->accept(bounds);
  EXPECT_TRUE(bounds.getBoundingBox().valid());
  delete object;

  objectFilePath = clwtest::widePath(clwtest::fixtureFolder() + "/missing.clw");
  EXPECT_EQ(createObject3D(nullptr), nullptr);
  EXPECT_EQ(log.text().find(".clw"), std::string::npos) << log.text();
}
