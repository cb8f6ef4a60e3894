#pragma once
// The scene-graph companions of a placed object: the per-frame update
// callback, the user data that leads from a node back to its object, the two
// cull callbacks and the transform that turns a picture or label to the eye.
#include <osg/ClusterCullingCallback>
#include <osg/MatrixTransform>
#include <osg/NodeCallback>
#include <osg/Referenced>

namespace MRV {

class Object;

// Name of the view whose culling also tests the frustum and marks the main
// pass; the globe view gives its main view this name.
extern const char* const MAIN_VIEW_NAME;

// Update callback of every root node: runs the object's update once per
// frame number.
class ObjectCallback : public osg::NodeCallback {
 public:
  explicit ObjectCallback(MRV::Object* object) : object_(object) {}
  void operator()(osg::Node* node, osg::NodeVisitor* nv) override;
  // Cleared by the object's destruction so a node still held elsewhere
  // never reaches a deleted object.
  void detach() { object_ = nullptr; }

 protected:
  ~ObjectCallback() override = default;

 private:
  MRV::Object* object_;
  // No frame is handled yet, so frame 0 is placed too.
  int lastFrameNumber_ = -1;
};

// User data of every root node.
class ObjectAdapter : public osg::Referenced {
 public:
  explicit ObjectAdapter(MRV::Object* object) : object(object) {}
  MRV::Object* object;

 protected:
  ~ObjectAdapter() override = default;
};

// The object found through a node's user data, or null.
Object* objectOfNode(const osg::Node* node);

// Cull callback of globe objects: horizon test, frustum test in the main
// view, and the handshake with the shadow pass through mask bit 0x80.
class ObjectClusterCullingCallback : public osg::ClusterCullingCallback {
 public:
  ObjectClusterCullingCallback() = default;
  void operator()(osg::Node* node, osg::NodeVisitor* nv) override;

 protected:
  ~ObjectClusterCullingCallback() override = default;
};

// Cull callback of screen-fixed objects: drawn only while visible.
class StaticObjectVisibleCullingCallback : public osg::NodeCallback {
 public:
  void operator()(osg::Node* node, osg::NodeVisitor* nv) override;

 protected:
  ~StaticObjectVisibleCullingCallback() override = default;
};

// Root of models, pictures and texts on the globe; with its flag set, the cull
// traversal turns the child to face the camera.
class AutoRotateMatrixTransform : public osg::MatrixTransform {
 public:
  AutoRotateMatrixTransform() = default;
  AutoRotateMatrixTransform(const AutoRotateMatrixTransform& other,
                            const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
      : osg::MatrixTransform(other, copyop), autoRotate_(other.autoRotate_) {}
  // The usual node boilerplate, written out because this node has its own accept.
  osg::Object* cloneType() const override { return new AutoRotateMatrixTransform(); }
  osg::Object* clone(const osg::CopyOp& copyop) const override { return new AutoRotateMatrixTransform(*this, copyop); }
  bool isSameKindAs(const osg::Object* obj) const override {
    return dynamic_cast<const AutoRotateMatrixTransform*>(obj) != nullptr;
  }
  const char* className() const override { return "AutoRotateMatrixTransform"; }
  const char* libraryName() const override { return "MRV"; }

  void setAutoRotate(bool on) { autoRotate_ = on; }
  bool getAutoRotate() const { return autoRotate_; }
  void accept(osg::NodeVisitor& nv) override;

 protected:
  ~AutoRotateMatrixTransform() override = default;

 private:
  bool autoRotate_ = false;
};

}  // namespace MRV
