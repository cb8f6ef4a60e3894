#pragma once
// The scene-graph callbacks of the globe view. Each holds the scene manager
// by a plain pointer: the manager owns the graph they sit in.
#include <osg/Camera>
#include <osg/NodeCallback>

#include "globe/terrain.h"

namespace MRV {

class SceneManager;

// Counts the terrain tiles that join the scene.
class EarthCallback : public globe::TerrainCallback {
 public:
  explicit EarthCallback(SceneManager* manager) : manager_(manager) {}
  void onTileAdded(const globe::TileKey& key, osg::Node* tile) override;
  // Called when the manager goes while the terrain may live on.
  void detach() { manager_ = nullptr; }

 protected:
  ~EarthCallback() override = default;

 private:
  SceneManager* manager_;
};

// Update callback of the overlay's filter quad: the texel steps of its
// texture for the blur.
class StaticCallback : public osg::NodeCallback {
 public:
  void operator()(osg::Node* node, osg::NodeVisitor* nv) override;

 protected:
  ~StaticCallback() override = default;
};

// Initial draw callback of the screen-space camera: the main camera's
// viewport and an orthographic projection over the window.
class HUDCameraDrawCallback : public osg::Camera::DrawCallback {
 public:
  explicit HUDCameraDrawCallback(SceneManager* manager) : manager_(manager) {}
  void operator()(osg::RenderInfo& renderInfo) const override;

 private:
  SceneManager* manager_;
};

// Cull callback of the main camera: the other cameras follow it.
class ResizeAttachmentsCameraCallback : public osg::NodeCallback {
 public:
  explicit ResizeAttachmentsCameraCallback(SceneManager* manager) : manager_(manager) {}
  void operator()(osg::Node* node, osg::NodeVisitor* nv) override;

 protected:
  ~ResizeAttachmentsCameraCallback() override = default;

 private:
  SceneManager* manager_;
};

// Cull callback of the overlay copy of a screen-fixed object: draws it moved
// by the drop-shadow offset, and not at all when it casts no shadow.
class StaticObjectOffsetCallback : public osg::NodeCallback {
 public:
  explicit StaticObjectOffsetCallback(SceneManager* manager) : manager_(manager) {}
  void operator()(osg::Node* node, osg::NodeVisitor* nv) override;

 protected:
  ~StaticObjectOffsetCallback() override = default;

 private:
  SceneManager* manager_;
};

}  // namespace MRV
