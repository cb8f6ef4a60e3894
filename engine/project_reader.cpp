/*
 * Reads a stored project, in one of five versions and under either of two magics, into a
 * ProjectImage and brings older data to the current form. The source is consumed strictly
 * forwards: header, objects, texts, point slots, thumbnails, with the header's checked counts
 * sizing the sections that follow. Two tables say how many bytes each version stores, and defaults
 * fill what it lacks. Projects before version 1024 then go through a conversion whose steps depend
 * on their order. Blocks are stored in the image before any step that can fail, so a reader can
 * return at once and leave the freeing to the destructor.
 */
#include "engine/project_reader.h"

#include <cstring>
#include <iterator>
#include <new>

#include "engine/document_ops.h"
#include "engine/record_sanitize.h"
#include "engine/route_timing.h"
#include "platform/aligned_memory.h"

// ------------------------------------------------------------------ sources

bool FileByteSource::read(void* dest, std::size_t size) {
  return std::fread(dest, 1, size, file_) == size;
}

bool FileByteSource::skip(std::size_t size) {
  // Skipping by reading notices a file that ends too early, whereas a seek past the end can
  // succeed. A skip of 10000 bytes reads 4096, 4096 and 1808.
  std::uint8_t scratch[4096];
  while (size > 0) {
    const std::size_t n = size < sizeof scratch ? size : sizeof scratch;
    if (!read(scratch, n)) return false;
    size -= n;
  }
  return true;
}

bool MemoryByteSource::read(void* dest, std::size_t size) {
  // at_ never passes size_, so the subtraction cannot wrap; testing at_ + size instead could
  // overflow for a huge size. A refused read leaves the position where it was.
  if (size > size_ - at_) return false;
  std::memcpy(dest, data_ + at_, size);
  at_ += size;
  return true;
}

bool MemoryByteSource::skip(std::size_t size) {
  if (size > size_ - at_) return false;
  at_ += size;
  return true;
}

ProjectImage::~ProjectImage() {
  // Visits the whole points array whatever count says, because a read that failed midway may have
  // stored points that count does not cover. Whoever takes over a block must first clear its
  // pointer here, or it is freed under the new owner.
  for (StagedSlot& slot : slots)
    for (RoutePoint*& point : slot.points) {
      freeRoutePoint(point);
      point = nullptr;
    }
  for (StagedThumbnail& thumbnail : thumbnails) alignedFree(thumbnail.pixels);
}

namespace {

constexpr int HEADER_SKIPPED = -1;

// How each stored version lays its header out after magic and version:
// spans of file bytes and the header offset each lands at.
struct HeaderSpan {
  int fileBytes;
  int headerOffset;  // HEADER_SKIPPED: read past
};
struct HeaderLayout {
  std::int32_t magic;
  int versions[2];
  HeaderSpan spans[3];
};
// Spans land in the header in file order, and header bytes that no span covers keep the values of
// fillHeaderDefaults. In the second row the first span fills offsets 8 to 5863 and the next starts
// at 8184, so 5864 to 8183 stay at their defaults. Rows with fewer than three spans end in zeroed
// ones, which stop the reading loop.
const HeaderLayout HEADER_LAYOUTS[] = {
    {PROJECT_MAGIC, {1280, 1024}, {{13232, 8}}},
    {PROJECT_MAGIC_OLD, {1280, 1024}, {{5856, 8}, {5056, 8184}}},  // no map-layer entries 2 and 3
    {PROJECT_MAGIC, {768, 512}, {{48, 8}, {40, 60}, {12736, 104}}},
    {PROJECT_MAGIC_OLD, {768, 512}, {{5848, 8}, {4656, 8184}}},
    {PROJECT_MAGIC, {256, 256}, {{48, 8}, {40, 60}, {12728, 104}}},
    {PROJECT_MAGIC_OLD, {256, 256}, {{5848, 8}, {4648, HEADER_SKIPPED}}},
};

// Record sizes of each stored version.
struct RecordLayout {
  int version;
  int objectBytes;
  int textBytes;
  int slotCount;
  int pointBytes;
};
// Every version accepted by HEADER_LAYOUTS needs a row here too, since readBody uses the lookup
// result without testing it for null. No size may exceed the record it is read into.
const RecordLayout RECORD_LAYOUTS[] = {
    {256, 872, 496, ROUTE_COUNT, 2192},
    {512, 872, 496, ROUTE_COUNT, 2200},
    {768, 904, 528, ROUTE_COUNT, 2296},
    {1024, 904, 528, SLOT_COUNT, 2304},
    {1280, 904, 528, SLOT_COUNT, 2304},
};

constexpr int FIRST_VERSION_WITH_CAMERA_SLOT = 1024;

const HeaderLayout* headerLayoutOf(std::int32_t magic, int version) {
  for (const HeaderLayout& layout : HEADER_LAYOUTS)
    if (layout.magic == magic && (layout.versions[0] == version || layout.versions[1] == version))
      return &layout;
  return nullptr;
}

const RecordLayout* recordLayoutOf(int version) {
  for (const RecordLayout& layout : RECORD_LAYOUTS)
    if (layout.version == version) return &layout;
  return nullptr;
}

template <typename T>
bool inRange(T value, long low, long high) {
  return long(value) >= low && long(value) <= high;
}

// Runs after the header bytes were copied and sanitized, so these values replace whatever the file
// had there. Setting thumbnailCount to 0 also makes readThumbnails read nothing. In a full read
// splitOldLightingByte later sets sunTimeGmt and sunDateFixed again.
void applyVersion256HeaderDefaults(ProjectHeader& h) {
  h.textGloss = 2;
  h.objectGloss = 2;
  h.sunReflection = 2;
  h.defaultYear = 2013;
  h.autoCameraPreset = 1;
  h.sunDateFixed = 0;
  h.sidePanelTab3358 = 0;
  h.cameraPageTab = 0;
  h.sunTimeGmt = 0;
  h.thumbnailsStale = 0;
  h.textsTarget = 0;
  h.effectShown[0] = 0;  // 3376
  h.effectShown[2] = 0;  // 3380
  h.effectShown[3] = 0;  // 3382
  h.compassRoseOn = 0;
  h.freeObjectEffectShown = 0;
  h.navigationGlobeOn = 0;
  h.navigationGlobeMarker = 0;
  h.cityNamesShown = 0;
  h.cityLightsShown = 0;
  setDefaultCompassRose(h);
  setDefaultNavigationGlobe(h);
  h.editorViewpointSixth = 0.0;
  h.thumbnailCount = 0;
  h.sidePanelTab3412 = 0;
  setDefaultOverlayVisibility(h);
  h.routeCourseKind = 1;
  h.cityNamesColor = 0xFF000000;
  h.stereoMode = 0;
  h.eyeDistance = 60;
}

// Defaults of the fields that points of versions 256 and 512 do not store.
void applyOldPointEffectDefaults(RoutePoint& p) {
  const std::int16_t rotation[6] = {0, 100, 0, 100, 0, 100};
  const std::int16_t motion[10] = {0, 100, 1000, 0, 100, 20, 0, 0, 100, 1000};
  std::memcpy(p.stopObjectRotationEffect, rotation, sizeof rotation);
  std::memcpy(p.stopTextRotationEffect, rotation, sizeof rotation);
  std::memcpy(p.headRotationEffect, rotation, sizeof rotation);
  std::memcpy(p.headMotionEffect, motion, sizeof motion);
  std::memcpy(p.stopObjectMotionEffect, motion, sizeof motion);
  std::memcpy(p.stopTextMotionEffect, motion, sizeof motion);
}

void applyOldPointColourDefaults(RoutePoint& p) {
  p.lineColorB = 0x00FF0000;
  p.year = 2011;
}

// The steps add up: version 256 gets all three, 512 the effects and colours, 768 only the colours,
// and 1024 and later none. Must follow the read of the point, whose bytes would otherwise
// overwrite these values. deriveCameraPoints later relies on travelSet.
void applyPointVersionDefaults(RoutePoint& p, int version) {
  if (version == 256) p.travelSet = 1;
  if (version <= 512) applyOldPointEffectDefaults(p);
  if (version <= 768) applyOldPointColourDefaults(p);
}

ProjectReadResult readHeader(ByteSource& source, ProjectHeader& h, std::int32_t& version) {
  std::int32_t magicAndVersion[2];
  if (!source.read(magicAndVersion, sizeof magicAndVersion)) return PROJECT_SHORT;
  const std::int32_t magic = magicAndVersion[0];
  version = magicAndVersion[1];
  if (magic != PROJECT_MAGIC && magic != PROJECT_MAGIC_OLD) return PROJECT_BAD_MAGIC;
  const HeaderLayout* layout = headerLayoutOf(magic, version);
  if (!layout) return PROJECT_BAD_VERSION;

  // Defaults go in before the spans, so that only the bytes the file really stores replace them.
  fillHeaderDefaults(h);
  h.magic = magic;
  h.version = version;
  std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(&h);
  for (const HeaderSpan& span : layout->spans) {
    if (span.fileBytes == 0) break;
    const bool ok = span.headerOffset == HEADER_SKIPPED
                        ? source.skip(std::size_t(span.fileBytes))
                        : source.read(bytes + span.headerOffset, std::size_t(span.fileBytes));
    if (!ok) return PROJECT_SHORT;
  }
  sanitizeHeader(h);
  if (version < FIRST_VERSION_WITH_CAMERA_SLOT) {
    h.oldFileMark56 = 0;
    if (magic == PROJECT_MAGIC) h.currentPoint[CAMERA_SLOT] = 0;
    if (version == 256 && magic == PROJECT_MAGIC) applyVersion256HeaderDefaults(h);
    fillDefaultLineStyles(h);
  }
  // The counts are tested last, once sanitizing and version defaults have settled them. The body
  // may then convert them to sizes without a negative number turning into a huge one.
  return projectHeaderIsSound(h) ? PROJECT_READ_OK : PROJECT_OVER_LIMIT;
}

ProjectReadResult readFreeItems(ByteSource& source, ProjectImage& image, const RecordLayout& layout) {
  ProjectHeader& h = image.header;
  image.objects.assign(std::size_t(h.objectCount), ObjectRecord{});
  for (ObjectRecord& record : image.objects) {
    // Shorter stored records fill only the front of the structure; the zeroes are what the rest of
    // it holds afterwards.
    std::memset(&record, 0, sizeof record);
    if (!source.read(&record, std::size_t(layout.objectBytes))) return PROJECT_SHORT;
    if (layout.objectBytes < int(sizeof record) && record.sizeByDistance < 0) record.sizeByDistance = 0;
    sanitizeObjectRecord(record);
  }
  image.texts.assign(std::size_t(h.textCount), TextRecord{});
  for (TextRecord& record : image.texts) {
    std::memset(&record, 0, sizeof record);
    if (!source.read(&record, std::size_t(layout.textBytes))) return PROJECT_SHORT;
    if (layout.textBytes < int(sizeof record)) {
      // The short records end inside the effects: what they hold there is
      // not effect data.
      std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(&record);
      std::memset(bytes + offsetof(TextRecord, effects), 0, sizeof record - offsetof(TextRecord, effects));
    }
    sanitizeTextRecord(record);
  }
  return PROJECT_READ_OK;
}

ProjectReadResult readSlot(ByteSource& source, StagedSlot& slot, const RecordLayout& layout) {
  std::int32_t count;
  if (!source.read(&count, sizeof count)) return PROJECT_SHORT;
  // Checked before anything is stored, because count bounds the writes into the fixed points array
  // as well as the size of the key vectors.
  if (!inRange(count, 0, MAX_POINTS)) return PROJECT_OVER_LIMIT;
  slot.count = count;
  for (int i = 0; i < count; ++i) {
    RoutePoint* point = allocRoutePoint();
    if (!point) return PROJECT_NO_MEMORY;
    // Stored before the read, so that the image already owns the block if the source ends here.
    slot.points[i] = point;
    if (!source.read(point, std::size_t(layout.pointBytes))) return PROJECT_SHORT;
    applyPointVersionDefaults(*point, layout.version);
    // Only the first point may have no travel time; a later one with 0 or fewer frames gets 1.
    if (i > 0 && point->travelFrames < 1) point->travelFrames = 1;
    sanitizeRoutePoint(*point);
  }
  // The keys follow all points of the slot, one track after the other, with one key per point. An
  // empty slot has no key bytes, and the read is left out because data() of an empty vector may be
  // null.
  for (std::vector<TrackKey>& keys : slot.keys) {
    keys.resize(std::size_t(count));
    if (count > 0 && !source.read(keys.data(), keys.size() * sizeof(TrackKey))) return PROJECT_SHORT;
    for (TrackKey& key : keys) sanitizeTrackKey(key);
  }
  return PROJECT_READ_OK;
}

// Older line kinds: 2 was a new line in the project's default line look, 3
// the line switched off.
void renumberOldLineKinds(ProjectImage& image) {
  const ProjectHeader& h = image.header;
  for (int s = 0; s < ROUTE_COUNT; ++s)
    for (int i = 0; i < image.slots[s].count; ++i) {
      RoutePoint& p = *image.slots[s].points[i];
      // Both changes must be made in one either-or step: done one after the other, a 3 turned into
      // 2 could go on to become 1. For the same reason this may run only once per image. It comes
      // before deriveCameraPoints, which copies whole points and so takes over the new numbers.
      if (p.lineKind == 2) {
        p.lineKind = 1;
        p.lineColor = h.defaultLineColor;
        p.dashKind = h.defaultDashKind;
        p.lineElementDistance = std::int16_t(h.defaultLineElementDistance);
      } else if (p.lineKind == 3) {
        p.lineKind = 2;
      }
    }
}

enum OldCameraRule {
  CAMERA_FROM_STOPOVERS,      // total time, automatic camera
  CAMERA_FROM_MARKS_TIMED,    // total time, manual camera
  CAMERA_FIRST_ONLY,          // total time, other camera modes
  CAMERA_FROM_MARKS_OWN_TIME  // relative or absolute time
};

// A fade whose effect is 0 takes no time, even if its frame number is set. The sum is 64 bits wide
// so that adding large frame numbers does not overflow.
std::int64_t headFadeFrames(const RoutePoint& p) {
  std::int64_t frames = 0;
  if (p.headFadeInEffect != 0) frames += p.headFadeInFrames;
  if (p.headFadeOutEffect != 0) frames += p.headFadeOutFrames;
  return frames;
}

// Files without a camera slot moved the camera along route 1: its camera
// points are made from the points of slot 0.
ProjectReadResult deriveCameraPoints(ProjectImage& image) {
  ProjectHeader& h = image.header;
  const StagedSlot& route = image.slots[0];
  StagedSlot& camera = image.slots[CAMERA_SLOT];
  // Relies on applyOverlayFallbacks having reset a timeMode outside 0 to 2. The rule is fixed here
  // because cameraMode is changed at the end.
  const OldCameraRule rule = h.timeMode != 0   ? CAMERA_FROM_MARKS_OWN_TIME
                             : h.cameraMode == 0 ? CAMERA_FROM_STOPOVERS
                             : h.cameraMode == 1 ? CAMERA_FROM_MARKS_TIMED
                                                 : CAMERA_FIRST_ONLY;
  // Needs the undivided old byte, so splitOldLightingByte must run after this function.
  const std::uint8_t oldLighting = h.lightingOn;
  const int n = route.count;
  int taken = 0;
  std::int64_t previousFrame = 0;
  std::int64_t skippedFrames = 0;
  for (int i = 0; i < n; ++i) {
    const RoutePoint& p = *route.points[i];
    bool take;
    if (rule == CAMERA_FIRST_ONLY)
      take = i == 0;
    else if (i == 0 || i == n - 1)
      take = true;
    else if (rule == CAMERA_FROM_STOPOVERS)
      take = p.type == 1 || h.autoCameraAllPoints != 0;
    else
      take = p.oldCameraPointMark != 0;
    if (!take) {
      // Time of points left out is carried to the next camera point, which uses it only under
      // CAMERA_FROM_MARKS_OWN_TIME. A skipped point with 100 travel, 20 stop and 10 fade frames
      // adds 130, so a following point with 50 travel frames gets 180.
      if (p.travelSet == 1) skippedFrames += std::int64_t(p.travelFrames) + p.stopFrames + headFadeFrames(p);
      continue;
    }
    RoutePoint* c = allocRoutePoint();
    if (!c) return PROJECT_NO_MEMORY;
    *c = p;
    // The copy brought along the route point's objects and text, which the camera point must not
    // keep.
    c->stopObject = 0;
    c->headObject = 0;
    c->stopText = 0;
    c->travelSet = 1;
    c->type = 1;
    if (rule == CAMERA_FROM_MARKS_OWN_TIME) {
      c->travelFrames = clampToInt(std::int64_t(p.travelFrames) + skippedFrames);
    } else {
      // With total time, travel is the distance between key positions in frames. Subtracting the
      // previous whole frame keeps fractions from adding up to a drift: keys at 33.4 and 66.8 give
      // 33 and then 33.8, cut to 33, which together reach frame 66.
      const double frameAtKey = double(h.frameCount) * route.keys[0][std::size_t(i)].time / ROUTE_UNITS_END;
      c->travelFrames = truncToInt(frameAtKey - double(previousFrame));
      previousFrame = truncToInt(frameAtKey);
    }
    skippedFrames = 0;
    // The fades are cleared just below, so their frames move into the stop to keep the total: a
    // stop of 40 with fades of 10 and 15 becomes 65.
    c->stopFrames = clampToInt(std::int64_t(p.stopFrames) + headFadeFrames(p));
    c->headFadeInFrames = 0;
    c->headFadeOutFrames = 0;
    if (rule == CAMERA_FIRST_ONLY) {
      c->travelFrames = 0;
      c->stopFrames = 0;
    }
    // Old lighting values 0 to 2 are those that splitOldLightingByte turns into a fixed sun date;
    // here the camera point takes the project's time and day instead of the route point's own.
    if (oldLighting <= 2) {
      c->timeOfDay = h.defaultTimeOfDay;
      c->dayOfYear = h.defaultDayOfYear;
    }
    // Stored before the keys are appended, since push_back can throw and the image must own the
    // point by then.
    camera.points[taken] = c;
    for (int t = 0; t < TRACK_COUNT; ++t) camera.keys[t].push_back(route.keys[t][std::size_t(i)]);
    ++taken;
  }
  camera.count = taken;
  // The camera points now carry the timing of these two rules, so the mode becomes manual.
  // CAMERA_FROM_MARKS_TIMED already has mode 1, and CAMERA_FIRST_ONLY keeps its own.
  if (rule == CAMERA_FROM_STOPOVERS || rule == CAMERA_FROM_MARKS_OWN_TIME) h.cameraMode = 1;
  return PROJECT_READ_OK;
}

// Older files kept the sun's time basis and date source in the lighting byte.
void splitOldLightingByte(ProjectHeader& h) {
  const std::uint8_t v = h.lightingOn;
  if (v == 0) {
    h.sunTimeGmt = 0;
    h.sunDateFixed = 1;
    return;
  }
  // A value of 2, for example, gives GMT and a fixed date, while 3 gives neither. Lighting itself
  // is reduced to plain on only after both were worked out from the old value.
  h.sunTimeGmt = (v == 1 || v == 3) ? 0 : 1;
  h.sunDateFixed = (v == 1 || v == 2) ? 1 : 0;
  h.lightingOn = 1;
}

void applyOverlayFallbacks(ProjectHeader& h) {
  auto allZero = [](const std::int16_t (&place)[4]) {
    return place[0] == 0 && place[1] == 0 && place[2] == 0 && place[3] == 0;
  };
  // Four zeroes count as no placement at all and bring back the default one.
  if (allZero(h.compassRose)) setDefaultCompassRose(h);
  if (allZero(h.navigationGlobe)) setDefaultNavigationGlobe(h);
  if (!inRange(h.timeMode, 0, 2)) h.timeMode = 0;
}

ProjectReadResult readThumbnails(ByteSource& source, ProjectImage& image) {
  const int count = image.header.thumbnailCount;
  // With the room reserved, push_back below cannot reallocate and throw while the new pixel block
  // still has no owner.
  image.thumbnails.reserve(std::size_t(count));
  for (int k = 0; k < count; ++k) {
    std::int32_t index;
    if (!source.read(&index, sizeof index)) return PROJECT_SHORT;
    // A picture for no camera point is left out; the others still load.
    if (!inRange(index, 0, MAX_THUMBNAILS - 1)) {
      // The pixels must still be passed over, or the next index would be read from the middle of a
      // picture.
      if (!source.skip(THUMBNAIL_BYTES)) return PROJECT_SHORT;
      continue;
    }
    auto* pixels = static_cast<std::uint8_t*>(alignedAlloc(THUMBNAIL_BYTES));
    if (!pixels) return PROJECT_NO_MEMORY;
    image.thumbnails.push_back({index, pixels});
    if (!source.read(pixels, THUMBNAIL_BYTES)) return PROJECT_SHORT;
  }
  return PROJECT_READ_OK;
}

ProjectReadResult readBody(ByteSource& source, ProjectImage& image, int version) {
  const RecordLayout& layout = *recordLayoutOf(version);
  ProjectReadResult result = readFreeItems(source, image, layout);
  if (result != PROJECT_READ_OK) return result;
  applyOverlayFallbacks(image.header);
  for (int s = 0; s < layout.slotCount; ++s) {
    result = readSlot(source, image.slots[s], layout);
    if (result != PROJECT_READ_OK) return result;
  }
  // The order matters: line kinds are renumbered before points are copied, and the lighting byte
  // is split only after the camera points have used its old value.
  if (version < FIRST_VERSION_WITH_CAMERA_SLOT) {
    renumberOldLineKinds(image);
    result = deriveCameraPoints(image);
    if (result != PROJECT_READ_OK) return result;
    splitOldLightingByte(image.header);
  }
  for (int s = 0; s < SLOT_COUNT; ++s)
    if (image.header.currentPoint[s] == -1) image.header.currentPoint[s] = 0;
  return readThumbnails(source, image);
}

}  // namespace

bool projectHeaderIsSound(const ProjectHeader& h) {
  return inRange(h.objectCount, 0, MAX_OBJECTS) && inRange(h.textCount, 0, MAX_TEXTS) &&
         inRange(h.thumbnailCount, 0, MAX_THUMBNAILS);
}

ProjectReadResult readProjectImage(ByteSource& source, ProjectImage& image, bool headerOnly) {
  // Growing a vector reports lack of memory by throwing, while the block allocations are tested
  // for null; both end as PROJECT_NO_MEMORY. The image should be newly made, because readSlot
  // stores over existing point pointers without freeing them and derived camera keys are appended.
  try {
    std::int32_t version = 0;
    ProjectReadResult result = readHeader(source, image.header, version);
    // A header-only read ends before the conversions in readBody, so an older header keeps its old
    // lighting byte and camera mode.
    if (result != PROJECT_READ_OK || headerOnly) return result;
    return readBody(source, image, version);
  } catch (const std::bad_alloc&) {
    return PROJECT_NO_MEMORY;
  }
}

ProjectReadResult readProjectImageFile(const std::string& path, ProjectImage& image, bool headerOnly) {
  // An empty path is reported like a file that cannot be opened. Once open, the file is closed on
  // failure too, as readProjectImage turns running out of memory into a result.
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (!file) return PROJECT_CANNOT_OPEN;
  FileByteSource source(file);
  const ProjectReadResult result = readProjectImage(source, image, headerOnly);
  std::fclose(file);
  return result;
}
