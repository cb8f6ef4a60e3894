/*
 * Turns the line style entries of a project into route style descriptions and keeps the
 * implementations made from them in tables. Bodies and objects share applyLook for textures,
 * material and sizes, and then add their own shape, rotation and owner number. buildRouteStyle
 * empties both table entries of a line style before it asks for new implementations, so a change
 * between body and objects leaves nothing of the old kind.
 */
#include "view/route_style_setup.h"

#include <cstdint>

#include "platform/paths.h"

namespace MRV {

// Static storage starts these tables at null, which release relies on at the first build.
RouteStyleImplementation* routeLineStyles[kLineStyleCount];
RouteStyleImplementation* routeSecondObjectStyles[kLineStyleCount];
RouteStyleImplementation* routePreviewStyle = nullptr;

namespace {

void setGrey(float* rgb, float value) { rgb[0] = rgb[1] = rgb[2] = value; }

// Textures and material shared by bodies and objects.
void applyLook(const LineStyleEntry& entry, RouteStyle& style) {
  // The list keeps three entries even without a texture, so a texture's place in it is fixed.
  style.textures.assign(3, std::string());
  // A number beyond the table (a damaged file) counts as no texture.
  if (const char* name = lineTextureName(entry.texture)) {
    const std::string base = std::string("textures/") + name;
    style.textures = {base + "_d.png", base + "_s.png", base + "_n.png"};
  }
  struct Preset {
    float diffuse, ambient, specular, shininess;
  };
  static const Preset presets[] = {{0.8f, 0.4f, 0.0f, 0.0f}, {0.8f, 0.4f, 1.0f, 64.0f}, {1.0f, 0.3f, 2.0f, 64.0f}};
  // Any other number leaves the material values that RouteStyle starts with.
  if (entry.material >= 0 && entry.material < 3) {
    const Preset& p = presets[entry.material];
    setGrey(style.diffuse, p.diffuse);
    setGrey(style.ambient, p.ambient);
    setGrey(style.specular, p.specular);
    style.shininess = p.shininess;
  }
  // The sizes are kept as 16 unsigned bits (up to 40,000).
  style.heightScale = float(std::uint16_t(entry.height)) / 100.0f;
  // Sizes are in hundredths, so 150 gives 1.5. The unsigned cast matters above 32,767: 40,000 is
  // held as -25,536 and would otherwise give -255.36 instead of 400.
  style.widthScale = float(std::uint16_t(entry.width)) / 100.0f;
  style.alpha = 1.0f;
  style.rotationX = 0;
  style.lineHeight = 0;
  style.vertexShaders.clear();
  style.geometryShaders.clear();
  style.fragmentShaders.clear();
}

// Takes the table entry by reference so that it can be nulled, which keeps a later build from
// releasing it twice.
void release(RouteStyleImplementation*& entry) {
  if (entry) releaseStyleImplementation(entry);
  entry = nullptr;
}

}  // namespace

RouteStyle lineBodyStyle(const LineStyleEntry& entry, int lineStyle) {
  RouteStyle style;
  applyLook(entry, style);
  struct Profile {
    std::uint32_t segments;
    bool flat;
    float rotationY;
  };
  static const Profile profiles[] = {{1, true, 0.0f}, {3, true, 90.0f}, {4, true, -45.0f}, {6, true, 0.0f},
                                     {14, false, 0.0f}};
  // A profile outside the table gets the values of profile 0.
  const Profile p = entry.profile >= 0 && entry.profile < 5 ? profiles[entry.profile] : Profile{1, true, 0.0f};
  style.segments = p.segments;
  style.flat = p.flat;
  style.rotationY = p.rotationY;
  style.rotationZ = 0;
  style.ownerId = float(lineStyle + 1);
  return style;
}

bool lineObjectStyle(const LineStyleEntry& entry, int lineStyle, int part, RouteStyle* style) {
  const char* name = lineObjectName(entry.profile);
  // Returns before *style is touched, so the caller's style stays as it was.
  if (!name) return false;
  RouteStyle s;
  applyLook(entry, s);
  s.modelFile = joinPath(styleDataFolder(), std::string("itinerary/objects/") + name + "/" + name + ".clw");
  s.segments = 0;
  s.rotationY = 0;
  s.rotationZ = 180;
  // Object 1 takes the number a body of the same line style would have, 1 to 10; object 2 takes 11
  // to 20.
  s.ownerId = float(lineStyle + (part == 1 ? 1 : 11));
  *style = s;
  return true;
}

RouteStyle previewLineStyle() {
  RouteStyle style;
  style.textures.assign(3, std::string());
  style.vertexShaders.clear();
  style.geometryShaders.clear();
  style.fragmentShaders.clear();
  setGrey(style.diffuse, 1.0f);
  setGrey(style.ambient, 1.0f);
  setGrey(style.specular, 0.0f);
  setGrey(style.emission, 0.0f);
  style.shininess = 0;
  style.alpha = 1;
  style.segments = 1;
  style.flat = true;
  style.heightScale = style.widthScale = 1;
  style.rotationX = style.rotationY = style.rotationZ = 0;
  style.lineHeight = 0;
  return style;
}

void buildRouteStyle(const ProjectHeader& project, int lineStyle) {
  if (lineStyle < 0 || lineStyle >= kLineStyleCount) return;
  // Both entries go, whatever the new kind is, because the old kind is not recorded.
  release(routeSecondObjectStyles[lineStyle]);
  release(routeLineStyles[lineStyle]);
  if (project.routeLineKind[lineStyle] == 0) {
    routeLineStyles[lineStyle] = getStyleImplementation(lineBodyStyle(project.lineBodyStyles[lineStyle], lineStyle));
    return;
  }
  RouteStyle style;
  // The two objects are independent: one without a name leaves its entry null and the other is
  // still built.
  if (lineObjectStyle(project.lineObject1Styles[lineStyle], lineStyle, 1, &style))
    routeLineStyles[lineStyle] = getStyleImplementation(style);
  if (lineObjectStyle(project.lineObject2Styles[lineStyle], lineStyle, 2, &style))
    routeSecondObjectStyles[lineStyle] = getStyleImplementation(style);
}

void buildAllRouteStyles(const ProjectHeader& project) {
  if (!routePreviewStyle) routePreviewStyle = getStyleImplementation(previewLineStyle());
  for (int a = 0; a < kLineStyleCount; ++a) buildRouteStyle(project, a);
}

}  // namespace MRV
