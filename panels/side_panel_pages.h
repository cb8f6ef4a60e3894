#pragma once
// The bodies of the side panel's pages, drawn by refreshSidePanel after the
// page's tab bar. Each reads the project, shows, fills, captions and
// enables its controls, and may end early (info boxes, values outside their
// range).
#include "engine/project_records.h"

namespace panels {

// Route mode.
void drawStopoverPage();
void drawLineArtPage();
void drawLineProgressionPage();
// Objects mode.
void drawHeadObjectPage();
void drawStopoverObjectPage();
void drawFreeObjectsPage();
// The object list's pictures and value table freed, the list left with one
// entry and no table (until the page builds it again).
void releaseObjectList();

// Texts mode.
void drawStopoverTextPage();
void drawFreeTextsPage();
void drawTextSettingsPage();
// The text list's pictures and value table freed, as releaseObjectList.
void releaseTextList();
// Camera mode: the current camera point's settings, the global settings.
void drawCameraPointPage();
void drawCameraGlobalPage();
// Optical FX mode.
void drawGlobalSizePage();
void drawLightAndShadowPage();
void drawOrientationGuidePage();
void drawParticleAndFlarePage();
// Tools mode.
void drawInvertRoutePage();
void drawCopyRoutePage();

// The current point of the current route, or null (no route or no point at
// the index); its index and the route's point count through the pointers.
RoutePoint* currentPagePoint(int* index = nullptr, int* count = nullptr);
// The info box of a missing current point (button 398) or of a supporting
// point (399); false when the point is a stopover point and the page goes
// on.
bool drawPointInfoBox(const RoutePoint* point);

// The effects sub-page of an item page (the text pages' too).
enum EffectMember {
  EFFECT_MEMBER_FREE_OBJECT,
  EFFECT_MEMBER_STOPOVER_OBJECT,
  EFFECT_MEMBER_HEAD_OBJECT,
  EFFECT_MEMBER_FREE_TEXT,
  EFFECT_MEMBER_STOPOVER_TEXT,
  EFFECT_MEMBER_COUNT
};
// fields: the 16 effect fields (null: every value 0); enabled: the
// member's enabling rule, or -1 where the page leaves the states alone.
void drawEffectsSubPage(EffectMember member, const std::int16_t* const fields[16], int enabled);
// A route point's item: its six rotation fields, then its ten motion
// fields.
void drawPointEffectsSubPage(EffectMember member, const std::int16_t rotation[6], const std::int16_t motion[10],
                             int enabled);
// A free item's 16 consecutive fields, enabled with an item (null: none,
// every value 0).
void drawItemEffectsSubPage(EffectMember member, const std::int16_t effects[16]);

}  // namespace panels
