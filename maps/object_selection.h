#pragma once
// The modal "Object selection" dialog: the user picks an object of the 3-D
// object library for a route point's stopover or head object or for a free
// object. It shows the product and type-group selectors, a grid of
// thumbnails, the appearance controls (style selector or colour button),
// the particle option, the option to import all objects of a type group and
// a live preview: the chosen object stands in the globe scene at the place
// being edited while the camera circles it. The caller's reference is edited
// in place; the caller loads the object afterwards with loadPoolObject.
#include <cstdint>

#include "engine/pool_object_ref.h"
#include "gui/color_requester.h"

namespace MRV {
class Object3D;
class SceneManager;
}  // namespace MRV

// Result bits.
enum ObjectSelectionResult {
  SELECTION_OK = 0x1,
  SELECTION_APPEARANCE_CHANGED = 0x2,  // style or colour
  SELECTION_OBJECT_CHANGED = 0x4,
  SELECTION_IMPORT_ALL = 0x8,
};
// Mode bit: the import option may be offered.
constexpr int SELECTION_OFFERS_IMPORT = 0x1;

// What the dialog needs of the shell and the kit's other dialogs.
struct ObjectSelectionHooks {
  // The globe view the preview stands in; without one the preview object is
  // made but shown nowhere.
  MRV::SceneManager* sceneManager = nullptr;
  // The colour requester on the four bytes of an 0xAARRGGBB colour; 0 when
  // a colour was chosen (the kit's own requester unless a test puts another).
  int (*showColorRequester)(int mode, std::uint8_t* colour, int windowWidth, int windowHeight) =
      ::showColorRequester;
  // The shell's quit flag: the dialog's loop ends when it is 1.
  const int* quitRequested = nullptr;
};
extern ObjectSelectionHooks objectSelectionHooks;

// The dialog's state; one dialog at a time, kept from one to the next.
extern PoolObjectRef* currentRef;
extern PoolObjectRef refBackup;
extern std::uint32_t workingColour;
extern std::uint16_t lastGroup, lastObject, lastStyle;
extern std::uint32_t lastColour;
extern int importAll;
extern MRV::Object3D* previewObject;
extern int previewTurn;
extern double previewLongitude, previewLatitude;
extern int dialogMode;
extern int selectionResult;

// Runs the dialog over the main window (its client size given) for the
// place (longitude, latitude) in degrees; the result bits.
int showObjectSelection(int mode, PoolObjectRef* reference, int windowWidth, int windowHeight,
                        double longitude, double latitude);

void drawPoolThumbnails();
void drawPoolDescription();
void layoutObjectSelection();
int buildObjectPreview(int keepColour);
void spinObjectPreview();
void removeObjectPreview();

// The objects of currentPoolCategory in currentRef's type group: their
// number, the object index of the n-th (n from 0; the count when there are
// fewer) and the position of currentRef's object among them (0 when it is
// not among them).
int countPoolTypesInGroup();
int poolTypeIndexInGroup(int n);
int poolTypeRankInGroup();

// A thumbnail's pixels (red, green, blue, alpha) over grey 58 by their
// alpha, as 24-bit RGB; none gives plain grey.
void compositePoolThumbnail(const std::uint8_t* rgba, std::uint8_t* rgb);
// One channel of it: ((value - 58) x alpha + 14790) / 255.
int compositeThumbnailChannel(int value, int alpha);
