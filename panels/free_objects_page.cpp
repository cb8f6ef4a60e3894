// The Objects mode's free-objects page: the sorted object list, the new
// object's kind, the current object's name, size and link, and its
// Position, View, Fade and Effects sub-pages.
#include <algorithm>
#include <cstdint>

#include "app/page_state.h"
#include "engine/document.h"
#include "engine/point_ids.h"
#include "gui/gui_panel.h"
#include "panels/control_groups.h"
#include "panels/item_list.h"
#include "panels/page_idioms.h"
#include "panels/side_panel.h"
#include "panels/side_panel_pages.h"
#include "panels/value_text.h"

namespace panels {

namespace {

constexpr int OBJECT_LIST = 900, NAME_FIELD = 943, NEW_KIND_CHOICE = 944, SIZE_STATIC_CHOICE = 899;
constexpr int SIMPLE_MAP_MODE = 1;
constexpr int ARC_SECONDS_HALF_TURN = 10800, ARC_MINUTES_QUARTER_TURN = 5400;

// The name field's text while no object is current.
char16_t noObjectName[2] = {0, 0};

int objectsInUse() { return std::clamp<int>(projectHeader.objectCount, 0, MAX_OBJECTS); }

// The names of the first count objects in record order.
void writeObjectNames(int count) {
  int at = 0;
  for (int i = 0; i < count; ++i) {
    const char16_t* name = objectRecords[i].libraryRef.displayName;
    appendListEntry(at, i, name, int(sizeof objectRecords[i].libraryRef.displayName / sizeof(char16_t)));
  }
  endListEntries(at);
}

// A link to a point that no route holds any longer is removed.
void dropDeadLink(ObjectRecord& o) {
  if (o.boundPointId != -1 && findPointOfPointId(o.boundPointId) < 0) {
    o.boundPointId = -1;
    o.sidePanelSetting = -1;
  }
}

void positionSubPage(ObjectRecord* o) {
  const bool screen = o && o->isStatic != 0;
  const bool simpleMap = projectHeader.mapMode == SIMPLE_MAP_MODE;
  if (screen) {
    caption(1906, 272);
    caption(1908, 273);
  } else {
    caption(1906, o && simpleMap ? 272 : 275);
    caption(1908, o && simpleMap ? 273 : 276);
    caption(1910, 274);
  }
  showFreeObjectPositionControls(1);
  show({913, 914, 915}, screen ? 0 : 1);
  if (!o) {
    enableRange(907, 915, false);
    knobValue(907, 0);
    knobValue(910, 0);
    knobValue(913, 0);
    intLabel(1907, TEXT_INT_FORMAT, 0);
    intLabel(1909, TEXT_INT_FORMAT, 0);
    realLabel(1911, TEXT_REAL_PERCENT_FORMAT, 0.0);
    return;
  }
  enableRange(907, 915, true);
  if (screen) {
    setRotaryMin(907, 0);
    setRotaryMax(907, 100);
    setRotaryMin(910, 0);
    setRotaryMax(910, 100);
    knobValue(907, truncated(o->longitude));
    knobValue(910, truncated(o->latitude));
    intLabel(1907, TEXT_PERCENT_FORMAT, truncated(o->longitude));
    intLabel(1909, TEXT_PERCENT_FORMAT, truncated(o->latitude));
    return;
  }
  setRotaryMin(907, -ARC_SECONDS_HALF_TURN);
  setRotaryMax(907, ARC_SECONDS_HALF_TURN);
  if (simpleMap) {
    setRotaryMin(910, -ARC_SECONDS_HALF_TURN);
    setRotaryMax(910, ARC_SECONDS_HALF_TURN);
    const double* bounds = projectHeader.ownMapExtent;  // west, south, east, north
    const double west = std::min(bounds[0], bounds[2]), east = std::max(bounds[0], bounds[2]);
    const double south = std::min(bounds[1], bounds[3]), north = std::max(bounds[1], bounds[3]);
    o->longitude = std::clamp(o->longitude, west, east);
    o->latitude = std::clamp(o->latitude, south, north);
    knobValue(907, truncated(o->longitude * 3600));
    knobValue(910, truncated(o->latitude * 3600));
    // A bound of 0 gives no share.
    realLabel(1907, TEXT_REAL_PERCENT_FORMAT, bounds[2] != 0 ? o->longitude * 100 / bounds[2] : 0.0);
    realLabel(1909, TEXT_REAL_PERCENT_FORMAT, bounds[3] != 0 ? o->latitude * 100 / bounds[3] : 0.0);
  } else {
    // Arc minutes: a latitude spans a quarter turn either way.
    setRotaryMin(910, -ARC_MINUTES_QUARTER_TURN);
    setRotaryMax(910, ARC_MINUTES_QUARTER_TURN);
    knobValue(907, truncated(o->longitude * 60));
    knobValue(910, truncated(o->latitude * 60));
    char16_t text[32];
    formatLongitude(text, 32, o->longitude);
    valueLabel(1907, text);
    formatLatitude(text, 32, o->latitude);
    valueLabel(1909, text);
  }
  knobValue(913, truncated(o->altitude));
  realLabel(1911, TEXT_REAL_PERCENT_FORMAT, o->altitude / 100.0);
}

void viewSubPage(const ObjectRecord* o) {
  caption(1945, 183);
  caption(1913, 287);
  caption(1915, 288);
  caption(1917, 289);
  showFreeObjectViewControls(1);
  enable({945}, o && o->isStatic == 0);
  enableRange(916, 924, o != nullptr);
  choiceValue(945, o ? o->facesCamera : 0);
  for (int axis = 0; axis < 3; ++axis) {
    const int value = o ? truncated(o->rotation[axis]) : 0;
    knobValue(916 + 3 * axis, value);
    intLabel(1914 + 2 * axis, TEXT_DEGREE_FORMAT, value);
  }
}

void fadeSubPage(const ObjectRecord* o) {
  showFreeObjectFadeControls(1);
  caption(1921, 186);
  caption(1922, 187);
  caption(1923, 188);
  caption(1924, 189);
  caption(1925, 207);
  if (o) {
    enable({932, 936, 940, 941, 942}, true);
    enable({933, 934, 935}, o->fadeInEffect != 0);
    enable({937, 938, 939}, o->fadeOutEffect != 0);
  } else {
    enableRange(932, 942, false);
  }
  choiceValue(932, o ? o->fadeInEffect : 0);
  choiceValue(936, o ? o->fadeOutEffect : 0);
  knobValue(933, o ? o->fadeInFrames : 0);
  knobValue(937, o ? o->fadeOutFrames : 0);
  knobValue(940, o ? o->stopFrames : 0);
  timecodeLabel(1926, o ? o->fadeInFrames : 0);
  timecodeLabel(1927, o ? o->fadeOutFrames : 0);
  timecodeLabel(1928, o ? o->stopFrames : 0);
}

}  // namespace

void releaseObjectList() { releaseItemList(OBJECT_LIST); }

void drawFreeObjectsPage() {
  const int current = currentFreeObject();
  ObjectRecord* o = current < 0 ? nullptr : &objectRecords[current];

  groupFrame(61, 164);
  groupFrame(229, 52);
  groupFrame(285, 164);
  groupHeading(163, 68);
  groupHeading(165, 236);
  caption(1944, 181);
  caption(1929, 180);
  caption(1903, 158);
  caption(1902, 256);
  fillItemList(OBJECT_LIST, objectsInUse(), current, writeObjectNames);
  showFreeObjectControls(1);
  checkTabOf({929, 930, 931, 898}, freeObjectSubPage());
  enable({NAME_FIELD, 903, 902, 925, 926, 927, 904, 905, 906}, o != nullptr);
  choiceValue(NEW_KIND_CHOICE, projectHeader.sidePanelState3516);
  choiceValue(SIZE_STATIC_CHOICE, o ? o->sizeByDistance : 0);
  if (o) {
    bindObjectNameField(o->libraryRef.displayName);
    choiceValue(OBJECT_LIST, current);
    dropDeadLink(*o);
    if (o->boundPointId == -1) enable({925, 927}, false);
    knobValue(904, o->size);
    intLabel(1904, TEXT_PERCENT_FORMAT, o->size);
  } else {
    noObjectName[0] = 0;
    bindObjectNameField(noObjectName);
    choiceValue(OBJECT_LIST, 0);
    knobValue(904, 0);
    intLabel(1904, TEXT_PERCENT_FORMAT, 0);
  }

  switch (freeObjectSubPage()) {
    case 0: positionSubPage(o); break;
    case 1: viewSubPage(o); break;
    case 2: fadeSubPage(o); break;
    case 3: {
      const std::int16_t* fields[16];
      for (int i = 0; i < 16; ++i) fields[i] = o ? &o->effects[i] : nullptr;
      drawEffectsSubPage(EFFECT_MEMBER_FREE_OBJECT, o ? fields : nullptr, o ? 1 : 0);
      break;
    }
    default: break;
  }
}

}  // namespace panels
