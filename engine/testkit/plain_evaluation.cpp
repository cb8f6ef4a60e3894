/*
 * Runs the field evaluation along its plain path and turns what an evaluation leaves behind into a
 * list of 64-bit words with named parts. recordField reads the global document and the scene
 * objects, so it must be called right after the evaluation to be captured and before the next one.
 * Two records, or their shorter digests, then go to firstDifference, which names the first part
 * that differs.
 */
#include "engine/testkit/plain_evaluation.h"

#include <cstring>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/field_evaluation.h"
#include "engine/field_index.h"
#include "engine/field_state.h"
#include "engine/item_animation.h"
#include "engine/route_line.h"
#include "engine/scene_handles.h"
#include "engine/testkit/evaluation_project.h"
#include "engine/track_eval.h"
#include "scene/itinerary.h"
#include "scene/route_style.h"
#include "scene/text_object.h"

// The header's extern declaration gives this const object external linkage; without it the name
// would be local to this unit. The entries are matched by position, so their order must follow
// EvaluationPath.
const EvaluationPath plainEvaluationPath = {false, &plainSlotQueries, &plainLineBuild, animateFreeItems};

void evaluateAllItinerariesPlain(int field, int lookupCameraPoint) {
  evaluateAllItinerariesWith(plainEvaluationPath, field, lookupCameraPoint);
}

namespace evaltest {

namespace {

struct Recorder {
  // Held by reference, so the words go straight into the caller's record, which must outlive the
  // recorder.
  FieldRecord& r;
  void part(const std::string& name) { r.parts.emplace_back(r.words.size(), name); }
  void word(std::uint64_t w) { r.words.push_back(w); }
  // Stores the exact bits, not a rounded value: 0.0 and -0.0 count as different, and a NaN equals
  // one with the same bits.
  void real(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    word(bits);
  }
  // Styles by their place in the project's tables: two projects built
  // alike have the same places, not the same addresses.
  void style(const MRV::RouteStyleImplementation* style) {
    // Null gives 0xFFFE, a style outside the tables 0xFFFF and the preview style 0xFFFD. A listed
    // style gives 2 * s + part, so styles[3][1] becomes 7.
    std::uint64_t place = style ? 0xFFFFu : 0xFFFEu;
    if (const EvaluationProject* project = activeProject()) {
      for (int s = 0; s < ROUTE_COUNT; ++s)
        for (int part = 0; part < 2; ++part)
          if (style && project->styles[s][part] == style) place = std::uint64_t(2 * s + part);
      if (style && style == project->previewStyle) place = 0xFFFDu;
    }
    word(place);
  }
  void styleId(std::int32_t id) { style(id ? MRV::findStyleImplementation(id) : nullptr); }

  // A handle without an object adds no part at all, so an object missing from one record shifts
  // all words after it.
  void object(const std::string& name, SceneHandle handle) {
    MRV::Object* o = sceneObjectOf(handle);
    if (!o) return;
    part(name);
    for (double v : {o->getLongitude(), o->getLatitude(), o->getAltitude(), o->getRotationX(), o->getRotationY(),
                     o->getRotationZ(), o->getScale(), o->getRed(), o->getGreen(), o->getBlue(), o->getAlpha()})
      real(v);
    word(std::uint64_t(o->isVisible()) | std::uint64_t(o->isPickable()) << 1 | std::uint64_t(o->getCastsShadow()) << 2 |
         std::uint64_t(o->getReceivesShadow()) << 3 | std::uint64_t(o->getAutoRotate()) << 4);
    // Texts add four backdrop values, and one more word if they have a drawable, so a text takes
    // 16 or 17 words where another object takes 12.
    if (auto* text = dynamic_cast<MRV::Text*>(o)) {
      const osg::Vec4& b = text->getStoredBackdropColor();
      for (int c = 0; c < 4; ++c) real(b[c]);
      if (osgText::Text* drawable = text->getTextDrawable())
        word(std::uint64_t(drawable->getAlignment()) | std::uint64_t(drawable->getBackdropType()) << 8);
    }
  }

  // Writes 5 words and then 8 a sample, so a line of 10 samples takes 85. The sample count goes in
  // before the samples, so lines of different length already differ there.
  void route(int slot, MRV::Itinerary* route) {
    part("route " + std::to_string(slot));
    for (double v : {route->getAltitude(), route->getLongitude(), route->getLatitude()}) real(v);
    style(route->currentStyle);
    word(route->samples.size());
    for (std::size_t i = 0; i < route->samples.size(); ++i) {
      const MRV::RouteSample& s = route->samples[i];
      real(s.latitude);
      real(s.longitude);
      real(s.altitude);
      const MRV::SampleColor& c = route->sampleColors[i];
      word(std::uint64_t(std::uint32_t(c.r * 1e6f)) ^ (std::uint64_t(std::uint32_t(c.a * 1e6f)) << 32));
      float rgba[4] = {c.r, c.g, c.b, c.a};
      std::uint64_t bits[2];
      std::memcpy(bits, rgba, sizeof rgba);
      word(bits[0]);
      word(bits[1]);
      styleId(route->sampleStyleIds[i]);
      style(route->sampleStyles[i]);
    }
  }
};

}  // namespace

FieldRecord recordField() {
  FieldRecord record;
  Recorder r{record};
  r.part("slots");
  for (int slot = 0; slot < SLOT_COUNT; ++slot)
    for (double v : {routeTimeRaw[slot], routeTravelUnits[slot], routePosition[slot], routeMillis[slot]}) r.real(v);
  r.part("camera");
  for (double v : cameraValues) r.real(v);
  // The casts to 32 bits come before the widening; a negative frame would otherwise fill the upper
  // half with ones and hide the route number.
  r.word(std::uint64_t(std::uint32_t(currentFrame)) | std::uint64_t(std::uint32_t(projectHeader.currentRoute)) << 32);
  r.word(std::uint64_t(std::uint32_t(sunYear)) | std::uint64_t(std::uint32_t(sunDayOfYear)) << 32);
  r.word(std::uint32_t(sunTimeOfDay));
  for (int slot = 0; slot < SLOT_COUNT; ++slot)
    for (int i = 0; i < slotPointCount(slot); ++i) {
      const RoutePoint* p = routePoints[slot][i];
      if (!p) continue;
      const std::string where = std::to_string(slot) + "/" + std::to_string(i);
      r.object("head " + where, p->headObject);
      r.object("stop object " + where, p->stopObject);
      r.object("stop text " + where, p->stopText);
    }
  for (int i = 0; i < projectHeader.objectCount; ++i) r.object("free object " + std::to_string(i), objectRecords[i].sceneObject);
  for (int i = 0; i < projectHeader.textCount; ++i) r.object("free text " + std::to_string(i), textRecords[i].sceneText);
  for (int slot = 0; slot < ROUTE_COUNT; ++slot)
    if (routeObjects[slot]) r.route(slot, routeObjects[slot]);
  return record;
}

// Names come from the first record. When one record is the beginning of the other, the scan stops
// at the shorter length and the sizes decide.
std::string firstDifference(const FieldRecord& a, const FieldRecord& b) {
  const std::size_t n = std::min(a.words.size(), b.words.size());
  std::size_t i = 0;
  while (i < n && a.words[i] == b.words[i]) ++i;
  if (i == n && a.words.size() == b.words.size()) return "";
  std::string where = "?";
  std::size_t start = 0;
  // Part starts only grow, so the last one at or before i holds the word. With parts at 0 and 44,
  // i = 50 is word 6 of the second.
  for (const auto& [at, name] : a.parts)
    if (at <= i) {
      where = name;
      start = at;
    }
  return where + ", word " + std::to_string(i - start) + " (of " + std::to_string(a.words.size()) + " / " +
         std::to_string(b.words.size()) + ")";
}

FieldDigest digestOf(const FieldRecord& record) {
  FieldDigest digest;
  for (std::size_t k = 0; k < record.parts.size(); ++k) {
    const std::size_t from = record.parts[k].first;
    const std::size_t to = k + 1 < record.parts.size() ? record.parts[k + 1].first : record.words.size();
    // The length goes into the start value, so parts of different size begin from different
    // hashes. The last part runs to the end of the words.
    std::uint64_t h = 1469598103934665603ull ^ (to - from);
    for (std::size_t i = from; i < to; ++i) {
      h ^= record.words[i];
      h *= 1099511628211ull;
      // Multiplying carries changes only upwards; this shift brings the high bits back down.
      h ^= h >> 29;
    }
    digest.hashes.push_back(h);
    digest.names.push_back(record.parts[k].second);
  }
  return digest;
}

// Names are compared too, so equal contents under another name still count as a difference.
std::string firstDifference(const FieldDigest& a, const FieldDigest& b) {
  const std::size_t n = std::min(a.hashes.size(), b.hashes.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a.hashes[i] != b.hashes[i] || a.names[i] != b.names[i]) return a.names[i];
  return a.hashes.size() == b.hashes.size() ? "" : "the number of parts";
}

}  // namespace evaltest
