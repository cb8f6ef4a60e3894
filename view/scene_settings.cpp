/*
 * Turns a project's stored settings into calls on the view. Small pure functions work out fades,
 * tints, radii and colours, and applySceneSettings feeds them and hands the results to the host.
 * The viewing range, read once from the host, drives the route radius, the sky tint and the layer
 * opacities, so these are right only for that range and must be applied again when it changes.
 */
#include "view/scene_settings.h"

#include <cmath>

#include "view/map_layers.h"

namespace MRV {

namespace {

constexpr double kTintFullBelow = 400000.0;  // metres
constexpr double kTintGoneFrom = 500000.0;
constexpr double kTintStrength = 0.5;
constexpr double kRadiusAtRangeUnit = 20000.0;
constexpr double kRangeUnit = 6250000.0;

}  // namespace

// The limit grows with the square of the distance from 4645, where it is lowest at 500. A value of
// 4545 gives 100 * 100 + 500 = 10500, and so does 4745.
double fadeLimitHeight(std::uint16_t value) {
  const double d = 4645.0 - double(value);
  return d * d + 500.0;
}

// Mode 0 is always opaque, mode 1 fades out with growing range and any other mode fades in. With
// limits 10500 and 40500, a range of 18000 shows 0.25, or 0.75 in mode 1. Equal or swapped limits
// give a hard step at the first one, and the division is never reached.
float fadedLayerOpacity(int mode, std::uint16_t firstValue, std::uint16_t secondValue, double range) {
  if (mode == 0) return 1.0f;
  const double low = fadeLimitHeight(firstValue);
  const double high = fadeLimitHeight(secondValue);
  double visibleUp;  // share of the layer shown as it fades in upwards
  if (range < low)
    visibleUp = 0.0;
  else if (range >= high)
    visibleUp = 1.0;
  else
    visibleUp = (range - low) / (high - low);
  return float(mode == 1 ? 1.0 - visibleUp : visibleUp);
}

// Two ramps multiplied: range 450000 gives 0.25, and a facing of 0.5 halves that to 0.125. The
// sign of the facing does not matter.
double skyTintAt(double range, double sunFacing) {
  double d;
  if (range < kTintFullBelow)
    d = kTintStrength;
  else if (range >= kTintGoneFrom)
    d = 0.0;
  else
    d = kTintStrength - (range - kTintFullBelow) * kTintStrength / (kTintGoneFrom - kTintFullBelow);
  const double c = std::fabs(sunFacing);
  if (c >= 0.7) return 0.0;
  if (c >= 0.3) return (1.0 - (c - 0.3) / 0.4) * d;
  return d;
}

// Proportional to the range when it follows it: 3125000 gives 10000.
double routeLineRadius(bool followsRange, double range) {
  return followsRange ? range * kRadiusAtRangeUnit / kRangeUnit : kRadiusAtRangeUnit;
}

// The top byte is ignored and alpha is 1; 0xff8000 becomes 1, 0.502, 0.
osg::Vec4 rgbColour(std::uint32_t colour) {
  return osg::Vec4(float((colour >> 16) & 0xff) / 255.0f, float((colour >> 8) & 0xff) / 255.0f,
                   float(colour & 0xff) / 255.0f, 1.0f);
}

osg::Vec4 argbColour(std::uint32_t colour) {
  osg::Vec4 c = rgbColour(colour);
  c.a() = float((colour >> 24) & 0xff) / 255.0f;
  return c;
}

void applySceneSettings(const ProjectHeader& project, int viewportWidth, Itinerary* const* routes, int routeCount,
                        SceneSettingsHost& host) {
  host.applyStereoSettings();

  // If the host leaves these untouched, range stays 0, which lies below every fade limit.
  double latitude = 0, longitude = 0, range = 0, heading = 0, pitch = 0, roll = 0;
  host.getViewpoint(&latitude, &longitude, &range, &heading, &pitch, &roll);

  const bool shadows = project.dynamicShadows != 0;
  const double radius = routeLineRadius(project.routeRadiusByRange != 0, range);
  for (int i = 0; routes && i < routeCount; ++i) {
    Itinerary* route = routes[i];
    if (!route) continue;
    route->radiusDriver = range;
    route->setCastsShadow(shadows);
    route->setReceivesShadow(shadows);
    route->setLineRadius(radius);
    // The drawn radius is the line radius itself.
    const double blend[5] = {0, 1, 1, 1, 0};
    for (int k = 0; k < 5; ++k) route->radiusBlend[k] = blend[k];
  }

  host.setLightColors(rgbColour(project.sunAmbientColor), rgbColour(project.sunDiffuseColor));

  // The starting value of 1 means no tint if the host sets nothing.
  double facing = 1.0;
  host.computeSunFacing(&facing);
  host.setClearColor(osg::Vec4(0.0f, 0.0f, float(skyTintAt(range, facing)), 0.0f));

  host.setShadowAmbient(float(project.dynamicShadowIntensity) / 100.0f);
  host.setOverlayAlpha(float(project.staticShadowIntensity) / 100.0f);
  // The distance scales with the viewport: 30 at 1920 pixels wide becomes 20.
  host.setStaticShadow(double(project.staticShadowAngle),
                       double(project.staticShadowDistance) * double(viewportWidth) / 2880.0);

  host.setLighting(project.lightingOn != 0);
  host.setSkyNodeMasks(64, 1);
  host.setFlaresEnabled(project.lensFlaresOn != 0);

  // Either filter may be absent, so both are tested. An offset of -1 cancels a channel's full
  // range, and the tint's offset is the background colour itself.
  if (project.mapMode == 1 && singleColorClearFilter && singleColorTintFilter) {
    singleColorClearFilter->setRGBOffset(osg::Vec3f(-1.0f, -1.0f, -1.0f));
    const osg::Vec4 c = rgbColour(project.mapBackgroundColor);
    singleColorTintFilter->setRGBOffset(osg::Vec3f(c.r(), c.g(), c.b()));
  }

  const osg::Vec4 boundaries = argbColour(project.boundariesColor);
  host.setBoundariesColor(boundaries.r(), boundaries.g(), boundaries.b(), boundaries.a());
  const osg::Vec4 names = argbColour(project.cityNamesColor);
  host.setCityNamesColor(names.r(), names.g(), names.b(), names.a());

  // Each slot is a column: row 0 the layer, row 1 the fade mode, rows 2 and 3 the values for the
  // two limits. A layer of -1 marks an empty slot.
  for (int slot = 0; slot < kFadingLayerSlots; ++slot) {
    const int layer = project.overlayVisibility[0][slot];
    if (layer == -1) {
      host.setImageLayerOpacity(-1, 0.0f);
      continue;
    }
    host.setImageLayerOpacity(layer, fadedLayerOpacity(project.overlayVisibility[1][slot],
                                                       std::uint16_t(project.overlayVisibility[2][slot]),
                                                       std::uint16_t(project.overlayVisibility[3][slot]), range));
  }
}

}  // namespace MRV
