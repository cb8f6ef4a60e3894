/*
 * Fixes the byte layout of the project document: keyed tracks for each route slot, one header of
 * settings, the route points, the free objects and texts, and the user's preferences. The records
 * hold plain data and no methods; other code fills them, and they refer to one another by number.
 * A text names a font slot, a point names a line style, and a free object or text names a route
 * point by its id. Static asserts after the structs check sizes and offsets, so a moved field
 * stops the build instead of shifting what existing files mean.
 */
#pragma once
// The records of the project document. They are stored raw in project files
// and copied whole into the undo history, so every field keeps its byte
// offset: little-endian, fixed widths, UTF-16 as char16_t with the terminator
// inside the field. The run-time pointer fields of the stored layout are
// 32-bit handles into the scene-object table (engine/scene_handles.h); they are
// written as 0 and cleared whenever a record is read from a file.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/pool_object_ref.h"

// The two macros are predefined by GCC and Clang. A compiler that lacks them also stops here,
// because the names are then undeclared.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "project records are stored in their little-endian memory layout");

using SceneHandle = std::uint32_t;  // 0 = no scene object

// Several of these limits are array bounds inside the stored records, so changing one changes the
// file layout, not just a capacity. The enum is unscoped so that its names convert to int and can
// be used directly as bounds and indices.
enum DocumentLimits {
  ROUTE_COUNT = 10,            // route slots 0-9
  // Sizes currentPoint in the header, which therefore has an entry for the camera slot too, while
  // routeEnabled has ROUTE_COUNT entries and must not be indexed with CAMERA_SLOT.
  SLOT_COUNT = 11,             // plus slot 10, the camera points
  CAMERA_SLOT = 10,
  TRACK_COUNT = 15,
  // Part of the size of a Track: 8 + 2500 * 24 = 60008 bytes.
  MAX_POINTS = 2500,           // a slot
  // The header counts objects in an int16_t, so this limit cannot grow past 32767 without a wider
  // field.
  MAX_OBJECTS = 5000,
  MAX_TEXTS = 2500,
  MAX_THUMBNAILS = 2500,       // one a camera point
  FONT_SLOT_COUNT = 10,
  MAP_LAYER_COUNT = 8,
  TEXT_LINE_COUNT = 5,
  // 40 characters and the terminator. Five such lines take 5 * 41 * 2 = 410 bytes, which is why a
  // two-byte pad follows the text lines in RoutePoint and TextRecord.
  TEXT_LINE_UNITS = 41,
  // 259 units of path and the terminator, 520 bytes in all.
  PICTURE_PATH_UNITS = 260,
  // The same scale as TrackKey::time, so a key at 10000 lies halfway along the route positions
  // however many points the route has.
  ROUTE_UNITS_END = 20000,     // route position of a route's last point
};

// The letters read in order in the number, but the little-endian file starts with the bytes 35 4E
// 50 4D, which a hex viewer shows as "5NPM".
constexpr std::int32_t PROJECT_MAGIC = 0x4D504E35;      // "MPN5"
constexpr std::int32_t PROJECT_MAGIC_OLD = 0x4D725635;  // "MrV5"
// Lies above 1024, the bound below which the field comments describe older files, so none of those
// rules for old files apply to a header with this number.
constexpr std::int32_t PROJECT_VERSION = 1280;

// ---------------------------------------------------------------- tracks

struct TrackKey {
  double time;          // route position 0..20000
  double value;
  // With the reserved field this fills the last eight bytes of the key. The doubles would force
  // the size to 24 anyway; naming the spare bytes keeps them under the control of code that sets
  // or compares keys.
  std::int32_t type;    // interpolation
  std::int32_t reserved;
};
static_assert(sizeof(TrackKey) == 24);

// The key array has a fixed capacity, so a track takes its full 60008 bytes even when it holds no
// key. keyCount must stay within 0 to MAX_POINTS. The reserved field moves the keys to offset 8,
// where their doubles are aligned.
struct Track {
  std::int32_t keyCount;
  std::int32_t reserved;
  TrackKey keys[MAX_POINTS];
};
static_assert(sizeof(Track) == 60008);

// One slot takes 15 * 60008 = 900120 bytes. A local variable or a by-value parameter of this type
// can use up a thread's stack, so keep it in static or heap memory and pass it by reference.
struct RouteSlot {
  Track tracks[TRACK_COUNT];
};
static_assert(sizeof(RouteSlot) == 900120);

// ---------------------------------------------------------------- header parts

struct FontSlot {
  // Room for 79 characters and the terminator; the 160 bytes put textColor at offset 160.
  char16_t fontFile[80];        // file name in the font folder
  std::uint32_t textColor;      // 0xAARRGGBB
  std::uint32_t outlineColor;
  std::uint32_t shadowColor;    // kept through undo only
  std::int16_t shadowValues[4]; // kept through undo only
  std::uint8_t outlineOn;
  // Keeps sizeByDistance on an even offset, 182. The compiler would leave the same gap, but as a
  // named byte it is copied and initialised with the rest.
  std::uint8_t pad181;
  std::int16_t sizeByDistance;
  std::int16_t size;            // percent
  std::int16_t pad186;
};
static_assert(sizeof(FontSlot) == 188);
static_assert(offsetof(FontSlot, textColor) == 160);
static_assert(offsetof(FontSlot, outlineColor) == 164);
static_assert(offsetof(FontSlot, shadowColor) == 168);
static_assert(offsetof(FontSlot, shadowValues) == 172);
static_assert(offsetof(FontSlot, outlineOn) == 180);
static_assert(offsetof(FontSlot, sizeByDistance) == 182);
static_assert(offsetof(FontSlot, size) == 184);

// Holds two doubles and so needs 8-byte alignment. Its size of 1160 is a multiple of 8, which
// keeps each entry of the header's mapLayers array aligned without gaps between them.
struct MapLayerEntry {
  std::int32_t kind;
  char16_t name[32];
  char16_t format[8];           // tile file extension
  char16_t further[260];        // further names of the layer, compared only
  char16_t cachePath[260];      // folder holding the map folders of own maps
  // The fields so far end at 4 + 64 + 16 + 520 + 520 = 1124, and the doubles need a multiple of 8,
  // so four bytes are spent to reach 1128.
  std::uint8_t pad1124[4];
  double width;
  double height;
  std::int32_t minLevel;
  std::int32_t maxLevel;
  std::int32_t tileSize;
  std::int32_t mode;            // 1: tile rows counted from the north
};
static_assert(sizeof(MapLayerEntry) == 1160);
static_assert(offsetof(MapLayerEntry, name) == 4);
static_assert(offsetof(MapLayerEntry, format) == 68);
static_assert(offsetof(MapLayerEntry, further) == 84);
static_assert(offsetof(MapLayerEntry, cachePath) == 604);
static_assert(offsetof(MapLayerEntry, width) == 1128);
static_assert(offsetof(MapLayerEntry, height) == 1136);
static_assert(offsetof(MapLayerEntry, minLevel) == 1144);
static_assert(offsetof(MapLayerEntry, maxLevel) == 1148);
static_assert(offsetof(MapLayerEntry, tileSize) == 1152);
static_assert(offsetof(MapLayerEntry, mode) == 1156);

// Made of 16-bit fields alone, so it has no hidden padding and can be compared with memcmp, as
// project_route_line_test.cpp does; the unused field then counts as well. In a braced initialiser
// that field takes the fourth place: {1, 25, 2, 0, 150, 300} gives height 150 and width 300.
struct LineStyleEntry {
  std::int16_t profile;   // body profile, or object number for object lines
  std::int16_t texture;   // 0 none, 1-25
  std::int16_t material;  // 0 matte, 1 shiny, 2 glossy
  std::int16_t unused;
  // 150 stands for 1.50. The 16-bit type ends at 327.67.
  std::int16_t height;    // hundredths
  std::int16_t width;     // hundredths
};
static_assert(sizeof(LineStyleEntry) == 12);

// ---------------------------------------------------------------- header

struct ProjectHeader {
  std::int32_t magic;
  std::int32_t version;
  std::int32_t reserved8;
  std::int32_t pixelAspect;          // 0 square .. 5 HDV 16:9
  double frameRate;
  std::int32_t fieldOrder;           // 0 progressive, 1 lower first, 2 upper first
  std::int32_t videoWidth;
  std::int32_t videoHeight;
  std::int16_t routeEnabled[ROUTE_COUNT];
  std::int16_t oldFileMark56;        // set 0 when files before 1024 are read
  std::int16_t pad58;
  // One entry for each route and one for the camera slot: 11 * 4 = 44 bytes, from offset 60 to
  // 104.
  std::int32_t currentPoint[SLOT_COUNT];
  // A route slot number that editing code reads as its target. The route line test sets it before
  // calling routeFromCoordinates and then finds the three imported points in that slot.
  std::int32_t currentRoute;
  // A new project has 1 here, which draws the travelled line alone, with 0xFF808080 as
  // routeRestColor and 20 as routeFadeoffLength.
  std::uint8_t routeLineFlags;
  std::uint8_t routeLineMode;
  std::uint8_t defaultDashKind;      // copied into points of files before 1024
  std::uint8_t pad111;
  // Goes into RoutePoint::lineElementDistance, which is an int16_t, so values for this field have
  // to stay within the 16-bit range.
  std::int32_t defaultLineElementDistance;  // the same
  std::int32_t reserved116;
  std::int32_t routeFadeoffLength;
  std::uint32_t sunDiffuseColor;
  std::uint32_t sunAmbientColor;
  std::uint32_t defaultLineColor;    // copied into points of files before 1024
  std::uint32_t routeRestColor;
  std::int32_t routeRadiusByRange;
  // Ids tie free objects and texts to their points through boundPointId. If this number fell back
  // to an id already in use, two points would share it and the binding would no longer be clear.
  std::int32_t nextPointId;
  std::int16_t editorMode;           // 0 Route .. 5 Tools
  std::int16_t reserved150;
  std::int16_t cameraMode;           // 0 automatic, 1 manual, 2 static, 3 simple
  std::int16_t autoCameraAllPoints;
  std::int16_t routePanelPage;       // 156
  std::int16_t objectsTarget;        // 158
  std::int16_t settingsSubPage;      // 160
  std::int16_t itemSubPages[5];      // 162-170
  std::int16_t reserved172;
  std::int16_t objectCount;
  std::int16_t textCount;
  std::int16_t currentObject;
  std::int16_t currentFontSlot;
  std::int16_t currentText;
  std::int16_t dynamicShadowIntensity;
  std::int16_t boundariesShown;      // 186
  std::int16_t staticShadowIntensity;
  std::int16_t undoKept190[2];
  std::int16_t extraObjectOn;
  // Valid for the running session only. The stored description of the same object is
  // extraObjectRef, so after loading the scene object has to be found again and a new handle set.
  SceneHandle extraObject;           // 196
  std::uint8_t reserved200[16];
  std::int16_t undoKept216;
  std::int16_t pad218;
  // Takes the 240 bytes from 220 to 460. Offset 220 is no multiple of 8, so PoolObjectRef must not
  // need more than 4-byte alignment; a double or a 64-bit pointer added to it would break this
  // assert and those of the point and object records.
  PoolObjectRef extraObjectRef;      // 220
  // Brings the doubles that follow from 460 to the aligned offset 464.
  std::int32_t pad460;
  double undoKept464[6];
  std::int16_t undoKept512[3];
  std::int16_t pad518;
  FontSlot fontSlots[FONT_SLOT_COUNT];  // 520
  std::int32_t dynamicShadows;       // 2400
  std::uint8_t lightingOn;           // four values in files before 1024
  std::uint8_t reserved2405;
  std::uint8_t reserved2406;
  std::uint8_t pad2407;
  std::int16_t particlesOn;
  std::int16_t lensFlaresOn;
  std::int16_t showRouteCourse;
  std::int16_t showObjects;
  std::int16_t showHeadObject;
  std::int16_t showTexts;
  std::int32_t frameCount;           // 2420
  std::int32_t reserved2424;
  std::uint32_t boundariesColor;
  std::int16_t staticShadows;
  std::int16_t staticShadowAngle;
  std::int32_t staticShadowDistance;
  std::int32_t sidePanelToggle2440;
  // Fills the space from 2444 to 3292. Bytes taken from it for a new field must be taken off this
  // array, so that ownMapExtent stays at 3296.
  std::uint8_t reserved2444[848];
  std::int32_t reserved3292;
  double ownMapExtent[4];            // 3296-3320
  double value3328;
  std::int16_t objectsFollowTimeline;  // 3336
  // 15 means 1.5 %.
  std::int16_t zoomCorrection;       // tenths of a percent
  std::uint32_t mapBackgroundColor;
  std::int16_t mapMode;              // 3344
  std::int16_t textGloss;
  std::int16_t objectGloss;
  std::int16_t sunReflection;        // 3350
  std::int16_t defaultYear;
  std::int16_t autoCameraPreset;     // 0-8
  std::int16_t sunDateFixed;
  std::int16_t sidePanelTab3358;
  // Lies 112 bytes before the five values of editorViewpoint, so copying that array alone leaves
  // this one behind.
  double editorViewpointSixth;       // 3360
  std::int16_t cameraPageTab;        // 3368
  std::int16_t sunTimeGmt;
  std::int16_t thumbnailsStale;
  std::int16_t textsTarget;          // 3374
  std::int16_t effectShown[4];       // 3376-3382
  std::int16_t compassRoseOn;
  std::int16_t compassRose[4];       // x %, y %, size %, transparency %
  std::int16_t freeObjectEffectShown;  // 3394
  std::int16_t navigationGlobeOn;
  std::int16_t navigationGlobeMarker;  // 3398
  std::int16_t navigationGlobe[4];
  std::int32_t thumbnailCount;       // 3408
  std::int32_t sidePanelTab3412;
  // The first index picks the property and the second the slot, so the values of one slot are not
  // next to each other. The start of slot 1 is overlayVisibility[2][1], at 3416 + (2 * 3 + 1) * 2
  // = 3430.
  std::int16_t overlayVisibility[4][3];  // layer, fade mode, start, end of three slots
  std::int32_t routeCourseKind;      // 3440
  std::int16_t cityNamesShown;
  std::int16_t cityLightsShown;
  std::uint32_t cityNamesColor;
  std::int32_t reserved3452;
  std::int32_t timeMode;             // 3456
  std::int32_t objectSizePercent;
  std::int32_t imageSizePercent;
  std::int32_t textSizePercent;
  // Latitude comes first here, while ObjectRecord and TextRecord store longitude first; copying
  // between them by position would swap the two.
  double editorViewpoint[5];         // 3472: latitude, longitude, range, heading, pitch
  std::int16_t routeMarkerScale;     // 3512
  std::int16_t cameraMarkerScale;
  std::int16_t sidePanelState3516;
  std::int16_t defaultTimeOfDay;
  std::int16_t defaultDayOfYear;
  std::int16_t newPointShape;
  std::int16_t timelineSetting;
  std::int16_t reserved3526;
  std::int32_t undoKept3528[3];
  std::int32_t pad3540;
  MapLayerEntry mapLayers[MAP_LAYER_COUNT];  // 3544
  std::int32_t reserved12824;
  std::int16_t stereoMode;           // 12828
  std::int16_t pad12830;
  std::int32_t eyeDistance;
  std::int16_t currentLineStyleRoute;  // 12836
  // This array and the four that follow have ten entries each, the range of RoutePoint::lineStyle.
  // The entry number is independent of the slot a point is in: in the route line test, points of
  // slot 1 carry the styles 9, 5 and 0.
  std::int16_t lineStyleA[ROUTE_COUNT];
  std::int16_t routeLineKind[ROUTE_COUNT];
  // Starts at 12878, which is even but no multiple of 4. That works because LineStyleEntry needs
  // 2-byte alignment; a 32-bit field in it would move all three arrays.
  LineStyleEntry lineBodyStyles[ROUTE_COUNT];   // 12878
  LineStyleEntry lineObject1Styles[ROUTE_COUNT];
  LineStyleEntry lineObject2Styles[ROUTE_COUNT];
  // Ends the record at 13240, a multiple of 8, so there is no tail padding after it.
  std::int16_t viewSwitch;           // 13238
};

// Checks one field's offset. The size check alone would miss two fields of equal width that
// changed places, and it would miss a field that slipped into former padding. Give each new field
// its own line here; the macro is undefined again after the last record.
#define MRV_AT(record, field, offset) static_assert(offsetof(record, field) == offset)
static_assert(sizeof(ProjectHeader) == 13240);
MRV_AT(ProjectHeader, version, 4);
MRV_AT(ProjectHeader, pixelAspect, 12);
MRV_AT(ProjectHeader, frameRate, 16);
MRV_AT(ProjectHeader, fieldOrder, 24);
MRV_AT(ProjectHeader, videoWidth, 28);
MRV_AT(ProjectHeader, videoHeight, 32);
MRV_AT(ProjectHeader, routeEnabled, 36);
MRV_AT(ProjectHeader, oldFileMark56, 56);
MRV_AT(ProjectHeader, currentPoint, 60);
MRV_AT(ProjectHeader, currentRoute, 104);
MRV_AT(ProjectHeader, routeLineFlags, 108);
MRV_AT(ProjectHeader, routeLineMode, 109);
MRV_AT(ProjectHeader, defaultDashKind, 110);
MRV_AT(ProjectHeader, defaultLineElementDistance, 112);
MRV_AT(ProjectHeader, reserved116, 116);
MRV_AT(ProjectHeader, routeFadeoffLength, 120);
MRV_AT(ProjectHeader, sunDiffuseColor, 124);
MRV_AT(ProjectHeader, sunAmbientColor, 128);
MRV_AT(ProjectHeader, defaultLineColor, 132);
MRV_AT(ProjectHeader, routeRestColor, 136);
MRV_AT(ProjectHeader, routeRadiusByRange, 140);
MRV_AT(ProjectHeader, nextPointId, 144);
MRV_AT(ProjectHeader, editorMode, 148);
MRV_AT(ProjectHeader, cameraMode, 152);
MRV_AT(ProjectHeader, autoCameraAllPoints, 154);
MRV_AT(ProjectHeader, routePanelPage, 156);
MRV_AT(ProjectHeader, objectsTarget, 158);
MRV_AT(ProjectHeader, settingsSubPage, 160);
MRV_AT(ProjectHeader, itemSubPages, 162);
MRV_AT(ProjectHeader, objectCount, 174);
MRV_AT(ProjectHeader, textCount, 176);
MRV_AT(ProjectHeader, currentObject, 178);
MRV_AT(ProjectHeader, currentFontSlot, 180);
MRV_AT(ProjectHeader, currentText, 182);
MRV_AT(ProjectHeader, dynamicShadowIntensity, 184);
MRV_AT(ProjectHeader, boundariesShown, 186);
MRV_AT(ProjectHeader, staticShadowIntensity, 188);
MRV_AT(ProjectHeader, undoKept190, 190);
MRV_AT(ProjectHeader, extraObjectOn, 194);
MRV_AT(ProjectHeader, extraObject, 196);
MRV_AT(ProjectHeader, undoKept216, 216);
MRV_AT(ProjectHeader, extraObjectRef, 220);
MRV_AT(ProjectHeader, undoKept464, 464);
MRV_AT(ProjectHeader, undoKept512, 512);
MRV_AT(ProjectHeader, fontSlots, 520);
MRV_AT(ProjectHeader, dynamicShadows, 2400);
MRV_AT(ProjectHeader, lightingOn, 2404);
MRV_AT(ProjectHeader, reserved2405, 2405);
MRV_AT(ProjectHeader, reserved2406, 2406);
MRV_AT(ProjectHeader, particlesOn, 2408);
MRV_AT(ProjectHeader, lensFlaresOn, 2410);
MRV_AT(ProjectHeader, showRouteCourse, 2412);
MRV_AT(ProjectHeader, showObjects, 2414);
MRV_AT(ProjectHeader, showHeadObject, 2416);
MRV_AT(ProjectHeader, showTexts, 2418);
MRV_AT(ProjectHeader, frameCount, 2420);
MRV_AT(ProjectHeader, boundariesColor, 2428);
MRV_AT(ProjectHeader, staticShadows, 2432);
MRV_AT(ProjectHeader, staticShadowAngle, 2434);
MRV_AT(ProjectHeader, staticShadowDistance, 2436);
MRV_AT(ProjectHeader, sidePanelToggle2440, 2440);
MRV_AT(ProjectHeader, reserved3292, 3292);
MRV_AT(ProjectHeader, ownMapExtent, 3296);
MRV_AT(ProjectHeader, value3328, 3328);
MRV_AT(ProjectHeader, objectsFollowTimeline, 3336);
MRV_AT(ProjectHeader, zoomCorrection, 3338);
MRV_AT(ProjectHeader, mapBackgroundColor, 3340);
MRV_AT(ProjectHeader, mapMode, 3344);
MRV_AT(ProjectHeader, textGloss, 3346);
MRV_AT(ProjectHeader, objectGloss, 3348);
MRV_AT(ProjectHeader, sunReflection, 3350);
MRV_AT(ProjectHeader, defaultYear, 3352);
MRV_AT(ProjectHeader, autoCameraPreset, 3354);
MRV_AT(ProjectHeader, sunDateFixed, 3356);
MRV_AT(ProjectHeader, sidePanelTab3358, 3358);
MRV_AT(ProjectHeader, editorViewpointSixth, 3360);
MRV_AT(ProjectHeader, cameraPageTab, 3368);
MRV_AT(ProjectHeader, sunTimeGmt, 3370);
MRV_AT(ProjectHeader, thumbnailsStale, 3372);
MRV_AT(ProjectHeader, textsTarget, 3374);
MRV_AT(ProjectHeader, effectShown, 3376);
MRV_AT(ProjectHeader, compassRoseOn, 3384);
MRV_AT(ProjectHeader, compassRose, 3386);
MRV_AT(ProjectHeader, freeObjectEffectShown, 3394);
MRV_AT(ProjectHeader, navigationGlobeOn, 3396);
MRV_AT(ProjectHeader, navigationGlobeMarker, 3398);
MRV_AT(ProjectHeader, navigationGlobe, 3400);
MRV_AT(ProjectHeader, thumbnailCount, 3408);
MRV_AT(ProjectHeader, sidePanelTab3412, 3412);
MRV_AT(ProjectHeader, overlayVisibility, 3416);
MRV_AT(ProjectHeader, routeCourseKind, 3440);
MRV_AT(ProjectHeader, cityNamesShown, 3444);
MRV_AT(ProjectHeader, cityLightsShown, 3446);
MRV_AT(ProjectHeader, cityNamesColor, 3448);
MRV_AT(ProjectHeader, reserved3452, 3452);
MRV_AT(ProjectHeader, timeMode, 3456);
MRV_AT(ProjectHeader, objectSizePercent, 3460);
MRV_AT(ProjectHeader, imageSizePercent, 3464);
MRV_AT(ProjectHeader, textSizePercent, 3468);
MRV_AT(ProjectHeader, editorViewpoint, 3472);
MRV_AT(ProjectHeader, routeMarkerScale, 3512);
MRV_AT(ProjectHeader, cameraMarkerScale, 3514);
MRV_AT(ProjectHeader, sidePanelState3516, 3516);
MRV_AT(ProjectHeader, defaultTimeOfDay, 3518);
MRV_AT(ProjectHeader, defaultDayOfYear, 3520);
MRV_AT(ProjectHeader, newPointShape, 3522);
MRV_AT(ProjectHeader, timelineSetting, 3524);
MRV_AT(ProjectHeader, reserved3526, 3526);
MRV_AT(ProjectHeader, undoKept3528, 3528);
MRV_AT(ProjectHeader, mapLayers, 3544);
MRV_AT(ProjectHeader, reserved12824, 12824);
MRV_AT(ProjectHeader, stereoMode, 12828);
MRV_AT(ProjectHeader, eyeDistance, 12832);
MRV_AT(ProjectHeader, currentLineStyleRoute, 12836);
MRV_AT(ProjectHeader, lineStyleA, 12838);
MRV_AT(ProjectHeader, routeLineKind, 12858);
MRV_AT(ProjectHeader, lineBodyStyles, 12878);
MRV_AT(ProjectHeader, lineObject1Styles, 12998);
MRV_AT(ProjectHeader, lineObject2Styles, 13118);
MRV_AT(ProjectHeader, viewSwitch, 13238);

// ---------------------------------------------------------------- route points

struct RoutePoint {
  std::int16_t headSizeByDistance;
  std::int16_t stopObjectSizeByDistance;
  std::int16_t type;                  // 1 stopover, 0 supporting point
  std::int16_t cornerPoint;
  std::int32_t stopFrames;
  std::int16_t oldCameraPointMark;    // 12: camera point in older files
  // An imported route has 1 on its first point, where the line starts, and 0 on the points after
  // it.
  std::int16_t lineKind;              // 1 new line style, 2 line hidden
  // The line settings of a point are spread out: colour B lies at 2296, near the end of the
  // record. Code that copies a line from point to point has to take lineKind, lineColor, dashKind,
  // lineElementDistance, lineStyle and lineColorB, as setLine does in the route line test.
  std::uint32_t lineColor;            // colour A, ARGB
  std::int16_t dashKind;              // 20
  std::int16_t pad22;
  // Imported points start with 250, which is 25 %.
  std::int16_t lineElementDistance;
  std::uint16_t lineStyle;            // 26: route style 0-9
  // Numbered one higher than ObjectRecord::kind, which has no "none": a library object is 1 here
  // and 0 there, a picture 2 here and 1 there. A value must be converted when an object moves
  // between the two records.
  std::int16_t stopObjectKind;        // 0 none, 1 library object, 2 picture
  std::int16_t pad30;
  SceneHandle stopObject;             // 32
  std::int32_t reserved36;
  double reserved40;
  std::int16_t stopObjectSize;        // 48
  std::int16_t reserved50;
  std::int16_t stopObjectFacesCamera;
  std::int16_t pad54;
  // Free objects and texts refer to this id instead of the point's index, so the reference does
  // not depend on the point's place in the route.
  std::int32_t pointId;               // 56
  PoolObjectRef stopObjectRef;        // 60
  std::int32_t pad300;
  double stopObjectDirection;         // 304
  double stopObjectDistance;
  double stopObjectAltitude;
  double stopObjectRotation[3];       // 328
  double stopObjectRadius;            // 352
  // The times are unsigned and the effects signed, and the two are interleaved: time, effect,
  // stop, time, effect. The stop text below stores both effects first and then its three times.
  std::uint16_t stopObjectFadeIn;     // 360
  std::int16_t stopObjectFadeInEffect;
  std::uint16_t stopObjectStop;
  std::uint16_t stopObjectFadeOut;
  std::int16_t stopObjectFadeOutEffect;
  char16_t stopObjectPicture[PICTURE_PATH_UNITS];  // 370
  std::int16_t headObjectKind;        // 890
  std::int16_t headFacesCamera;
  std::int16_t pad894;
  SceneHandle headObject;             // 896
  std::int32_t pad900;
  double headObjectRadius;            // 904
  std::int16_t headFollowsCourse;     // 912
  std::int16_t pad914;
  PoolObjectRef headObjectRef;        // 916
  char16_t headObjectPicture[PICTURE_PATH_UNITS];  // 1156
  std::int16_t stopTextOn;            // 1676
  std::int16_t pad1678;
  SceneHandle stopText;               // 1680
  // Five fixed lines of 82 bytes, so line n starts at 1684 + 82 * n. An empty line still takes its
  // full width and needs its terminator.
  char16_t stopTextLines[TEXT_LINE_COUNT][TEXT_LINE_UNITS];  // 1684
  std::int16_t pad2094;
  double stopTextDirection;           // 2096
  double stopTextDistance;
  double stopTextAltitude;
  double stopTextRotation[3];         // 2120
  // Index into the header's fontSlots, so valid values are 0 to 9.
  std::int16_t stopTextFontSlot;      // 2144
  std::int16_t stopTextAlignment;
  std::int16_t stopTextFacesCamera;
  std::int16_t stopTextFadeInEffect;
  std::int16_t stopTextFadeOutEffect;
  std::uint16_t stopTextFadeIn;       // 2154
  std::uint16_t stopTextStop;
  std::uint16_t stopTextFadeOut;
  // 32 bits wide, unlike the 16-bit fade times of the stop object and the stop text; a long head
  // fade may not fit when it is copied to one of those.
  std::int32_t headFadeInFrames;      // 2160
  std::int32_t headFadeOutFrames;
  std::int16_t headFadeInEffect;      // 2168
  std::int16_t headFadeOutEffect;
  std::int32_t reserved2172;
  std::int32_t accelerationPercent;   // 2176
  std::int32_t reserved2180;
  std::int32_t brakingPercent;        // 2184
  std::int32_t travelFrames;          // 2188
  std::int16_t travelSet;             // 2192
  std::int16_t timeOfDay;
  std::int16_t dayOfYear;
  // The three rotation arrays come in the order stop object, stop text, head, but the motion
  // arrays after them in the order head, stop object, stop text. Address them by name and never by
  // a common index.
  std::int16_t stopObjectRotationEffect[6];  // 2198
  std::int16_t stopTextRotationEffect[6];    // 2210
  std::int16_t headRotationEffect[6];        // 2222
  std::int16_t headMotionEffect[10];         // 2234
  std::int16_t stopObjectMotionEffect[10];   // 2254
  std::int16_t stopTextMotionEffect[10];     // 2274
  // The motion arrays end at 2274 + 20 = 2294; two bytes are needed to put the 32-bit colour on
  // 2296.
  std::int16_t pad2294;
  std::uint32_t lineColorB;           // 2296: colour B, ARGB
  std::int16_t year;                  // 2300
  std::int16_t pad2302;
};

static_assert(sizeof(RoutePoint) == 2304);
MRV_AT(RoutePoint, stopObjectSizeByDistance, 2);
MRV_AT(RoutePoint, type, 4);
MRV_AT(RoutePoint, cornerPoint, 6);
MRV_AT(RoutePoint, stopFrames, 8);
MRV_AT(RoutePoint, oldCameraPointMark, 12);
MRV_AT(RoutePoint, lineKind, 14);
MRV_AT(RoutePoint, lineColor, 16);
MRV_AT(RoutePoint, dashKind, 20);
MRV_AT(RoutePoint, lineElementDistance, 24);
MRV_AT(RoutePoint, lineStyle, 26);
MRV_AT(RoutePoint, stopObjectKind, 28);
MRV_AT(RoutePoint, stopObject, 32);
MRV_AT(RoutePoint, reserved36, 36);
MRV_AT(RoutePoint, reserved40, 40);
MRV_AT(RoutePoint, stopObjectSize, 48);
MRV_AT(RoutePoint, reserved50, 50);
MRV_AT(RoutePoint, stopObjectFacesCamera, 52);
MRV_AT(RoutePoint, pointId, 56);
MRV_AT(RoutePoint, stopObjectRef, 60);
// Reaches into PoolObjectRef: with the reference at 60, its flags must lie 8 bytes in. This
// catches a change inside that type which leaves its total size, and thus the other asserts, as
// they were.
static_assert(offsetof(RoutePoint, stopObjectRef) + offsetof(PoolObjectRef, flags) == 68);
MRV_AT(RoutePoint, stopObjectDirection, 304);
MRV_AT(RoutePoint, stopObjectDistance, 312);
MRV_AT(RoutePoint, stopObjectAltitude, 320);
MRV_AT(RoutePoint, stopObjectRotation, 328);
MRV_AT(RoutePoint, stopObjectRadius, 352);
MRV_AT(RoutePoint, stopObjectFadeIn, 360);
MRV_AT(RoutePoint, stopObjectFadeInEffect, 362);
MRV_AT(RoutePoint, stopObjectStop, 364);
MRV_AT(RoutePoint, stopObjectFadeOut, 366);
MRV_AT(RoutePoint, stopObjectFadeOutEffect, 368);
MRV_AT(RoutePoint, stopObjectPicture, 370);
MRV_AT(RoutePoint, headObjectKind, 890);
MRV_AT(RoutePoint, headFacesCamera, 892);
MRV_AT(RoutePoint, headObject, 896);
MRV_AT(RoutePoint, headObjectRadius, 904);
MRV_AT(RoutePoint, headFollowsCourse, 912);
MRV_AT(RoutePoint, headObjectRef, 916);
MRV_AT(RoutePoint, headObjectPicture, 1156);
MRV_AT(RoutePoint, stopTextOn, 1676);
MRV_AT(RoutePoint, stopText, 1680);
MRV_AT(RoutePoint, stopTextLines, 1684);
MRV_AT(RoutePoint, stopTextDirection, 2096);
MRV_AT(RoutePoint, stopTextDistance, 2104);
MRV_AT(RoutePoint, stopTextAltitude, 2112);
MRV_AT(RoutePoint, stopTextRotation, 2120);
MRV_AT(RoutePoint, stopTextFontSlot, 2144);
MRV_AT(RoutePoint, stopTextAlignment, 2146);
MRV_AT(RoutePoint, stopTextFacesCamera, 2148);
MRV_AT(RoutePoint, stopTextFadeInEffect, 2150);
MRV_AT(RoutePoint, stopTextFadeOutEffect, 2152);
MRV_AT(RoutePoint, stopTextFadeIn, 2154);
MRV_AT(RoutePoint, stopTextStop, 2156);
MRV_AT(RoutePoint, stopTextFadeOut, 2158);
MRV_AT(RoutePoint, headFadeInFrames, 2160);
MRV_AT(RoutePoint, headFadeOutFrames, 2164);
MRV_AT(RoutePoint, headFadeInEffect, 2168);
MRV_AT(RoutePoint, headFadeOutEffect, 2170);
MRV_AT(RoutePoint, accelerationPercent, 2176);
MRV_AT(RoutePoint, brakingPercent, 2184);
MRV_AT(RoutePoint, travelFrames, 2188);
MRV_AT(RoutePoint, travelSet, 2192);
MRV_AT(RoutePoint, timeOfDay, 2194);
MRV_AT(RoutePoint, dayOfYear, 2196);
MRV_AT(RoutePoint, stopObjectRotationEffect, 2198);
MRV_AT(RoutePoint, stopTextRotationEffect, 2210);
MRV_AT(RoutePoint, headRotationEffect, 2222);
MRV_AT(RoutePoint, headMotionEffect, 2234);
MRV_AT(RoutePoint, stopObjectMotionEffect, 2254);
MRV_AT(RoutePoint, stopTextMotionEffect, 2274);
MRV_AT(RoutePoint, lineColorB, 2296);
MRV_AT(RoutePoint, year, 2300);

// ---------------------------------------------------------------- free items

struct ObjectRecord {
  std::int16_t kind;                  // 0 library object, 1 picture
  std::int16_t pad2;
  SceneHandle sceneObject;            // 4
  std::uint8_t reserved8[16];
  char16_t picture[PICTURE_PATH_UNITS];  // 24
  std::int16_t size;                  // 544
  std::int16_t isStatic;              // screen-fixed
  std::int16_t facesCamera;
  std::int16_t pad550;
  // Holds a RoutePoint::pointId. The empty value is -1, so a record that was merely zeroed is
  // bound to id 0 and not unbound.
  std::int32_t boundPointId;          // 552, -1 none
  PoolObjectRef libraryRef;           // 556
  std::int32_t pad796;
  double longitude;                   // 800
  double latitude;
  double altitude;
  double rotation[3];                 // 824
  std::int16_t sidePanelSetting;      // 848
  std::int16_t sizeByDistance;        // 850
  // Unsigned, so up to 65535 frames, which at 25 frames a second is close to 44 minutes. Reading
  // it through an int16_t would turn values above 32767 negative.
  std::uint16_t fadeInFrames;
  std::int16_t fadeInEffect;
  std::uint16_t stopFrames;
  std::uint16_t fadeOutFrames;
  std::int16_t fadeOutEffect;         // 860
  std::int16_t pad862;
  double modelRadius;                 // 864
  std::int16_t effects[16];           // 872
};
static_assert(sizeof(ObjectRecord) == 904);
MRV_AT(ObjectRecord, sceneObject, 4);
MRV_AT(ObjectRecord, picture, 24);
MRV_AT(ObjectRecord, size, 544);
MRV_AT(ObjectRecord, isStatic, 546);
MRV_AT(ObjectRecord, facesCamera, 548);
MRV_AT(ObjectRecord, boundPointId, 552);
MRV_AT(ObjectRecord, libraryRef, 556);
static_assert(offsetof(ObjectRecord, libraryRef) + offsetof(PoolObjectRef, flags) == 564);
MRV_AT(ObjectRecord, longitude, 800);
MRV_AT(ObjectRecord, latitude, 808);
MRV_AT(ObjectRecord, altitude, 816);
MRV_AT(ObjectRecord, rotation, 824);
MRV_AT(ObjectRecord, sidePanelSetting, 848);
MRV_AT(ObjectRecord, sizeByDistance, 850);
MRV_AT(ObjectRecord, fadeInFrames, 852);
MRV_AT(ObjectRecord, fadeInEffect, 854);
MRV_AT(ObjectRecord, stopFrames, 856);
MRV_AT(ObjectRecord, fadeOutFrames, 858);
MRV_AT(ObjectRecord, fadeOutEffect, 860);
MRV_AT(ObjectRecord, modelRadius, 864);
MRV_AT(ObjectRecord, effects, 872);

// Shares many field names with ObjectRecord but not their offsets or order; sidePanelSetting is
// even 32 bits wide here and 16 there. Copy between the two field by field.
struct TextRecord {
  SceneHandle sceneText;              // 0
  std::int32_t boundPointId;          // -1 none
  std::int16_t fontSlot;              // 8
  std::int16_t alignment;
  std::int16_t isStatic;
  std::int16_t facesCamera;
  double longitude;                   // 16
  double latitude;
  double altitude;
  double rotation[3];                 // 40
  char16_t lines[TEXT_LINE_COUNT][TEXT_LINE_UNITS];  // 64
  // The text lines end at 64 + 410 = 474, and the 32-bit field after them needs 476.
  std::int16_t pad474;
  std::int32_t sidePanelSetting;      // 476
  std::uint16_t fadeInFrames;         // 480
  std::int16_t fadeInEffect;
  std::uint16_t stopFrames;
  std::uint16_t fadeOutFrames;
  std::int16_t fadeOutEffect;         // 488
  std::int16_t effects[16];           // 490
  // The effects end at 490 + 32 = 522. Six bytes round the record up to 528, the next multiple of
  // 8, which the doubles require for an array of texts.
  std::uint8_t pad522[6];
};
static_assert(sizeof(TextRecord) == 528);
MRV_AT(TextRecord, boundPointId, 4);
MRV_AT(TextRecord, fontSlot, 8);
MRV_AT(TextRecord, alignment, 10);
MRV_AT(TextRecord, isStatic, 12);
MRV_AT(TextRecord, facesCamera, 14);
MRV_AT(TextRecord, longitude, 16);
MRV_AT(TextRecord, latitude, 24);
MRV_AT(TextRecord, altitude, 32);
MRV_AT(TextRecord, rotation, 40);
MRV_AT(TextRecord, lines, 64);
MRV_AT(TextRecord, sidePanelSetting, 476);
MRV_AT(TextRecord, fadeInFrames, 480);
MRV_AT(TextRecord, fadeInEffect, 482);
MRV_AT(TextRecord, stopFrames, 484);
MRV_AT(TextRecord, fadeOutFrames, 486);
MRV_AT(TextRecord, fadeOutEffect, 488);
MRV_AT(TextRecord, effects, 490);

// ---------------------------------------------------------------- preferences

constexpr int PREFERENCE_PATH_UNITS = 512;

// Settings of the user and not of one project. Each path takes 512 units, that is 511 characters
// and the terminator or 1024 bytes, which gives the steps from 24 to 1048, 2072 and so on. The
// widest field has 32 bits, so the record needs 4-byte alignment.
struct Preferences {
  std::int32_t dismissedMessages;     // boxes switched off by "Do not show again"
  std::int32_t reserved4;
  std::int32_t reserved8;
  std::int32_t videoFormat;           // 12
  // The bits combine: 0x5 is window mode with the preview on the left. Change one with a mask, so
  // that the others stay.
  std::int32_t viewFlags;             // 0x1 window, 0x2 dual monitor, 0x4 preview left, 0x8 minimised
  std::int32_t quickHelp;
  char16_t videoFolder[PREFERENCE_PATH_UNITS];     // 24
  char16_t projectPath[PREFERENCE_PATH_UNITS];     // 1048: last project file
  char16_t imageFolder[PREFERENCE_PATH_UNITS];     // 2072
  char16_t mapCacheFolder[PREFERENCE_PATH_UNITS];  // 3096
  char16_t mapFolder[PREFERENCE_PATH_UNITS];       // 4120
  char16_t fontStylePath[PREFERENCE_PATH_UNITS];   // 5144
  char16_t shellPath[PREFERENCE_PATH_UNITS];       // 6168: kept by the shell
  // 0x10000 is above any 16-bit coordinate and marks x and y as not set, so test for it before
  // using them as a position.
  std::int32_t windowRect[4];         // 7192: x, y (0x10000 = not set), width, height
  std::int32_t imageFormat;           // 7208
  std::int32_t imageFields;
  std::int32_t jpegQuality;
  std::int32_t language;              // 7220
  std::int16_t recorderFlag7224;
  std::int16_t deinterlace;
  std::int16_t deinterlaceThreshold;
  std::int16_t deinterlacePower;
  std::int16_t showSafeArea;          // 7232
  std::int16_t safeAreaSize;
  std::int16_t modalLayerFlag7236;
  std::int16_t outputStereo;
  std::int32_t outputEyeDistance;     // 7240
  std::int16_t gpsFormat;             // 7244
  std::int16_t wmvQuality;
  std::int16_t quickTimeCodec;
  std::int16_t quickTimeQuality;
  std::int16_t graphicsMode;          // 7252
  std::int16_t settingsKept7254;
  std::int16_t previewCalculation;
  std::int16_t previewCalculationMode;
  // Stands apart from the other paths, behind the 16-bit settings: 7260 + 1024 = 8284, where the
  // last field follows.
  char16_t lineStylePath[PREFERENCE_PATH_UNITS];   // 7260
  std::int32_t rotaryControlMode;     // 8284
};
static_assert(sizeof(Preferences) == 8288);
MRV_AT(Preferences, videoFormat, 12);
MRV_AT(Preferences, viewFlags, 16);
MRV_AT(Preferences, quickHelp, 20);
MRV_AT(Preferences, videoFolder, 24);
MRV_AT(Preferences, projectPath, 1048);
MRV_AT(Preferences, imageFolder, 2072);
MRV_AT(Preferences, mapCacheFolder, 3096);
MRV_AT(Preferences, mapFolder, 4120);
MRV_AT(Preferences, fontStylePath, 5144);
MRV_AT(Preferences, shellPath, 6168);
MRV_AT(Preferences, windowRect, 7192);
MRV_AT(Preferences, imageFormat, 7208);
MRV_AT(Preferences, imageFields, 7212);
MRV_AT(Preferences, jpegQuality, 7216);
MRV_AT(Preferences, language, 7220);
MRV_AT(Preferences, recorderFlag7224, 7224);
MRV_AT(Preferences, deinterlace, 7226);
MRV_AT(Preferences, deinterlaceThreshold, 7228);
MRV_AT(Preferences, deinterlacePower, 7230);
MRV_AT(Preferences, showSafeArea, 7232);
MRV_AT(Preferences, safeAreaSize, 7234);
MRV_AT(Preferences, modalLayerFlag7236, 7236);
MRV_AT(Preferences, outputStereo, 7238);
MRV_AT(Preferences, outputEyeDistance, 7240);
MRV_AT(Preferences, gpsFormat, 7244);
MRV_AT(Preferences, wmvQuality, 7246);
MRV_AT(Preferences, quickTimeCodec, 7248);
MRV_AT(Preferences, quickTimeQuality, 7250);
MRV_AT(Preferences, graphicsMode, 7252);
MRV_AT(Preferences, settingsKept7254, 7254);
MRV_AT(Preferences, previewCalculation, 7256);
MRV_AT(Preferences, previewCalculationMode, 7258);
MRV_AT(Preferences, lineStylePath, 7260);
MRV_AT(Preferences, rotaryControlMode, 8284);
#undef MRV_AT

// ---------------------------------------------------------------- thumbnails

constexpr int THUMBNAIL_WIDTH = 160;
// With the width of 160 this is a 16:9 picture.
constexpr int THUMBNAIL_HEIGHT = 90;
// Four bytes a pixel with no padding between rows: 160 * 90 * 4 = 57600, or 640 bytes a row. With
// one picture for each of 2500 camera points, the thumbnails can reach 144,000,000 bytes.
constexpr int THUMBNAIL_BYTES = THUMBNAIL_WIDTH * THUMBNAIL_HEIGHT * 4;
static_assert(THUMBNAIL_BYTES == 57600);

// Trivially copyable is what permits reading, writing and copying the records as raw bytes. A
// std::string or a user-written copy constructor in a record fails here. The other four must be
// trivial as well, which also rules out default member initialisers, so their memory has to be
// cleared or filled before use.
static_assert(std::is_trivially_copyable_v<ProjectHeader> && std::is_trivial_v<RoutePoint> &&
              std::is_trivial_v<ObjectRecord> && std::is_trivial_v<TextRecord> && std::is_trivial_v<Preferences>,
              "stored records are plain bytes");
