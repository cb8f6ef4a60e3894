// The Optical FX page: the project's global object sizes, its light and
// shadows, the compass rose and orientation guide overlays, and particles,
// lens flare and sun reflections.
#include "engine/document.h"
#include "gui/gui_panel.h"
#include "gui/skin.h"
#include "panels/control_groups.h"
#include "panels/page_idioms.h"
#include "panels/side_panel_pages.h"

namespace panels {

namespace {
constexpr int OPAQUE_SWATCH = 0;  // the colour alone, no checkerboard behind it
}  // namespace

// Each size goes unchanged to a knob and to its label. Knob ids go up by three and label ids by
// two, with the captions on the even numbers between the labels.
void drawGlobalSizePage() {
  const ProjectHeader& h = projectHeader;
  // The frame heights on these pages fit 24 pixels plus 28 a row: three sizes need 24 + 3 * 28 =
  // 108. A new row has to make its frame taller and move the frames below it down.
  groupFrame(61, 108);
  groupHeading(232, 68);
  showGlobalSizeControls(1);
  caption(1250, 233);
  caption(1252, 234);
  caption(1254, 235);
  knobValue(250, h.objectSizePercent);
  knobValue(253, h.imageSizePercent);
  knobValue(256, h.textSizePercent);
  intLabel(1251, TEXT_PERCENT_FORMAT, h.objectSizePercent);
  intLabel(1253, TEXT_PERCENT_FORMAT, h.imageSizePercent);
  intLabel(1255, TEXT_PERCENT_FORMAT, h.textSizePercent);
}

// Three groups share the page: the light, the dynamic shadows and the static shadows. The light
// switch decides whether the colour buttons are enabled; the shadow knobs keep their state when a
// shadow is switched off.
void drawLightAndShadowPage() {
  ProjectHeader& h = projectHeader;
  groupFrame(61, 108);
  groupFrame(173, 80);
  groupFrame(257, 136);
  groupHeading(290, 68);
  groupHeading(296, 180);
  groupHeading(319, 264);
  // Painted from the stored colours at each drawing of the page, so a changed colour shows up with
  // the next one.
  paintColorSwatch(665, mainPanel, h.sunDiffuseColor, OPAQUE_SWATCH);
  paintColorSwatch(666, mainPanel, h.sunAmbientColor, OPAQUE_SWATCH);
  caption(1660, 291);
  caption(1664, 295);
  caption(1665, 313);
  caption(1666, 297);
  caption(1668, 318);
  caption(1670, 320);
  // Uses the same text as 1668, since both shadow groups have an intensity; a new wording of text
  // 318 changes both captions.
  caption(1675, 318);
  caption(1671, 321);
  caption(1673, 322);
  showLightAndShadowControls(1);
  // Each switch is passed with the default of the same field, so the two member names in a call
  // have to match.
  storedChoice(667, h.dynamicShadows, headerDefaults().dynamicShadows);
  storedChoice(672, h.staticShadows, headerDefaults().staticShadows);
  knobValue(669, h.dynamicShadowIntensity);
  // The static intensity has an id outside the run of its group: knob 679 goes with label 1676,
  // while the dynamic one pairs 669 with 1669.
  knobValue(679, h.staticShadowIntensity);
  knobValue(673, h.staticShadowDistance);
  knobValue(676, h.staticShadowAngle);
  storedChoice(658, h.lightingOn, headerDefaults().lightingOn);
  // The colours show on the buttons while the light is off too, dimmed.
  enable({665, 666}, h.lightingOn != 0);
  intLabel(1669, TEXT_PERCENT_FORMAT, h.dynamicShadowIntensity);
  intLabel(1676, TEXT_PERCENT_FORMAT, h.staticShadowIntensity);
  intLabel(1672, TEXT_PERCENT_FORMAT, h.staticShadowDistance);
  intLabel(1674, TEXT_DEGREE_FORMAT, h.staticShadowAngle);
}

// Two groups of equal height: the compass rose with one switch and four knobs, the navigation
// globe with two switches and three knobs. Both have five rows, hence 24 + 5 * 28 = 164.
void drawOrientationGuidePage() {
  ProjectHeader& h = projectHeader;
  groupFrame(61, 164);
  groupFrame(229, 164);
  groupHeading(323, 68);
  groupHeading(329, 236);
  caption(1678, 324);
  caption(1679, 325);
  caption(1681, 326);
  caption(1683, 327);
  caption(1685, 328);
  caption(1860, 330);
  caption(1861, 332);
  // The globe's three knob captions reuse texts 325 to 327 of the compass rose, which has 328 as a
  // fourth.
  caption(1863, 325);
  caption(1866, 326);
  caption(1869, 327);
  showOrientationGuideControls(1);
  storedChoice(682, h.compassRoseOn, headerDefaults().compassRoseOn);
  storedChoice(860, h.navigationGlobeOn, headerDefaults().navigationGlobeOn);
  storedChoice(861, h.navigationGlobeMarker, headerDefaults().navigationGlobeMarker);
  struct Knob {
    int id, label, value;
  };
  // Spelled out rather than computed, because the labels are spaced unevenly: 1680 to 1686 go up
  // by two, 1864 to 1870 by three. The values are copies taken here, so both loops show the same
  // numbers.
  const Knob knobs[] = {
      {683, 1680, h.compassRose[0]},     {686, 1682, h.compassRose[1]},     {689, 1684, h.compassRose[2]},
      {692, 1686, h.compassRose[3]},     {862, 1864, h.navigationGlobe[0]}, {865, 1867, h.navigationGlobe[1]},
      {868, 1870, h.navigationGlobe[2]},
  };
  for (const Knob& k : knobs) knobValue(k.id, k.value);
  for (const Knob& k : knobs) intLabel(k.label, TEXT_PERCENT_FORMAT, k.value);
}

// Five independent switches without knobs or value labels, so nothing is enabled or disabled here.
void drawParticleAndFlarePage() {
  ProjectHeader& h = projectHeader;
  groupFrame(61, 52);
  groupFrame(117, 52);
  // Holds three of the five rows, 24 + 3 * 28 = 108, where the two frames above have one each, 24
  // + 28 = 52.
  groupFrame(173, 108);
  groupHeading(300, 68);
  groupHeading(302, 124);
  groupHeading(304, 180);
  caption(1667, 301);
  caption(1687, 303);
  caption(1688, 305);
  caption(1689, 306);
  caption(1690, 307);
  showParticleAndFlareControls(1);
  storedChoice(668, h.particlesOn, headerDefaults().particlesOn);
  storedChoice(695, h.lensFlaresOn, headerDefaults().lensFlaresOn);
  storedChoice(696, h.sunReflection, headerDefaults().sunReflection);
  storedChoice(697, h.objectGloss, headerDefaults().objectGloss);
  storedChoice(698, h.textGloss, headerDefaults().textGloss);
}

}  // namespace panels
