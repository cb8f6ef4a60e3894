/*
 * Poses the objects and texts of a scene: those belonging to a point's stopover and the free ones,
 * on the globe or fixed to the screen. Each record is copied into an Item, shown() tests its fade
 * window and show switch, and place() turns, colours and scales it. The fade window leaves its
 * kind and value in shared variables, so an item must be placed right after its own test. Free
 * items are walked completely once per field, which notes the route each one follows; later calls
 * in that field place just the current route's followers.
 */
#include "engine/item_animation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/field_index.h"
#include "engine/field_state.h"
#include "engine/item_motion.h"
#include "engine/point_editing.h"
#include "engine/route_timing.h"
#include "engine/scene_handles.h"
#include "engine/track_eval.h"
#include "scene/exact_cast.h"
#include "scene/object.h"
#include "scene/object3d.h"
#include "scene/prefetch.h"
#include "scene/text_object.h"

namespace {

constexpr double RAD_TO_DEG = 180.0 / 3.14159265358979323846;
constexpr std::uint32_t PARTICLES_FLAG = 0x8000;
// Screen-fixed items all get this altitude; their place on the screen comes from longitude and
// latitude alone.
constexpr double SCREEN_FIXED_DEPTH = -2000.0;
// Screen-fixed sizes are relative to this width: a view 1440 wide doubles them.
constexpr double REFERENCE_VIEW_WIDTH = 720.0;

// Effect blocks: the rotation block, then the motion block.
enum RotationEffect { ROTATE_X_ON, ROTATE_X_SPEED };
// Indices into the motion block, so the order must stay. In a free item's single effects array
// they count from ROTATION_EFFECT_SIZE on, which puts MOVE_DISTANCE at 6 + 9 = 15.
enum MotionEffect {
  BOUNCE_ON, BOUNCE_SPEED, BOUNCE_HEIGHT,
  SCALE_ON, SCALE_SPEED, SCALE_RANGE, SCALE_MODE,
  MOVE_ON, MOVE_SPEED, MOVE_DISTANCE,
};
// Three axes with an on switch and a speed each.
constexpr int ROTATION_EFFECT_SIZE = 6;

// Text alignments left, centre and right, at the bottom of the text.
constexpr int TEXT_ALIGNMENTS[3] = {2, 5, 8};
// Heights of the screen pixels for the project's pixel aspect: square, PAL
// 4:3, PAL 16:9, NTSC 4:3, NTSC 16:9, HDV.
constexpr double PIXEL_ASPECTS[6] = {1.0, 1.0666667, 1.4222222, 0.8888889, 1.1851852, 1.3333334};

// The records number their kinds differently: 1 is a model and 2 a picture for a stopover object,
// while 0 is a model and anything else a picture for a free one. Compare against this enum only
// after that mapping.
enum ItemKind { ITEM_MODEL, ITEM_PICTURE, ITEM_TEXT };

// One item as the placement sees it, whatever record it comes from.
struct Item {
  // Borrowed from the scene; a null object means there is nothing to place, and callers check it
  // before shown().
  MRV::Object* object = nullptr;
  ItemKind kind = ITEM_MODEL;
  bool screenFixed = false;
  // Degrees on the globe, but percentages of the view for a screen-fixed item.
  double longitude = 0.0, latitude = 0.0;
  // Applied on the globe only; screen-fixed placing ignores both.
  double offsetDirection = 0.0, offsetDistance = 0.0;
  double altitude = 0.0;
  // Points into the record, as the two effect pointers below do, so an Item must not outlive the
  // record it was filled from. All three must be set before place().
  const double* rotation = nullptr;
  bool facesCamera = false;
  // Used for models and pictures; a text takes its size from its font slot.
  double size = 0.0;
  bool sizeByDistance = false;
  // A divisor of the scale, so it must not be zero; the records' values are passed through
  // usableRadius first.
  double radius = 1.0;
  const std::int16_t* rotationEffect = nullptr;
  const std::int16_t* motionEffect = nullptr;
  std::uint32_t libraryFlags = 0;
  // Must be set for a text, since placing reads size and colours through it without a check.
  const FontSlot* font = nullptr;
  int alignment = 0;
  int lines = 0;  // the last line that holds text, 1-5; 0 none
};

// What every item of one call shares.
struct Scene {
  double range = 0.0;
  double t = 0.0;
  // Both stay 0 without a viewport hook; screen-fixed items then get a scale of 0.
  int viewWidth = 0, viewHeight = 0;
};

// Read once per call so that all items of the call share one camera range and one effect time.
Scene sceneOfCall() {
  Scene s;
  s.range = cameraRange();
  s.t = effectTime();
  if (routeObjectHooks.viewportSize) routeObjectHooks.viewportSize(&s.viewWidth, &s.viewHeight);
  return s;
}

// Outside rendering the defaults apply. While rendering, the factors belong to the item whose fade
// window was tested last.
FadeFactors fadeFactors() {
  FadeFactors f;
  if (animRendering == 1) fadeFactorsOfKinds(&f);
  return f;
}

void hide(MRV::Object* object) {
  object->setVisible(false);
  object->setPickable(false);
}

int lastTextLine(const char16_t (&lines)[TEXT_LINE_COUNT][TEXT_LINE_UNITS]) {
  for (int line = TEXT_LINE_COUNT; line >= 1; --line)
    if (lines[line - 1][0] != 0) return line;
  return 0;
}

// Shift 16 is red, 8 green, 0 blue and 24 alpha; a byte of 0x80 gives 128 / 255, about 0.5.
double channel(std::uint32_t argb, int shift) { return double((argb >> shift) & 0xFFu) / 255.0; }

// Each axis owns two neighbouring entries, so axis 2 reads entries 4 and 5. A speed of 90 at time
// 2000 adds 180 degrees to the record's angle.
void turn(const Item& item, const Scene& scene) {
  double angles[3] = {item.rotation[0], item.rotation[1], item.rotation[2]};
  for (int axis = 0; axis < 3; ++axis)
    if (item.rotationEffect[2 * axis + ROTATE_X_ON] == 1) angles[axis] += item.rotationEffect[2 * axis + ROTATE_X_SPEED] * scene.t / 1000.0;
  item.object->setAutoRotate(item.facesCamera);
  // A camera-facing object takes its angles in radians, others in degrees.
  const double toAngle = item.facesCamera ? 1.0 / RAD_TO_DEG : 1.0;
  item.object->setRotationX(angles[0] * toAngle);
  item.object->setRotationY(angles[1] * toAngle);
  item.object->setRotationZ(angles[2] * toAngle);
}

// A text fades through the alpha of its colour, which is why the placing functions call setAlpha
// for the other kinds only. The outline's own alpha is multiplied by the fade, so both vanish
// together.
void colourText(const Item& item, const FadeFactors& f) {
  auto* text = MRV::exactOrDynamicCast<MRV::Text>(item.object);
  const FontSlot& font = *item.font;
  item.object->setColor(channel(font.textColor, 16), channel(font.textColor, 8), channel(font.textColor, 0), f.alpha);
  // The colour above works on any scene object; backdrop, outline and alignment need a real text.
  if (!text) return;
  text->setBackdropColor(float(channel(font.outlineColor, 16)), float(channel(font.outlineColor, 8)),
                         float(channel(font.outlineColor, 0)), float(channel(font.outlineColor, 24) * f.alpha));
  text->setOutline(font.outlineOn == 1);
  // A value outside 0 to 2 leaves the alignment the text already has.
  if (item.alignment >= 0 && item.alignment < 3) text->setAlignment(TEXT_ALIGNMENTS[item.alignment]);
}

// Particles need both the library flag of the model and the project's switch; otherwise they are
// reset as well as hidden. On the globe the horizon test may still withdraw them afterwards.
void showParticles(MRV::Object3D* model, const Item& item) {
  if ((item.libraryFlags & PARTICLES_FLAG) && projectHeader.particlesOn == 1) {
    model->setParticlesVisible(true);
  } else {
    model->setParticlesVisible(false);
    model->resetParticles();
  }
  model->setParticleDoublePass(false);
  model->setAnimationSpeed(0.75f);
}

double sizePercentOf(const Item& item) {
  return item.kind == ITEM_PICTURE ? projectHeader.imageSizePercent : projectHeader.objectSizePercent;
}

// The position, altitude and scale are set before the horizon test, which therefore judges the new
// pose. Bounce is added after the sinking, so it isn't reduced by it.
void placeOnGlobe(const Item& item, const Scene& scene, const FadeFactors& f, double pulse, MRV::Object3D* model) {
  const ProjectHeader& h = projectHeader;
  const bool advancedMap = h.mapMode == 0;
  const std::int16_t* motion = item.motionEffect;
  double latitude = item.latitude, longitude = item.longitude;
  if (item.offsetDistance != 0.0)
    destinationPoint(latitude, longitude, item.offsetDirection, effectAngle(item.offsetDistance), &latitude,
                     &longitude);
  // The movement starts from the offset position, so the item circles or sways around that and not
  // around its point.
  if (motion[MOVE_ON] == 1)
    destinationPoint(latitude, longitude, movementBearing(motion[MOVE_SPEED], scene.t),
                     effectAngle(motion[MOVE_DISTANCE]), &latitude, &longitude);
  item.object->setLongitude(longitude);
  item.object->setLatitude(latitude);

  const double bounce = motion[BOUNCE_ON] == 1 ? bounceFactor(motion[BOUNCE_SPEED], scene.t) : 0.0;
  const double bounceHeight = advancedMap ? motion[BOUNCE_HEIGHT] * 100.0 : double(motion[BOUNCE_HEIGHT]);
  const double objectSize = double(h.objectSizePercent);
  if (item.kind == ITEM_TEXT) {
    const double fontSize = item.font->size;
    // A text's altitude counts in hundreds in each map mode, whereas the other kinds do so only
    // when mapMode is 0.
    double a = item.altitude * 100.0;
    // Font size 20 with 2 lines at 100 percent gives 4000. A sink of 1 without sizing by distance
    // then ends at -60000, whatever altitude the text started from.
    const double z = fontSize * item.lines * h.textSizePercent;
    a -= (item.sizeByDistance ? z / 15.0 * (scene.range - a) / 25000.0 + a : z * 15.0 + a) * f.sink;
    a += bounceHeight * bounce;
    item.object->setAltitude(a);
    // With font size 20 at 100 percent and neutral factors base is 2000000, so the fixed scale is
    // 1000; sizing by distance reaches the same value 6250000 above the text's altitude.
    const double base = fontSize * h.textSizePercent * f.size * 1000.0;
    const double scale = item.sizeByDistance ? (scene.range - item.altitude * 100.0) * (base / 2000.0 * pulse) / 6250000.0
                                             : base * pulse / 2000.0;
    item.object->setScale(scale);
  } else {
    const double lift = advancedMap ? item.altitude * 100.0 : item.altitude;
    double a = lift;
    // The height the item must sink besides its altitude: size 2 at 100 percent gives 4 * 10000 /
    // 500 = 80, so a sink of 1 ends at -80 when the size doesn't depend on distance.
    const double k = item.size * item.size * objectSize * objectSize / 500.0;
    a -= (item.sizeByDistance ? k * (scene.range - a) / 6250000.0 + a : k + a) * f.sink;
    a += bounceHeight * bounce;
    item.object->setAltitude(a);
    item.object->setAlpha(f.alpha);
    const double g = sizePercentOf(item);
    // Pictures use their own percentage here. Size 1 at 100 percent with radius 1 and a pulse of 1
    // gives 10; size 2 gives 40.
    double scale = pulse * item.size * item.size * g * g / (item.radius * 1000.0);
    // Measured from the altitude before sinking and bouncing, so neither of them changes the
    // item's size.
    if (item.sizeByDistance) scale *= (scene.range - lift) / 6250000.0;
    item.object->setScale(scale);
  }
  item.object->setCastsShadow(h.dynamicShadows != 0);
  item.object->setReceivesShadow(h.dynamicShadows != 0);
  if (model) showParticles(model, item);
  const bool inView = isWithinHorizon(item.object);
  item.object->setVisible(inView);
  item.object->setPickable(inView);
  // showParticles knows nothing of the horizon, so its result is taken back here for a model out
  // of view; this must stay after that call.
  if (model && !inView) {
    model->setParticlesVisible(false);
    model->resetParticles();
  }
}

// Here the scene object's latitude and longitude carry pixels instead of degrees. Offset and
// movement have no effect, and there is no horizon to test.
void placeOnScreen(const Item& item, const Scene& scene, const FadeFactors& f, double pulse, MRV::Object3D* model) {
  const ProjectHeader& h = projectHeader;
  const std::int16_t* motion = item.motionEffect;
  // Latitude 100 gives 0 and latitude 0 the full height; 25 in a view 1080 high gives 810.
  const double y0 = (100.0 - item.latitude) * scene.viewHeight / 100.0;
  double y = y0;
  if (animRendering == 1 && exactFrameEvaluation == 1) {
    const int aspect = h.pixelAspect;
    // Only exact-frame rendering corrects for the pixel shape: 810 with aspect 2 becomes about
    // 569.5. An index outside the table counts as square.
    y = y0 / (aspect >= 0 && aspect < 6 ? PIXEL_ASPECTS[aspect] : 1.0);
  }
  const double widthFactor = scene.viewWidth / REFERENCE_VIEW_WIDTH;
  if (motion[BOUNCE_ON] == 1)
    y += motion[BOUNCE_HEIGHT] * widthFactor * bounceFactor(motion[BOUNCE_SPEED], scene.t) /
         (h.mapMode == 0 ? 30.0 : 3000.0);
  double scale;
  if (item.kind == ITEM_TEXT) {
    const double fontSize = item.font->size;
    // Subtracting y0 and the text's height moves it past the zero edge: font size 20 with 2 lines
    // at 100 percent adds 400, so an uncorrected, unbounced y ends at -400 for a sink of 1.
    y -= (fontSize * item.lines * h.textSizePercent / 10.0 + y0) * f.sink;
    scale = fontSize * h.textSizePercent * widthFactor * f.size * pulse / 2000.0;
  } else {
    y -= (item.size * h.objectSizePercent / 15.0 + y0) * f.sink;
    // The project's size percentage doesn't enter here, unlike on the globe. Size 2 with radius 1
    // in a view 1440 wide gives 2 * 4 / 200 = 0.04 with neutral factors.
    scale = widthFactor * pulse * f.size * item.size * item.size / (item.radius * 200.0);
  }
  item.object->setLatitude(y);
  item.object->setLongitude(scene.viewWidth * item.longitude / 100.0);
  item.object->setAltitude(SCREEN_FIXED_DEPTH);
  if (item.kind != ITEM_TEXT) item.object->setAlpha(f.alpha);
  item.object->setScale(scale);
  // Screen-fixed items follow the static shadow switch, those on the globe the dynamic one.
  item.object->setCastsShadow(h.staticShadows != 0);
  item.object->setReceivesShadow(h.staticShadows != 0);
  if (model) showParticles(model, item);
  item.object->setVisible(true);
  item.object->setPickable(true);
}

// Rendering exact frames overrides the user's show switches.
bool showSwitchOn(ItemKind kind) {
  const ProjectHeader& h = projectHeader;
  const int showSwitch = kind == ITEM_TEXT ? h.showTexts : h.showObjects;
  return showSwitch == 1 || (animRendering == 1 && exactFrameEvaluation == 1);
}

// Whether an item is placed: its fade window and its show switch let it.
bool shown(MRV::Object* object, ItemKind kind, const ItemTiming& timing, bool hasPoint, double v, double h) {
  // The fade test stands first because it also sets the shared fade kinds and value that place()
  // reads next. Testing another item in between would give this one the wrong fade.
  if (fadeWindowShows(timing, hasPoint, v, h) && showSwitchOn(kind)) return true;
  hide(object);
  return false;
}

// Places an item that is shown.
void place(const Item& item, const Scene& scene) {
  const ProjectHeader& h = projectHeader;
  const FadeFactors f = fadeFactors();
  turn(item, scene);
  // Null for pictures and texts, which keeps them out of all particle handling below.
  auto* model = item.kind == ITEM_MODEL ? MRV::exactOrDynamicCast<MRV::Object3D>(item.object) : nullptr;
  if (item.kind == ITEM_TEXT) colourText(item, f);
  else applyGloss(model, h.objectGloss);
  const std::int16_t* motion = item.motionEffect;
  // The fade's size factor is already part of pulse, so the globe scale of models and pictures
  // needs no factor of its own.
  const double pulse =
      pulseFactor(motion[SCALE_ON] == 1, motion[SCALE_SPEED], motion[SCALE_RANGE], motion[SCALE_MODE], scene.t) *
      f.size;
  if (item.screenFixed)
    placeOnScreen(item, scene, f, pulse, model);
  else
    placeOnGlobe(item, scene, f, pulse, model);
}

// Where an item stands and how it turns and moves, as its record gives it.
void setPose(Item& item, double altitude, const double* rotation, std::int16_t facesCamera,
             const std::int16_t* rotationEffect, const std::int16_t* motionEffect) {
  // The rotation and effect pointers are kept, not copied, so the caller's record must stay in
  // place until the item is placed.
  item.altitude = altitude;
  item.rotation = rotation;
  item.facesCamera = facesCamera == 1;
  item.rotationEffect = rotationEffect;
  item.motionEffect = motionEffect;
}

// An index out of range gives null, and callers then skip the text instead of reading beyond the
// slots.
const FontSlot* fontSlotOf(int index) {
  return index >= 0 && index < FONT_SLOT_COUNT ? &projectHeader.fontSlots[index] : nullptr;
}

// The items' records, scene objects and nodes lie apart in memory and each
// is met once a field, so placing them waits mostly for memory. The walk
// below asks for an item's memory a few items before it is placed: first
// its record, then the handle table's entries, then the scene objects and
// last their root nodes, each step reading only what the step before has
// brought in. Hints only: what is placed and how stays as it is.
constexpr int AHEAD_RECORD = 8, AHEAD_ENTRY = 6, AHEAD_OBJECT = 4, AHEAD_NODE = 2;

template <std::size_t N>
void prefetchOffsets(const void* base, const std::size_t (&offsets)[N]) {
  for (std::size_t offset : offsets) prefetchAt(base, offset);
}

// A free item has one scene object and leaves the second handle 0; a stopover has an object and a
// text.
struct ItemHandles {
  SceneHandle first = 0, second = 0;
};

// Places items 0 to n - 1 in order with placeAt(j); prefetchRecord(j) asks
// for item j's record, handlesOf(j) reads its handles. placing: the items
// are likely placed, not only shown or hidden, so all their memory is asked.
template <typename PrefetchRecord, typename HandlesOf, typename PlaceAt>
void placeInOrder(int n, bool placing, PrefetchRecord prefetchRecord, HandlesOf handlesOf, PlaceAt placeAt) {
  // Handles are looked up again at each step instead of being kept, and those without a scene
  // object are passed over.
  auto eachObject = [&handlesOf](int j, auto&& use) {
    const ItemHandles h = handlesOf(j);
    for (SceneHandle handle : {h.first, h.second})
      if (const MRV::Object* object = sceneObjectOf(handle)) use(object);
  };
  // Item 10 has its record asked for at j = 2, its table entries at 4, its objects at 6 and its
  // root nodes at 8, before it is placed at 10. The distances must keep falling in this order,
  // since each step reads what the earlier one requested.
  for (int j = 0; j < n; ++j) {
    if (j + AHEAD_RECORD < n) prefetchRecord(j + AHEAD_RECORD);
    if (j + AHEAD_ENTRY < n) {
      const ItemHandles h = handlesOf(j + AHEAD_ENTRY);
      prefetchSceneEntry(h.first);
      prefetchSceneEntry(h.second);
    }
    if (j + AHEAD_OBJECT < n)
      eachObject(j + AHEAD_OBJECT, [placing](const MRV::Object* o) { o->prefetchMembers(placing); });
    if (j + AHEAD_NODE < n)
      eachObject(j + AHEAD_NODE, [placing](const MRV::Object* o) { o->prefetchRootNode(placing); });
    placeAt(j);
  }
}

// What showing or hiding a point's stopover items reads, and what placing
// them reads besides.
constexpr std::size_t STOPOVER_SHOW_OFFSETS[] = {
    offsetof(RoutePoint, stopObjectKind), offsetof(RoutePoint, stopObjectFadeIn), offsetof(RoutePoint, stopTextOn),
    offsetof(RoutePoint, stopTextFontSlot), offsetof(RoutePoint, stopTextFadeOut)};
// The last entry is the final byte of the motion block, so that the block's end is requested too
// when it reaches into another cache line.
constexpr std::size_t STOPOVER_PLACE_OFFSETS[] = {
    offsetof(RoutePoint, headSizeByDistance),
    offsetof(RoutePoint, stopObjectRef) + offsetof(PoolObjectRef, flags),
    offsetof(RoutePoint, stopObjectDirection),
    offsetof(RoutePoint, stopObjectRadius),
    offsetof(RoutePoint, stopTextLines[0]),
    offsetof(RoutePoint, stopTextLines[1]),
    offsetof(RoutePoint, stopTextLines[2]),
    offsetof(RoutePoint, stopTextLines[3]),
    offsetof(RoutePoint, stopTextLines[4]),
    offsetof(RoutePoint, stopTextDirection),
    offsetof(RoutePoint, stopTextRotation),
    offsetof(RoutePoint, stopObjectRotationEffect),
    offsetof(RoutePoint, stopObjectMotionEffect),
    offsetof(RoutePoint, stopTextMotionEffect) + sizeof(RoutePoint::stopTextMotionEffect) - 1};

void prefetchStopover(int slot, int index, bool placing) {
  const RoutePoint* p = routePoints[slot][index];
  if (!p) return;
  __builtin_prefetch(&routeSlots[slot].tracks[0].keys[index]);
  prefetchOffsets(p, STOPOVER_SHOW_OFFSETS);
  // Out of its fade window an item is only hidden, which needs no more than the first group.
  if (!placing) return;
  __builtin_prefetch(&routeSlots[slot].tracks[1].keys[index]);
  prefetchOffsets(p, STOPOVER_PLACE_OFFSETS);
}

// A missing point gives zero handles, so the walk can ask ahead without checking points itself.
ItemHandles stopoverHandles(int slot, int index) {
  const RoutePoint* p = routePoints[slot][index];
  return p ? ItemHandles{p->stopObject, p->stopText} : ItemHandles{};
}

// The stopover items of a point; what an item needs is read only once its
// fade window shows it.
void placeStopoverItems(int slot, int index, const Scene& scene) {
  // One Item serves the object and then the text. Values left from the object, such as size and
  // radius, do no harm because placing a text doesn't read them; any field a text does read must
  // be set again below.
  const RoutePoint* p = routePoints[slot][index];
  if (!p) return;
  const double v = routeSlots[slot].tracks[0].keys[index].time;
  const double h = routePosition[slot];
  Item item;
  item.longitude = routeSlots[slot].tracks[0].keys[index].value;
  // Any other kind leaves the object null and skips this half, while the text below is still
  // handled.
  if (p->stopObjectKind == 1 || p->stopObjectKind == 2) item.object = sceneObjectOf(p->stopObject);
  item.kind = p->stopObjectKind == 1 ? ITEM_MODEL : ITEM_PICTURE;
  if (item.object && shown(item.object, item.kind,
                           {p->stopObjectFadeIn, p->stopObjectFadeInEffect, p->stopObjectStop, p->stopObjectFadeOut,
                            p->stopObjectFadeOutEffect},
                           true, v, h)) {
    item.latitude = routeSlots[slot].tracks[1].keys[index].value;
    item.offsetDirection = p->stopObjectDirection;
    item.offsetDistance = p->stopObjectDistance;
    setPose(item, p->stopObjectAltitude, p->stopObjectRotation, p->stopObjectFacesCamera, p->stopObjectRotationEffect,
            p->stopObjectMotionEffect);
    item.size = p->stopObjectSize;
    item.sizeByDistance = p->stopObjectSizeByDistance != 0;
    item.radius = usableRadius(p->stopObjectRadius);
    item.libraryFlags = p->stopObjectRef.flags;
    place(item, scene);
  }
  // A text switched off or without a valid font slot is passed over, not hidden here.
  item.object = p->stopTextOn == 1 ? sceneObjectOf(p->stopText) : nullptr;
  item.font = fontSlotOf(p->stopTextFontSlot);
  item.kind = ITEM_TEXT;
  if (item.object && item.font &&
      shown(item.object, ITEM_TEXT,
            {p->stopTextFadeIn, p->stopTextFadeInEffect, p->stopTextStop, p->stopTextFadeOut, p->stopTextFadeOutEffect},
            true, v, h)) {
    item.latitude = routeSlots[slot].tracks[1].keys[index].value;
    item.offsetDirection = p->stopTextDirection;
    item.offsetDistance = p->stopTextDistance;
    setPose(item, p->stopTextAltitude, p->stopTextRotation, p->stopTextFacesCamera, p->stopTextRotationEffect,
            p->stopTextMotionEffect);
    item.sizeByDistance = item.font->sizeByDistance != 0;
    item.alignment = p->stopTextAlignment;
    item.lines = lastTextLine(p->stopTextLines);
    place(item, scene);
  }
}

// Where a free item is bound: its route and point, -1 when unbound or when
// the point no longer exists (it is then handled as unbound).
struct Binding {
  int route = -1, point = -1;
};

Binding bindingOf(std::int32_t pointId) {
  Binding b;
  // A failed lookup resets both members, so a caller never sees a route without a point.
  if (pointId != -1 && !fieldPointOfId(pointId, &b.route, &b.point)) b = Binding{};
  return b;
}

// The second choice leaves out items that follow no route, because the field's first placement has
// already handled them.
enum FreeItemSelection { ALL_FREE_ITEMS, BOUND_TO_SLOT_ONLY };

// Places a free item when the evaluated slot handles it. Returns the route
// the item follows (-1 when it follows none), whether or not it is placed.
int placeFree(Item& item, const ItemTiming& timing, std::int32_t pointId, const Scene& scene,
              FreeItemSelection selection) {
  const int slot = std::clamp<int>(projectHeader.currentRoute, 0, SLOT_COUNT - 1);
  const Binding b = bindingOf(pointId);
  // Outside rendering no item follows a route, so whichever slot is evaluated handles them all.
  const bool followsSlot = animRendering != 0 && b.route >= 0;
  const int followed = followsSlot ? b.route : -1;
  // An item bound to route 3 is left untouched while route 1 is evaluated, neither placed nor
  // hidden, but 3 is still returned so that it can be noted.
  if (followsSlot && b.route != slot) return followed;
  if (!followsSlot && selection == BOUND_TO_SLOT_ONLY) return followed;
  // The item's time and fade count only on the evaluated slot. Without a point the fade window
  // doesn't apply and the item is shown whole.
  const bool hasPoint = b.route >= 0 && b.route == slot;
  const double v = hasPoint ? routeSlots[b.route].tracks[0].keys[b.point].time : 0.0;
  if (shown(item.object, item.kind, timing, hasPoint, v, hasPoint ? routePosition[b.route] : 0.0)) place(item, scene);
  return followed;
}

constexpr int NOT_PLACED = -2;  // no scene object (or font): the item is skipped

int placeFreeObject(int i, const Scene& scene, FreeItemSelection selection) {
  const ObjectRecord& r = objectRecords[i];
  Item item;
  item.object = sceneObjectOf(r.sceneObject);
  if (!item.object) return NOT_PLACED;
  item.kind = r.kind == 0 ? ITEM_MODEL : ITEM_PICTURE;
  item.screenFixed = r.isStatic == 1;
  item.longitude = r.longitude;
  item.latitude = r.latitude;
  // The effects array holds the rotation block and the motion block one after the other; the
  // second pointer skips the first six entries.
  setPose(item, r.altitude, r.rotation, r.facesCamera, r.effects, r.effects + ROTATION_EFFECT_SIZE);
  item.size = r.size;
  item.sizeByDistance = r.sizeByDistance != 0;
  item.radius = usableRadius(r.modelRadius);
  item.libraryFlags = r.libraryRef.flags;
  return placeFree(item, {r.fadeInFrames, r.fadeInEffect, r.stopFrames, r.fadeOutFrames, r.fadeOutEffect},
                   r.boundPointId, scene, selection);
}

// Size and radius keep their defaults, since a text is scaled by its font slot and its number of
// lines gives its height.
int placeFreeText(int i, const Scene& scene, FreeItemSelection selection) {
  const TextRecord& r = textRecords[i];
  Item item;
  item.object = sceneObjectOf(r.sceneText);
  item.font = fontSlotOf(r.fontSlot);
  if (!item.object || !item.font) return NOT_PLACED;
  item.kind = ITEM_TEXT;
  item.screenFixed = r.isStatic == 1;
  item.longitude = r.longitude;
  item.latitude = r.latitude;
  setPose(item, r.altitude, r.rotation, r.facesCamera, r.effects, r.effects + ROTATION_EFFECT_SIZE);
  item.sizeByDistance = item.font->sizeByDistance != 0;
  item.alignment = r.alignment;
  item.lines = lastTextLine(r.lines);
  return placeFree(item, {r.fadeInFrames, r.fadeInEffect, r.stopFrames, r.fadeOutFrames, r.fadeOutEffect},
                   r.boundPointId, scene, selection);
}

// The last offset touches the record's final byte, which covers a tail lying in a further cache
// line.
constexpr std::size_t OBJECT_RECORD_OFFSETS[] = {
    offsetof(ObjectRecord, sceneObject), offsetof(ObjectRecord, size), offsetof(ObjectRecord, libraryRef),
    offsetof(ObjectRecord, longitude), offsetof(ObjectRecord, fadeInFrames), offsetof(ObjectRecord, effects),
    sizeof(ObjectRecord) - 1};
constexpr std::size_t TEXT_RECORD_OFFSETS[] = {
    offsetof(TextRecord, boundPointId), offsetof(TextRecord, lines[0]), offsetof(TextRecord, lines[1]),
    offsetof(TextRecord, lines[2]), offsetof(TextRecord, lines[3]), offsetof(TextRecord, lines[4]),
    offsetof(TextRecord, fadeInFrames), sizeof(TextRecord) - 1};

void prefetchObjectRecord(int i) { prefetchOffsets(&objectRecords[i], OBJECT_RECORD_OFFSETS); }
void prefetchTextRecord(int i) { prefetchOffsets(&textRecords[i], TEXT_RECORD_OFFSETS); }
ItemHandles objectHandles(int i) { return {objectRecords[i].sceneObject, 0}; }
ItemHandles textHandles(int i) { return {textRecords[i].sceneText, 0}; }

// The free items that follow a route, by route, in the order the field's
// first placement met them. Within a field the records, their scene objects
// and the points they are bound to stay as they are, so the evaluations of
// the other slots place these alone instead of looking at every item again.
struct FollowingItems {
  // Indices into the record tables, in rising order because the first placement walks them that
  // way.
  std::vector<int> objects, texts;
};
FollowingItems followingItems[SLOT_COUNT];

// When noting, the lists of all slots are emptied first, or items of an earlier field would be
// placed again. The walk then fills them as it places.
void animateFree(FreeItemSelection selection, bool noteFollowing) {
  if (noteFollowing)
    for (FollowingItems& f : followingItems) f.objects.clear(), f.texts.clear();
  const Scene scene = sceneOfCall();
  // The stored count is limited to the table's size, so a count out of range can't lead the walk
  // past the records.
  const int objects = std::clamp<int>(projectHeader.objectCount, 0, MAX_OBJECTS);
  placeInOrder(objects, true, prefetchObjectRecord, objectHandles, [&](int i) {
    const int followed = placeFreeObject(i, scene, selection);
    // Both -1, for an item that follows no route, and NOT_PLACED fall out here, so they can't
    // become an index.
    if (noteFollowing && followed >= 0) followingItems[followed].objects.push_back(i);
  });
  const int texts = std::clamp<int>(projectHeader.textCount, 0, MAX_TEXTS);
  placeInOrder(texts, true, prefetchTextRecord, textHandles, [&](int i) {
    const int followed = placeFreeText(i, scene, selection);
    if (noteFollowing && followed >= 0) followingItems[followed].texts.push_back(i);
  });
}

// The free items that follow the evaluated slot, as noted by the field's
// first placement.
void placeListed(const std::vector<int>& list, void (*prefetchRecord)(int), ItemHandles (*handlesOf)(int),
                 int (*placeItem)(int, const Scene&, FreeItemSelection), const Scene& scene) {
  // j counts positions in the list, not records: with the list 4, 9 the walk places items 4 and 9
  // and asks ahead along the list.
  placeInOrder(
      int(list.size()), true, [&](int j) { prefetchRecord(list[j]); }, [&](int j) { return handlesOf(list[j]); },
      [&](int j) { placeItem(list[j], scene, BOUND_TO_SLOT_ONLY); });
}

// Relies on the lists noted earlier in the same field; the binding and fade window of each item
// are still tested anew for the present slot.
void animateFollowing() {
  const int slot = std::clamp<int>(projectHeader.currentRoute, 0, SLOT_COUNT - 1);
  const Scene scene = sceneOfCall();
  placeListed(followingItems[slot].objects, prefetchObjectRecord, objectHandles, placeFreeObject, scene);
  placeListed(followingItems[slot].texts, prefetchTextRecord, textHandles, placeFreeText, scene);
}

std::uint32_t freeItemsPlacedInField = 0;

}  // namespace

// With one unit per field, v = 100, 10 fade-in frames, 5 stop frames and 10 fade-out frames, the
// item fades in from 75 to 95, stands whole to 105 and fades out to 125. Kind 1 yields a value
// from 0 to 255, kinds 2 and 3 from 0 to 1: at 85 that is 127.5 or 0.5. A false result leaves the
// shared fade variables as they were, so they mean nothing for a hidden item.
bool fadeWindowShows(const ItemTiming& timing, bool hasPoint, double v, double h) {
  const ProjectHeader& hd = projectHeader;
  const bool applies = animRendering == 1 && hasPoint && (timing.fadeInEffect != 0 || timing.fadeOutEffect != 0) &&
                       (hd.objectsFollowTimeline != 0 || hd.editorMode == 3 || hd.viewSwitch != 0);
  if (!applies) {
    fadeInKind = fadeOutKind = 0;
    return true;
  }
  const double f = unitsPerField;
  double fadeIn = timing.fadeInEffect != 0 ? timing.fadeInFrames * f * 2.0 : 0.0;
  const double half = timing.stopFrames * f;
  double start = v - half - fadeIn;
  // A fade-in reaching before the route's start is shortened to fit. With v = 10, half = 5 and a
  // fade-in of 20 the start would be -15; it becomes 0 and the fade lasts 5.
  if (start < 0.0) {
    fadeIn += start;
    start = 0.0;
  }
  if (start <= h && h <= v - half) {
    const int e = timing.fadeInEffect;
    fadeOutKind = 0;
    fadeInKind = e;
    // A fade-in shortened to nothing has already ended: the item is whole.
    if (e == 1) fadeValue = fadeIn > 0.0 ? (h - start) * 255.0 / fadeIn : 255.0;
    else if (e == 2 || e == 3) fadeValue = fadeIn > 0.0 ? (h - start) / fadeIn : 1.0;
    return true;
  }
  // Without a fade-out effect the item stays whole for the rest of the route after its stop.
  if ((v - half <= h && h <= v + half) || (h > v + half && timing.fadeOutEffect == 0)) {
    fadeInKind = fadeOutKind = 0;
    return true;
  }
  // What remains before the stop lies ahead of the fade-in, so the item is hidden.
  if (!(h > v + half)) return false;
  const double fadeOut = timing.fadeOutFrames * f * 2.0;
  // With zero fade-out frames no position passes this test, so the divisions by fadeOut below are
  // never reached with 0.
  if (!(h <= v + half + fadeOut)) return false;
  const int e = timing.fadeOutEffect;
  fadeInKind = 0;
  fadeOutKind = e;
  if (e == 1) fadeValue = 255.0 - (h - v - half) * 255.0 / fadeOut;
  else if (e == 2 || e == 3) fadeValue = 1.0 - (h - v - half) / fadeOut;
  return true;
}

void animateStopoverItems() {
  const int slot = std::clamp<int>(projectHeader.currentRoute, 0, SLOT_COUNT - 1);
  const Scene scene = sceneOfCall();
  // The index names just the points with stopover items; without one, all points of the slot are
  // walked and missing ones skipped.
  if (const FieldSlotIndex* index = fieldIndexOf(slot)) {
    const std::vector<int>& items = index->stopItems;
    // Without rendering every item is placed; while rendering most are out
    // of their fade windows and only hidden.
    const bool placing = animRendering != 1;
    placeInOrder(
        int(items.size()), placing, [&](int j) { prefetchStopover(slot, items[j], placing); },
        [&](int j) { return stopoverHandles(slot, items[j]); },
        [&](int j) { placeStopoverItems(slot, items[j], scene); });
    return;
  }
  const int count = slotPointCount(slot);
  for (int k = 0; k < count; ++k) placeStopoverItems(slot, k, scene);
}

void animateFreeItems() { animateFree(ALL_FREE_ITEMS, false); }

void animateFreeItemsOnce() {
  const std::uint32_t field = fieldEvaluationStamp();
  if (field == 0 || freeItemsPlacedInField != field) {
    // Set before placing, so further calls with the same stamp take the short way through the
    // noted lists.
    freeItemsPlacedInField = field;
    // A stamp of 0 identifies no field: everything is then placed on each call and nothing is
    // noted.
    animateFree(ALL_FREE_ITEMS, field != 0);
    return;
  }
  // Outside rendering no item follows a route, so the first call of the field has already placed
  // them all.
  if (animRendering != 0) animateFollowing();
}
