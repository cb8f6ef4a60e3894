#pragma once
// A placed picture: a quad as large in scene units as the picture has pixels,
// centred on the object's position and textured with the picture. Screen-fixed
// pictures are so measured in window pixels.
#include "scene/object.h"

#include <osg/Geometry>
#include <osg/Image>

#include <string>

namespace MRV {

class Image : public Object {
 public:
  Image(SceneHost* sceneManager, const std::u16string& path);
  ~Image() override;

  bool createNodes() override;
  void update() override;

  // Shows the caller's pixels without copying them; the caller keeps them
  // alive and unchanged while the picture shows them. Nothing without an image,
  // without pixels or for an empty size.
  void setPixels(unsigned char* pixels, int width, int height, int internalFormat, int pixelFormat, int type);

  const std::string& getImagePath() const { return imagePath; }
  osg::Image* getImage() const { return image.get(); }
  osg::Geometry* getQuad() const { return quad.get(); }

 protected:
  std::uint32_t castBit() const override { return OBJECT_CAST_PICTURE; }
  std::uint32_t receiveBit() const override { return OBJECT_RECEIVE_PICTURE; }

 private:
  void buildRootState(osg::StateSet* ss);

  std::string imagePath;
  osg::ref_ptr<osg::Image> image;
  osg::ref_ptr<osg::Geometry> quad;
};

// A new quad geometry, or (with into) the given one filled again: vertices
// corner + heightVector, corner, corner + widthVector, corner + widthVector +
// heightVector with texture coordinates (left, top), (left, bottom),
// (right, bottom), (right, top); one normal widthVector x heightVector.
osg::Geometry* createTexturedQuad(const osg::Vec3& corner, const osg::Vec3& widthVector,
                                  const osg::Vec3& heightVector, float left, float bottom, float right,
                                  float top, osg::Geometry* into = nullptr);

// Picture textures shared by path.
void clearImageTextureCache();
bool imageTextureCacheHas(const std::string& imagePath);

}  // namespace MRV
