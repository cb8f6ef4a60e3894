#pragma once
// Shared by the .clw tests: fixture files written with the independent
// writer, and a heap-held model record.
#include "scene/clw_model.h"
#include "tools/clw_writer/clw_writer.h"

#include "platform/paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace clwtest {

struct ModelDeleter {
  void operator()(ClwModel* model) const {
    releaseClwModel(model);
    delete model;
  }
};
using ModelPtr = std::unique_ptr<ClwModel, ModelDeleter>;

inline ModelPtr newModel() { return ModelPtr(new ClwModel{}); }

// A fresh folder for one test's files.
inline std::string fixtureFolder() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  std::string folder = ::testing::TempDir() + "clw_" + name;
  EXPECT_EQ(makeFolders(folder), 0);
  return folder;
}

inline std::u16string widePath(const std::string& path) {
  return std::u16string(path.begin(), path.end());
}

// Writes the file and reads it into model; the read's result.
inline int writeAndRead(const clwfile::Writer& writer, ClwModel* model,
                        std::int32_t formSize = -1) {
  const std::string path = fixtureFolder() + "/model.clw";
  EXPECT_EQ(writer.write(path, formSize), 0);
  return readClwObject(widePath(path).c_str(), model);
}

// Three points of a right triangle in the x-y plane, and the triangle.
inline std::vector<clwfile::Point> trianglePoints() {
  return {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
}
inline clwfile::Triangle triangle(std::int16_t a, std::int16_t b, std::int16_t c) {
  clwfile::Triangle t;
  t.point[0] = a;
  t.point[1] = b;
  t.point[2] = c;
  return t;
}
inline clwfile::Writer minimalModel() {
  clwfile::Writer writer;
  writer.points(trianglePoints()).triangles({triangle(0, 1, 2)});
  return writer;
}

}  // namespace clwtest
