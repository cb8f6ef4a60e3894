// The Texts mode's pages of the project's fonts and of the current point's
// text: the font slot's colours, border and size, and the stopover text
// with its Position, View, Fade and Effects sub-pages.
#include <cstdint>

#include "app/page_state.h"
#include "engine/document.h"
#include "engine/scene_handles.h"
#include "gui/gui_panel.h"
#include "gui/skin.h"
#include "panels/control_groups.h"
#include "panels/item_subpages.h"
#include "panels/page_idioms.h"
#include "panels/side_panel_pages.h"

namespace panels {

namespace {

constexpr int FONT_COLOR_SWATCH = 701, BORDER_COLOR_SWATCH = 703;
// Swatch flags: the font colour is shown opaque, the border colour over
// the checkerboard that shows its transparency.
constexpr int OPAQUE_SWATCH = 0, CHECKERED_SWATCH = 1;

void stopoverTextPosition(const RoutePoint& p, bool on) {
  caption(1562, 286);
  caption(1563, 285);
  caption(1564, 274);
  showStopoverTextPositionControls(1);
  enableRange(565, 573, on);
  knobValue(565, knobPositionOf(565, p.stopTextDirection));
  knobValue(568, knobPositionOf(568, p.stopTextDistance));
  knobValue(571, knobPositionOf(571, p.stopTextAltitude));
  intLabel(1568, TEXT_DEGREE_FORMAT, truncated(p.stopTextDirection));
  realLabel(1569, TEXT_REAL_PERCENT_FORMAT, p.stopTextDistance / 100.0);
  realLabel(1570, TEXT_REAL_PERCENT_FORMAT, p.stopTextAltitude / 100.0);
}

void stopoverTextView(const RoutePoint& p, bool on) {
  caption(1574, 183);
  caption(1565, 287);
  caption(1566, 288);
  caption(1567, 289);
  showStopoverTextViewControls(1);
  enable({586}, on);
  enableRange(574, 582, on);
  choiceValue(586, p.stopTextFacesCamera);
  for (int axis = 0; axis < 3; ++axis) {
    knobValue(574 + 3 * axis, knobPositionOf(574 + 3 * axis, p.stopTextRotation[axis]));
    intLabel(1571 + axis, TEXT_DEGREE_FORMAT, truncated(p.stopTextRotation[axis]));
  }
}

const FadeControls stopoverTextFade = {554,  558,  555,  559,  562,  1554, 1555, 1559,
                                       1560, 1557, 1556, 1561, 1558, showStopoverTextFadeControls};

}  // namespace

void drawTextSettingsPage() {
  const int slot = projectHeader.currentFontSlot;
  const FontSlot* s = slot >= 0 && slot < FONT_SLOT_COUNT ? &projectHeader.fontSlots[slot] : nullptr;

  groupFrame(61, 80);
  groupFrame(145, 136);
  groupFrame(285, 80);
  groupHeading(236, 68);
  groupHeading(239, 152);
  groupHeading(244, 292);
  // The border colour is usable only with the border on.
  enable({BORDER_COLOR_SWATCH}, s && s->outlineOn != 0);
  paintColorSwatch(FONT_COLOR_SWATCH, mainPanel, s ? s->textColor : 0, OPAQUE_SWATCH);
  paintColorSwatch(BORDER_COLOR_SWATCH, mainPanel, s ? s->outlineColor : 0, CHECKERED_SWATCH);
  caption(1715, 237);
  caption(1718, 242);
  caption(1700, 240);
  caption(1721, 256);
  caption(1701, 243);
  caption(1702, 245);
  caption(1703, 247);
  showTextDesignControls(1);
  knobValue(718, s ? s->size : 0);
  choiceValue(715, slot);
  choiceValue(721, s ? s->sizeByDistance : 0);
  choiceValue(702, s ? s->outlineOn : 0);
  intLabel(1719, TEXT_PERCENT_FORMAT, s ? s->size : 0);
}

void drawStopoverTextPage() {
  RoutePoint* point = currentPagePoint();
  if (drawPointInfoBox(point)) return;
  RoutePoint& p = *point;
  const bool sceneText = sceneObjectOf(p.stopText) != nullptr;
  const bool live = p.stopTextOn == 1 && sceneText;

  groupFrame(61, 136);
  groupFrame(201, 164);
  groupHeading(193, 68);
  caption(1550, 195);
  caption(1551, 237);
  caption(1552, 197);
  showStopoverTextControls(1);
  enable({552, 551, 553}, live);
  // A point whose text is gone cannot show it.
  if (!sceneText) p.stopTextOn = 0;
  choiceValue(550, p.stopTextOn);
  choiceValue(551, p.stopTextFontSlot);
  choiceValue(553, p.stopTextAlignment);
  checkTabOf({583, 584, 585, 587}, stopoverTextSubPage());

  const bool on = p.stopTextOn != 0;
  switch (stopoverTextSubPage()) {
    case 0: stopoverTextPosition(p, on); break;
    case 1: stopoverTextView(p, on); break;
    case 2: {
      // A fade that is off shows the time of 0 while its knob keeps the
      // stored time; with the text off all three times read 0.
      const FadeTimes times = {p.stopTextFadeInEffect, p.stopTextFadeOutEffect, p.stopTextFadeIn, p.stopTextFadeOut,
                               p.stopTextStop};
      drawFadeSubPage(stopoverTextFade, times, on, true);
      break;
    }
    case 3:
      drawPointEffectsSubPage(EFFECT_MEMBER_STOPOVER_TEXT, p.stopTextRotationEffect, p.stopTextMotionEffect,
                              live ? 1 : 0);
      break;
    default: break;
  }
}

}  // namespace panels
