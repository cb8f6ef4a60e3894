/*
 * Holds a constant table that ties each selector id to a field accessor, an undo kind, a
 * same-value rule, a further step and a finish, and looks rows up by id. The accessors are
 * function pointers, so each call finds the record that is current at that moment and the table
 * itself stores no address that could go stale. A row with a case of its own leaves the common
 * steps aside, which is why some of these rows have no field. The initialisers are positional: a
 * row that sets a late member must fill the earlier ones with nullptr or 0, and members left off
 * at the end keep their defaults.
 */
#include "app/selector_rows.h"

#include <iterator>

#include "app/line_art_commands.h"
#include "app/selector_cases.h"
#include "app/selector_fields.h"
#include "engine/undo_kinds.h"

namespace {

using P = RoutePoint;
using O = ObjectRecord;
using T = TextRecord;
using H = ProjectHeader;
using F = FontSlot;

// Short names keep a table row on one line. F3 and F5 are the same finish, so rows 549 and 638 end
// alike, and changing one alias alone would separate them. FR renders at once without refreshing
// the side panel, as rows 500 and 374 ask for.
constexpr SelectorFinish F0 = FINISH_NONE, F1 = FINISH_PANEL_RENDER, F2 = FINISH_PANEL_MARK, F3 = FINISH_MARK,
                         F4 = FINISH_PANEL, F5 = FINISH_MARK, FR = FINISH_RENDER, FC = FINISH_CAMERA;
// The choice matters when the stored value is picked again. With NEVER, row 374 still records its
// step and recomputes the curves. With BEFORE, row 752 ends at once, so the camera points are not
// marked as changed. With AFTER, used by the two font rows 551 and 958, the undo step is recorded
// but the font is not applied again.
constexpr SameValueStop NEVER = STOP_NEVER, BEFORE = STOP_BEFORE_UNDO, AFTER = STOP_AFTER_UNDO;
// Has the type of the undoKind member, so it fits the braces without a narrowing conversion. Its
// value 0 is reserved to mean no step, so a real undo kind must not be 0.
constexpr std::int16_t NONE = NO_UNDO_STEP;

// Rows 363 and 364 name the same byte, routeLineFlags, and only these masks tell them apart. With
// the byte at 0x1, choosing 1 in row 364 gives 0x3; choosing 0 in row 363 then leaves 0x2. The
// masks must not overlap, and neither may be 0, because a bit of 0 means the row's value takes the
// whole field.
constexpr std::uint8_t LINE_PROGRESSION = 0x1, LINE_COURSE = 0x2;

}  // namespace

// id, field, undo kind, same-value stop, further step, finish, fade length, bit, own case
const SelectorRow selectorRows[] = {
    // ---- the toolbar's route selector
    /* 151 */ {151, nullptr, NONE, BEFORE, nullptr, F0, nullptr, 0, chooseRoute},
    // ---- stopover settings
    /* 500 */ {500, fieldOf<&P::travelSet>, NONE, NEVER, recomputeArrivalTimes, FR},
    /* 520 */ {520, fieldOf<&P::stopObjectKind>, UNDO_STOP_OBJECT_KIND, NEVER, dropStopObjectOfOtherKind, F2},
    /* 548 */ {548, fieldOf<&P::stopObjectFacesCamera>, UNDO_STOP_OBJECT_FACES_CAMERA, NEVER, faceStopObjectToCamera, F4},
    /* 549 */ {549, fieldOf<&P::stopObjectSizeByDistance>, UNDO_STOP_OBJECT_SIZE_BY_DISTANCE, NEVER, nullptr, F3},
    /* 800 */ {800, fieldOf<&P::stopObjectFadeInEffect>, UNDO_STOP_OBJECT_FADE_IN_EFFECT, NEVER, setFadeLength, F4, fieldOf<&P::stopObjectFadeIn>},
    /* 804 */ {804, fieldOf<&P::stopObjectFadeOutEffect>, UNDO_STOP_OBJECT_FADE_OUT_EFFECT, NEVER, setFadeLength, F4, fieldOf<&P::stopObjectFadeOut>},
    /* 550 */ {550, fieldOf<&P::stopTextOn>, UNDO_STOP_TEXT_SWITCHED, NEVER, nullptr, F2, nullptr, 0, switchStopoverText},
    /* 551 */ {551, fieldOf<&P::stopTextFontSlot>, UNDO_STOP_TEXT_FONT, AFTER, applyStopTextFont, F2},
    /* 553 */ {553, fieldOf<&P::stopTextAlignment>, UNDO_STOP_TEXT_ALIGNMENT, NEVER, nullptr, F2},
    /* 554 */ {554, fieldOf<&P::stopTextFadeInEffect>, UNDO_STOP_TEXT_FADE_IN_EFFECT, NEVER, setFadeLength, F4, fieldOf<&P::stopTextFadeIn>},
    /* 558 */ {558, fieldOf<&P::stopTextFadeOutEffect>, UNDO_STOP_TEXT_FADE_OUT_EFFECT, NEVER, setFadeLength, F4, fieldOf<&P::stopTextFadeOut>},
    /* 586 */ {586, fieldOf<&P::stopTextFacesCamera>, UNDO_STOP_TEXT_FACES_CAMERA, NEVER, faceStopTextToCamera, F4},
    // ---- line progression
    /* 363 */ {363, fieldOf<&H::routeLineFlags>, UNDO_ROUTE_LINE_DRAWN, NEVER, redrawOtherRouteLines, F1, nullptr, LINE_PROGRESSION},
    /* 364 */ {364, fieldOf<&H::routeLineFlags>, UNDO_ROUTE_REST_DRAWN, NEVER, nullptr, F1, nullptr, LINE_COURSE},
    /* 366 */ {366, fieldOf<&H::routeLineMode>, UNDO_ROUTE_LINE_MODE, NEVER, nullptr, F1},
    /* 373 */ {373, fieldOf<&H::routeRadiusByRange>, UNDO_ROUTE_RADIUS_BY_RANGE, NEVER, nullptr, F1},
    /* 374 */ {374, fieldOf<&H::routeCourseKind>, UNDO_ROUTE_COURSE_KIND, NEVER, recomputeRouteCurves, FR},
    // ---- head object
    /* 615 */ {615, fieldOf<&P::headObjectKind>, UNDO_HEAD_OBJECT_KIND, NEVER, dropHeadObjectOfOtherKind, F2},
    /* 638 */ {638, fieldOf<&P::headFollowsCourse>, UNDO_HEAD_FOLLOWS_COURSE, NEVER, nullptr, F5},
    /* 643 */ {643, fieldOf<&P::headFacesCamera>, UNDO_HEAD_FACES_CAMERA, NEVER, faceHeadObjectToCamera, F4},
    /* 644 */ {644, fieldOf<&P::headSizeByDistance>, UNDO_HEAD_SIZE_BY_DISTANCE, NEVER, nullptr, F3},
    /* 850 */ {850, fieldOf<&P::headFadeInEffect>, UNDO_HEAD_FADE_IN_EFFECT, NEVER, setHeadFadeLength, F4, fieldOf<&P::headFadeInFrames>},
    /* 854 */ {854, fieldOf<&P::headFadeOutEffect>, UNDO_HEAD_FADE_OUT_EFFECT, NEVER, setHeadFadeLength, F4, fieldOf<&P::headFadeOutFrames>},
    // ---- free objects
    /* 899 */ {899, fieldOf<&O::sizeByDistance>, UNDO_OBJECT_SIZE_BY_DISTANCE, NEVER, nullptr, F5},
    /* 900 */ {900, nullptr, NONE, NEVER, nullptr, F0, nullptr, 0, chooseFreeObject},
    /* 932 */ {932, fieldOf<&O::fadeInEffect>, UNDO_OBJECT_FADE_IN_EFFECT, NEVER, setFadeLength, F4, fieldOf<&O::fadeInFrames>},
    /* 936 */ {936, fieldOf<&O::fadeOutEffect>, UNDO_OBJECT_FADE_OUT_EFFECT, NEVER, setFadeLength, F4, fieldOf<&O::fadeOutFrames>},
    /* 944 */ {944, fieldOf<&H::sidePanelState3516>, NONE, NEVER, nullptr, F0},  // the new object's kind
    /* 945 */ {945, fieldOf<&O::facesCamera>, UNDO_OBJECT_FACES_CAMERA, NEVER, faceObjectToCamera, F4},
    // ---- free texts and the text design
    /* 947 */ {947, fieldOf<&T::facesCamera>, UNDO_TEXT_FACES_CAMERA, NEVER, faceTextToCamera, F4},
    /* 948 */ {948, fieldOf<&T::fadeInEffect>, UNDO_TEXT_FADES, NEVER, setFadeLength, F4, fieldOf<&T::fadeInFrames>},
    /* 949 */ {949, fieldOf<&T::fadeOutEffect>, UNDO_TEXT_FADES, NEVER, setFadeLength, F4, fieldOf<&T::fadeOutFrames>},
    /* 952 */ {952, nullptr, NONE, NEVER, nullptr, F0, nullptr, 0, chooseFreeText},
    /* 958 */ {958, fieldOf<&T::fontSlot>, UNDO_TEXT_FONT, AFTER, applyFreeTextFont, F2},
    /* 960 */ {960, fieldOf<&T::alignment>, UNDO_TEXT_ALIGNMENT, NEVER, nullptr, F2},
    /* 702 */ {702, fieldOf<&F::outlineOn>, UNDO_FONT_OUTLINE, NEVER, nullptr, F2},
    /* 715 */ {715, fieldOf<&H::currentFontSlot>, NONE, NEVER, nullptr, F4},
    /* 721 */ {721, fieldOf<&F::sizeByDistance>, NONE, NEVER, nullptr, F2},
    // ---- camera
    /* 750 */ {750, nullptr, NONE, BEFORE, nullptr, FC, nullptr, 0, chooseCameraMode},
    /* 751 */ {751, fieldOf<&H::autoCameraAllPoints>, NONE, BEFORE, markCameraPointsChanged, FC},
    /* 752 */ {752, fieldOf<&H::autoCameraPreset>, NONE, BEFORE, markCameraPointsChanged, FC},
    /* 756 */ {756, fieldOf<&H::stereoMode>, NONE, NEVER, nullptr, F4},
    // ---- optical effects
    /* 658 */ {658, fieldOf<&H::lightingOn>, UNDO_LIGHTING, NEVER, nullptr, F2},
    /* 659 */ {659, fieldOf<&H::sunTimeGmt>, UNDO_SUN_TIME_BASIS, BEFORE, showSunTimeZone, F0},
    /* 660 */ {660, fieldOf<&H::sunDateFixed>, NONE, BEFORE, showSunPosition, F0},
    /* 667 */ {667, fieldOf<&H::dynamicShadows>, UNDO_DYNAMIC_SHADOWS, NEVER, nullptr, F2},
    /* 672 */ {672, fieldOf<&H::staticShadows>, UNDO_STATIC_SHADOWS, NEVER, nullptr, F2},
    /* 668 */ {668, fieldOf<&H::particlesOn>, UNDO_PARTICLES, NEVER, nullptr, F2},
    /* 695 */ {695, fieldOf<&H::lensFlaresOn>, UNDO_LENS_FLARES, NEVER, nullptr, F2},
    /* 696 */ {696, fieldOf<&H::sunReflection>, UNDO_SUN_REFLECTION, BEFORE, rebuildWaterSurface, F2},
    /* 697 */ {697, fieldOf<&H::objectGloss>, UNDO_OBJECT_GLOSS, NEVER, nullptr, F2},
    /* 698 */ {698, fieldOf<&H::textGloss>, UNDO_TEXT_GLOSS, NEVER, nullptr, F2},
    /* 682 */ {682, fieldOf<&H::compassRoseOn>, UNDO_COMPASS_ROSE, NEVER, nullptr, F2},
    /* 860 */ {860, fieldOf<&H::navigationGlobeOn>, UNDO_NAVIGATION_GLOBE, NEVER, dropChangedNavigationGlobe, F2},
    /* 861 */ {861, fieldOf<&H::navigationGlobeMarker>, UNDO_NAVIGATION_GLOBE_MARKER, NEVER, dropChangedNavigationGlobe, F2},
    // ---- stopover line
    /* 2500 */ {2500, fieldOf<&P::lineKind>, UNDO_POINT_LINE_KIND, NEVER, nullptr, F1},
    /* 2501 */ {2501, fieldOf<&P::lineStyle>, UNDO_POINT_LINE_STYLE, NEVER, nullptr, F1},
    /* 2504 */ {2504, fieldOf<&P::dashKind>, UNDO_POINT_DASH_KIND, NEVER, nullptr, F1},
    // ---- line art: no undo history
    /* 2600 */ {2600, fieldOf<&H::currentLineStyleRoute>, NONE, NEVER, nullptr, F4},
    /* 2603 */ {2603, lineSetupField, NONE, NEVER, rebuildSelectedLineStyle, F1},
    /* 2606 */ {2606, bodyShapeField, NONE, NEVER, rebuildSelectedLineStyle, F1},
    /* 2607 */ {2607, objectModelField, NONE, NEVER, rebuildSelectedLineStyle, F1},
    /* 2608 */ {2608, editedTextureField, NONE, NEVER, rebuildSelectedLineStyle, F1},
    /* 2609 */ {2609, editedShininessField, NONE, NEVER, rebuildSelectedLineStyle, F1},
};
// The header declares the array with this count, so adding a row means raising SELECTOR_ROW_COUNT
// too.
static_assert(std::size(selectorRows) == SELECTOR_ROW_COUNT, "a row a selector");

// The result points into the constant table: the caller does not own it, and it stays valid for
// the whole run.
const SelectorRow* findSelectorRow(int id) {
  // The rows are grouped by subject, not sorted (668 comes after 672, 702 after 960), so a binary
  // search would miss some. The first match wins, so a second row with the same id would never be
  // reached. The loop variable must stay a reference, since the address of a copy would dangle
  // after the return.
  for (const SelectorRow& row : selectorRows)
    if (row.id == id) return &row;
  // An id without a row, such as 501, ends here after all 65 rows are compared, so callers must
  // check for null before using the result.
  return nullptr;
}
