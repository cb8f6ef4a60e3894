// The Objects mode's free-objects page: the sorted object list, the new
// object's kind, the current object's name, size and link, and its
// Position, View, Fade and Effects sub-pages.
#include <algorithm>
#include <cstdint>

#include "app/page_state.h"
#include "engine/document.h"
#include "gui/gui_panel.h"
#include "panels/control_groups.h"
#include "panels/item_subpages.h"
#include "panels/item_list.h"
#include "panels/page_idioms.h"
#include "panels/side_panel.h"
#include "panels/side_panel_pages.h"

namespace panels {

namespace {

constexpr int OBJECT_LIST = 900, NAME_FIELD = 943, NEW_KIND_CHOICE = 944, SIZE_STATIC_CHOICE = 899;

// The name field's text while no object is current.
char16_t noObjectName[2] = {0, 0};

// The stored count is held to the size of objectRecords, so the loop over the names cannot run
// past the array.
int objectsInUse() { return std::clamp<int>(projectHeader.objectCount, 0, MAX_OBJECTS); }

// The names of the first count objects in record order.
void writeObjectNames(int count) {
  // The same position variable is handed to every entry and then to the call that ends the list.
  int at = 0;
  for (int i = 0; i < count; ++i) {
    const char16_t* name = objectRecords[i].libraryRef.displayName;
    // The length passed is the name's capacity in char16_t units, not in bytes.
    appendListEntry(at, i, name, int(sizeof objectRecords[i].libraryRef.displayName / sizeof(char16_t)));
  }
  endListEntries(at);
}

const PositionControls objectPosition = {907, 910, 913, 1906, 1908, 1910, 1907, 1909, 1911,
                                         showFreeObjectPositionControls, false};

// Without an object the sub-page gets a null place. The place itself is a local, but its longitude
// and latitude point into the record.
void positionSubPage(ObjectRecord* o) {
  const ItemPlace place = o ? ItemPlace{&o->longitude, &o->latitude, o->altitude, o->isStatic != 0} : ItemPlace{};
  drawPositionSubPage(objectPosition, o ? &place : nullptr);
}

const ViewControls objectView = {945, 916, 1945, 1913, 1914, showFreeObjectViewControls};

void viewSubPage(const ObjectRecord* o) {
  drawViewSubPage(objectView, o ? o->rotation : nullptr, o ? o->facesCamera : 0, o && o->isStatic != 0);
}

const FadeControls objectFade = {932,  936,  933,  937,  940,  1921, 1922, 1923,
                                 1924, 1925, 1926, 1927, 1928, showFreeObjectFadeControls};

// Empty times alone could not be told from an object whose times are 0, so the presence of an
// object is passed separately.
void fadeSubPage(const ObjectRecord* o) {
  const FadeTimes times =
      o ? FadeTimes{o->fadeInEffect, o->fadeOutEffect, o->fadeInFrames, o->fadeOutFrames, o->stopFrames} : FadeTimes{};
  drawFadeSubPage(objectFade, times, o != nullptr, false);
}

}  // namespace

void releaseObjectList() { releaseItemList(OBJECT_LIST); }

// Draws the fixed part of the page, then the one sub-page in use. It shows groups but hides none,
// so leftovers of another page must be hidden beforehand. A negative current index means no
// object; o is then null and each step below has a case for it.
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
  // The tab ids stand in the order of the sub-page numbers in the switch below, so 898, the lowest
  // id, comes last as Effects, number 3.
  checkTabOf({929, 930, 931, 898}, freeObjectSubPage());
  // Sets the state for all nine controls at once; an object without a link has two of them
  // disabled again further down, so this must come first.
  enable({NAME_FIELD, 903, 902, 925, 926, 927, 904, 905, 906}, o != nullptr);
  choiceValue(NEW_KIND_CHOICE, projectHeader.sidePanelState3516);
  choiceValue(SIZE_STATIC_CHOICE, o ? o->sizeByDistance : 0);
  if (o) {
    bindObjectNameField(o->libraryRef.displayName);
    choiceValue(OBJECT_LIST, current);
    // Has to run before boundPointId is read, so that the test below sees the link as this call
    // leaves it.
    dropDeadLink(*o);
    if (o->boundPointId == -1) enable({925, 927}, false);
    knobValue(904, o->size);
    intLabel(1904, TEXT_PERCENT_FORMAT, o->size);
  } else {
    // The field is bound to this buffer, so it is emptied on each draw before being bound again.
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
    case 3: drawItemEffectsSubPage(EFFECT_MEMBER_FREE_OBJECT, o ? o->effects : nullptr); break;
    default: break;
  }
}

}  // namespace panels
