#pragma once
// The base of everything the user places in the 3-D view: 3-D models,
// pictures, text labels and routes. An object owns a small scene-graph subtree
// (its root node and an optional secondary node) and exposes its pose, colour,
// visibility and shadow flags through virtual operations; the route
// evaluation and the editors move objects only through these.
//
// An object created with a scene host is placed on the globe (longitude and
// latitude in radians inside, degrees at the interface); one created without
// is screen-fixed (x, y in window pixels and a depth z).
//
// Objects are not reference counted: whoever creates one owns it through a
// plain pointer and deletes it through the virtual destructor.
#include "scene/scene_host.h"

#include <osg/BoundingBox>
#include <osg/MatrixTransform>
#include <osg/Node>
#include <osg/ref_ptr>

#include <cstdint>
#include <string>

namespace MRV {

class ObjectClusterCullingCallback;

// Node-mask bits of an object's root node.
enum ObjectMaskBits : std::uint32_t {
  OBJECT_MASK_VISIBLE = 0x2,
  OBJECT_MASK_PICKABLE = 0x4,
  OBJECT_MASK_NO_SHADOW_RECEIVED = 0x40,
  OBJECT_MASK_MAIN_PASS_DRAWN = 0x80,
  OBJECT_MASK_CAST_BITS = 0xff00,
  OBJECT_MASK_RECEIVE_BITS = 0xff0000,
  // Cast and receive bits of each kind; the cast bit doubles as the kind.
  OBJECT_CAST_PLAIN = 0x100,
  OBJECT_CAST_MODEL = 0x200,
  OBJECT_CAST_PICTURE = 0x400,
  OBJECT_CAST_TEXT = 0x800,
  OBJECT_CAST_PARTICLES = 0x4000,
  OBJECT_RECEIVE_PLAIN = 0x10000,
  OBJECT_RECEIVE_MODEL = 0x20000,
  OBJECT_RECEIVE_PICTURE = 0x40000,
  OBJECT_RECEIVE_TEXT = 0x80000,
  OBJECT_MASK_PARTICLE_NODE = 0x400000,
};

class Object {
 public:
  explicit Object(SceneHost* sceneManager);

  // The virtual operations keep the order in which the other parts of the
  // program know them.
  virtual void setHighlightState(int state);
  virtual ~Object();
  virtual double getLongitude();
  virtual double getLatitude();
  virtual double getAltitude();
  virtual double getRotationX();
  virtual double getRotationY();
  virtual double getRotationZ();
  virtual double getScale();
  virtual double getRed();
  virtual double getGreen();
  virtual double getBlue();
  virtual double getAlpha();
  virtual void setLongitude(double degrees);
  virtual void setLatitude(double degrees);
  virtual void setAltitude(double metres);
  virtual void setRotationX(double degrees);
  virtual void setRotationY(double degrees);
  virtual void setRotationZ(double degrees);
  virtual void setScale(double scale);
  virtual void setAlpha(double alpha);
  virtual void setColor(double r, double g, double b, double a);
  virtual void setPickable(bool on);
  virtual bool isPickable();
  virtual void setVisible(bool on);
  virtual bool isVisible();
  virtual void setCastsShadow(bool on);
  virtual bool getCastsShadow();
  virtual void setReceivesShadow(bool on);
  virtual bool getReceivesShadow();
  virtual void setAlphaThreshold(float threshold);
  virtual float getAlphaThreshold();
  virtual void setAutoRotate(bool on);
  virtual bool getAutoRotate();
  virtual void setDepthTest(bool on);
  virtual bool getDepthTest();
  virtual bool isInView();
  virtual bool isBoundingBoxDirty();
  virtual double getReservedValue();
  virtual void update() = 0;
  virtual bool createNodes();
  virtual void checkRevision(osg::Node* node);
  virtual void resetRevision();
  virtual osg::BoundingBox getBoundingBox();
  virtual void setNodeMaskBits(std::uint32_t bits, bool on);
  virtual bool hasNodeMaskBits(std::uint32_t bits);

  // Plain accessors for the view and the tests.
  SceneHost* getSceneManager() const { return sceneManager; }
  osg::Node* getRootNode() const { return rootNode.get(); }
  osg::Node* getSecondaryNode() const { return secondaryNode.get(); }
  int getHighlightState() const { return highlightState; }
  ObjectClusterCullingCallback* getClusterCallback() const { return clusterCallback; }

  // Hints for a caller that sets many objects in a row, each met once: they
  // ask the processor early for the memory the setters will touch, and
  // change nothing. all: what placing an object touches; otherwise only what
  // showing or hiding it reads. prefetchRootNode (the root node, and for a
  // label its drawable's settings) reads the root pointer and the kind, so
  // it pays once prefetchMembers has brought the members in.
  void prefetchMembers(bool all) const;
  void prefetchRootNode(bool all) const;

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

 protected:
  // The kind's cast and receive bits, used by the shadow operations.
  virtual std::uint32_t castBit() const { return OBJECT_CAST_PLAIN; }
  virtual std::uint32_t receiveBit() const { return OBJECT_RECEIVE_PLAIN; }

  bool onGlobe() const { return sceneManager != nullptr; }
  // A root for the object's nodes: one that can face the eye on the globe,
  // a plain transform on the screen.
  osg::ref_ptr<osg::MatrixTransform> makeRootTransform() const;
  void invalidateBounds();
  // The ellipsoid to place on, or null while the scene has no globe yet.
  osg::EllipsoidModel* placementEllipsoid() const;

  // Rebuilds the placement matrix of transform while the bounds are out of
  // date. With horizonTest the object is culled behind the horizon like a
  // 3-D model of the given radius; otherwise it is never horizon-culled.
  void updatePlacement(osg::MatrixTransform* transform, double scaleFactor, bool horizonTest = false,
                       float modelRadius = -1.0f);

  int highlightState = 0;
  int revisionSeen = 0;
  SceneHost* sceneManager = nullptr;
  osg::ref_ptr<osg::Node> rootNode;
  osg::ref_ptr<osg::Node> secondaryNode;
  double longitude = 0;
  double latitude = 0;
  double altitude = 0;
  double rotationX = 0, rotationY = 0, rotationZ = 0;
  double scale = 1;
  double red = -1, green = -1, blue = -1;
  double alpha = 1;
  ObjectClusterCullingCallback* clusterCallback = nullptr;  // owned by rootNode
  osg::BoundingBox cachedBounds;
  double reservedValue = 0;
};

// The selection of the view input: the selected and the hovered object.
// The view's input record derives from it.
struct ObjectSelection {
  Object* selectedObject = nullptr;
  Object* hoveredObject = nullptr;
};

void selectObject(ObjectSelection& selection, Object* obj);
void hoverObject(ObjectSelection& selection, Object* obj);

}  // namespace MRV

// Which kinds of object the main pass draws (cast bits) and which particle
// systems are drawn twice.
void setRenderMask(std::uint32_t mask);
std::uint32_t getRenderMask();

struct ObjectColor {
  float r, g, b;
};
extern ObjectColor selectedObjectColor;
extern ObjectColor hoveredObjectColor;
extern ObjectColor selectedPointColor;
extern ObjectColor pointColor;
void setSelectedObjectColor(float r, float g, float b);
void setHoveredObjectColor(float r, float g, float b);
void setSelectedPointColor(float r, float g, float b);
void setPointColor(float r, float g, float b);

// Converts a UTF-16 path into the UTF-8 that the file system and the scene
// graph's readers take. A path whose UTF-8 form needs more than 259 bytes is
// refused: the result is empty, never a cut path.
std::string toAnsiString(const std::u16string& text);
constexpr std::size_t ANSI_PATH_MAX_BYTES = 259;
