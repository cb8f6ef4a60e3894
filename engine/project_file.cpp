/*
 * Moves the whole project between memory and disk. A load first stages the file in a separate
 * ProjectImage, and only an accepted file is installed over the emptied document, so a refused one
 * does not cost the user the open project. Installing hands the staged points and thumbnails over
 * and then rebuilds the scene objects. The user's file and the backup share one writing routine; a
 * successful save or an ordinary load clears projectModified and deletes the backup. Paths chosen
 * in a dialog travel through sharedDialogPath, and window work goes through hooks that may be
 * unset.
 */
#include "engine/project_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>

#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/file_extensions.h"
#include "engine/file_paths.h"
#include "engine/project_reader.h"
#include "engine/record_sanitize.h"
#include "engine/route_timing.h"
#include "engine/scene_rebuild.h"
#include "engine/thumbnail_store.h"
#include "platform/atomic_file.h"
#include "platform/utf16.h"

namespace {

// Texts shown here.
constexpr int TEXT_PROJECT_NOT_LOADABLE = 33;
constexpr int TEXT_ERROR_READING_FILE = 22;
constexpr int TEXT_NOT_ENOUGH_MEMORY = 9;
constexpr int TEXT_FILE_NOT_CREATED = 25;
constexpr int TEXT_ERROR_WRITING_FILE = 23;
constexpr int TEXT_PROJECT_DIALOG = 434;
constexpr int TEXT_PROJECT_LOADING = 390;

constexpr int DIALOG_SAVE = 0;
constexpr int DIALOG_OPEN = 1;

constexpr int COMPARED_MAP_LAYERS = 7;  // entry 7 is not compared
MapLayerEntry keptMapLayers[COMPARED_MAP_LAYERS];
// The map build also carries the single-colour mode and the water highlight
// into the scene; a project that differs only in them needs the build too.
std::int16_t keptMapMode = 0, keptSunReflection = 0;

std::string dialogPath() { return nativeFilePath(sharedDialogPath, sharedDialogPathCapacity); }

bool minimised() { return engineHooks.mainWindowMinimised && engineHooks.mainWindowMinimised(); }

// What every header read ends with, whether it succeeded or not.
void finishHeaderRead() {
  zoomRangeFactor = projectHeader.mapMode == 0 ? 1.0 : SIMPLE_MAP_ZOOM_RANGE_FACTOR;
  if (projectHeader.zoomCorrection == 0) projectHeader.zoomCorrection = 1000;
  std::copy(std::begin(projectHeader.editorViewpoint), std::end(projectHeader.editorViewpoint),
            loadedEditorViewpoint);
  // The sixth viewpoint value has a header field of its own, so the array copy above does not
  // bring it.
  loadedEditorViewpoint[5] = projectHeader.editorViewpointSixth;
}

// Callers copy a staged header in after this call, not before, because it ends by setting the
// project defaults.
void emptyDocument() {
  releaseAllSceneObjects();
  freeAllRoutePoints();
  if (engineHooks.deleteAllRoutes) engineHooks.deleteAllRoutes();
  freeAllThumbnails();
  resetPointClipboardAndTracks();
  setProjectDefaults();
}

// A staged project, or none when memory is short.
std::unique_ptr<ProjectImage> newImage() { return std::unique_ptr<ProjectImage>(new (std::nothrow) ProjectImage); }

// The message for a file that was opened but refused: only a file of another
// magic or version is an outdated project; one that ends early or counts past
// its tables is damaged.
int refusalText(ProjectReadResult result) {
  switch (result) {
    case PROJECT_SHORT:
    case PROJECT_OVER_LIMIT:
      return TEXT_ERROR_READING_FILE;
    case PROJECT_NO_MEMORY:
      return TEXT_NOT_ENOUGH_MEMORY;
    default:
      return TEXT_PROJECT_NOT_LOADABLE;
  }
}

// Reads and checks a whole file; shows why it was refused (a file that cannot
// be opened is refused without a message).
int stageProject(const std::string& path, ProjectImage* image, bool headerOnly) {
  // A null image comes from a failed newImage and is refused without a message as well.
  if (!image) return -1;
  const ProjectReadResult result = readProjectImageFile(path, *image, headerOnly);
  if (result == PROJECT_READ_OK) return 0;
  if (result != PROJECT_CANNOT_OPEN) engineMessage(refusalText(result));
  return -1;
}

// True only while installProject has its progress window open; otherwise progress does nothing.
bool progressShown = false;

void progress(float percent) {
  if (progressShown && engineHooks.updateProgressWindow) engineHooks.updateProgressWindow(percent);
}

// Moves the point pointers instead of copying the records. Each staged entry is set to null, so a
// point is never held by both the image and the document. The old points must have been freed
// before, because their pointers are overwritten here. The loop covers the full table, so entries
// past the staged count are replaced too.
void installSlots(ProjectImage& image) {
  for (int s = 0; s < SLOT_COUNT; ++s) {
    StagedSlot& staged = image.slots[s];
    for (int i = 0; i < MAX_POINTS; ++i) {
      routePoints[s][i] = staged.points[i];
      staged.points[i] = nullptr;
    }
    for (int t = 0; t < TRACK_COUNT; ++t) {
      Track& track = routeSlots[s].tracks[t];
      // One count serves the slot's points and the keys of each of its tracks.
      track.keyCount = staged.count;
      std::copy(staged.keys[t].begin(), staged.keys[t].end(), track.keys);
    }
    progress(float(s));
  }
}

void installThumbnails(ProjectImage& image) {
  for (StagedThumbnail& thumbnail : image.thumbnails) {
    // The pixel pointer is handed to storeThumbnail and then dropped, so the image no longer
    // refers to it.
    storeThumbnail(thumbnail.index, thumbnail.pixels);
    thumbnail.pixels = nullptr;
  }
  image.thumbnails.clear();
}

// The camera, the scene date and the next camera point follow the first
// camera point.
void takeCameraFromFirstCameraPoint() {
  if (slotPointCount(CAMERA_SLOT) == 0) return;
  // Tracks 2 to 7 hold the six camera values: k = 0 reads track 2 and k = 5 reads track 7, each at
  // the key of the first point.
  for (int k = 0; k < 6; ++k) cameraValues[k] = routeSlots[CAMERA_SLOT].tracks[2 + k].keys[0].value;
  const RoutePoint* first = routePoints[CAMERA_SLOT][0];
  if (!first) return;
  sunTimeOfDay = first->timeOfDay;
  sunDayOfYear = first->dayOfYear;
  sunYear = first->year;
  // The current camera point is 0 just for the call below, so currentFrame belongs to the first
  // camera point; then the loaded selection is put back.
  const std::int32_t kept = projectHeader.currentPoint[CAMERA_SLOT];
  projectHeader.currentPoint[CAMERA_SLOT] = 0;
  currentFrame = framesToCurrentCameraPoint();
  projectHeader.currentPoint[CAMERA_SLOT] = kept;
  setNewCameraPointDefaults(first->stopFrames, first->accelerationPercent, first->brakingPercent);
}

}  // namespace

// The order matters: the document is emptied before new pointers go in, and the header is in place
// before route objects are created and the scene is rebuilt. Points and thumbnails are moved out
// of the image, so it can be installed only once.
void installProject(ProjectImage& image, int backupFlag) {
  emptyDocument();
  if (!minimised() && engineHooks.renderFrame) engineHooks.renderFrame();
  // The hook returns 0 when the window was opened. With any other result, or no hook, the load
  // runs without progress.
  progressShown = engineHooks.openProgressWindow && engineHooks.openProgressWindow(TEXT_PROJECT_LOADING, 0) == 0;
  projectHeader = image.header;
  std::copy(image.objects.begin(), image.objects.end(), objectRecords);
  std::copy(image.texts.begin(), image.texts.end(), textRecords);
  installSlots(image);
  installThumbnails(image);
  takeCameraFromFirstCameraPoint();
  progress(10.0f);
  // A restored backup counts as unsaved work and its file stays on disk. An ordinary load starts
  // unmodified and removes the backup.
  if (backupFlag == 1) {
    projectModified = 1;
  } else {
    projectModified = 0;
    deleteProjectBackup();
  }
  for (int r = 0; r < ROUTE_COUNT; ++r)
    if (projectHeader.routeEnabled[r] && engineHooks.createRouteObject) engineHooks.createRouteObject(r);
  progress(20.0f);
  setRebuildProgressShown(progressShown);
  // The first pass returns the total that the second pass takes as its last argument, so the two
  // calls cannot be swapped.
  const int total = rebuildAllSceneObjects(0, 0, 0);
  rebuildAllSceneObjects(0, 1, total);
  setRebuildProgressShown(false);
  progress(100.0f);
  if (progressShown && engineHooks.closeProgressWindow) engineHooks.closeProgressWindow();
  progressShown = false;
}

namespace {

// ------------------------------------------------------------------ writing

class ProjectWriter {
 public:
  bool begin(const std::string& path) { return writer_.begin(path) == 0; }
  void put(const void* data, std::size_t size) { writer_.write(data, size); }
  // Writes the value's bytes as they lie in memory, so T must be a plain record or number whose
  // layout is the file's layout.
  template <typename T>
  void put(const T& value) {
    put(&value, sizeof value);
  }
  bool commit() { return writer_.commit() == 0; }

 private:
  AtomicFileWriter writer_;
};

// Only after a successful write is the project marked unmodified, the backup deleted and the path
// remembered. A failed save changes none of these, so the backup is still there.
int finishSave() {
  bool cannotCreate = false;
  if (writeProjectFile(dialogPath(), &cannotCreate) != 0) {
    engineMessage(cannotCreate ? TEXT_FILE_NOT_CREATED : TEXT_ERROR_WRITING_FILE);
    return -1;
  }
  projectModified = 0;
  deleteProjectBackup();
  u16copy(preferences.projectPath, std::size(preferences.projectPath), sharedDialogPath);
  return 0;
}

// Ignores case and stops at the terminator, so leftover units behind it do not count. "Maps"
// equals "maps", while "map" and "maps" differ at index 3. A field filled to its last unit needs
// no terminator, since units bounds the loop.
bool sameText(const char16_t* a, const char16_t* b, std::size_t units) {
  for (std::size_t i = 0; i < units; ++i) {
    if (lowerCaseUnit(a[i]) != lowerCaseUnit(b[i])) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

template <std::size_t N>
bool sameField(const char16_t (&a)[N], const char16_t (&b)[N]) {
  return sameText(a, b, N);
}

bool sameMapLayer(const MapLayerEntry& a, const MapLayerEntry& b) {
  return a.kind == b.kind && sameField(a.name, b.name) && sameField(a.format, b.format) &&
         sameField(a.further, b.further) && sameField(a.cachePath, b.cachePath) && a.width == b.width &&
         a.height == b.height && a.minLevel == b.minLevel && a.maxLevel == b.maxLevel &&
         a.tileSize == b.tileSize && a.mode == b.mode;
}

}  // namespace

int writeProjectFile(const std::string& path, bool* cannotCreate) {
  // Cleared first, so that after a -1 the caller can tell a file that could not be begun from one
  // that failed while being written.
  if (cannotCreate) *cannotCreate = false;
  projectHeader.magic = PROJECT_MAGIC;
  projectHeader.version = PROJECT_VERSION;
  // The header comes first in the file, so the thumbnails are counted before any of them is
  // written.
  projectHeader.thumbnailCount = countThumbnails();
  ProjectWriter out;
  if (path.empty() || !out.begin(path)) {
    if (cannotCreate) *cannotCreate = true;
    return -1;
  }
  out.put(headerForWriting(projectHeader));
  // The clamp keeps the loop inside objectRecords; a count of -1 writes no objects.
  const int objects = std::clamp<int>(projectHeader.objectCount, 0, MAX_OBJECTS);
  for (int i = 0; i < objects; ++i) out.put(objectForWriting(objectRecords[i]));
  const int texts = std::clamp<int>(projectHeader.textCount, 0, MAX_TEXTS);
  for (int i = 0; i < texts; ++i) out.put(textForWriting(textRecords[i]));
  // Stands in for a null point entry, so the file still holds exactly count records for the slot
  // and the track keys after them keep their place.
  RoutePoint empty;
  std::memset(&empty, 0, sizeof empty);
  for (int s = 0; s < SLOT_COUNT; ++s) {
    const std::int32_t count = slotPointCount(s);
    out.put(count);
    for (int i = 0; i < count; ++i) out.put(routePoints[s][i] ? pointForWriting(*routePoints[s][i]) : empty);
    // Each track writes count keys, whatever its own keyCount says, because the file stores one
    // count for the slot.
    for (const Track& track : routeSlots[s].tracks) out.put(track.keys, sizeof(TrackKey) * std::size_t(count));
  }
  // Only thumbnails that exist are written, each behind its index. With 0 and 5 present the file
  // ends with 0, its pixels, 5, its pixels.
  for (std::int32_t j = 0; j < MAX_THUMBNAILS; ++j) {
    if (!thumbnails[j]) continue;
    out.put(j);
    out.put(thumbnails[j], THUMBNAIL_BYTES);
  }
  return out.commit() ? 0 : -1;
}

std::u16string projectFileTitle(const char16_t* path, std::size_t units) {
  const std::u16string whole(path, u16nlen(path, units));
  // The folder is cut off before the dot is searched, so dots in folder names do not matter:
  // "a.b/tour.1.x" gives "tour.1" and "a.b/tour" gives an empty title.
  const std::size_t separator = whole.find_last_of(u"\\/");
  const std::u16string name = separator == std::u16string::npos ? whole : whole.substr(separator + 1);
  const std::size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? std::u16string() : name.substr(0, dot);
}

int saveProjectAs() {
  // The dialog buffer is both input and output: it goes in with the last path and comes back with
  // the chosen one, which finishSave then reads.
  u16copy(sharedDialogPath, sharedDialogPathCapacity, preferences.projectPath);
  if (!engineHooks.showFileDialog || !engineHooks.showFileDialog(TEXT_PROJECT_DIALOG, DIALOG_SAVE)) return -1;
  forceProjectExtension();
  return finishSave();
}

int saveProject() {
  const std::u16string title = projectFileTitle(preferences.projectPath, std::size(preferences.projectPath));
  // The stored path names no file yet, as with a default that ends in "Projects/", so the user is
  // asked for one.
  if (title.empty()) return saveProjectAs();
  u16copy(projectName, PROJECT_NAME_UNITS, title.c_str());
  u16copy(sharedDialogPath, sharedDialogPathCapacity, preferences.projectPath);
  forceProjectExtension();
  return finishSave();
}

// Leaves projectModified and the remembered path alone: after a backup the project still counts as
// unsaved.
int writeProjectBackup() { return writeProjectFile(projectBackupPath()); }

void deleteProjectBackup() {
  const std::string path = projectBackupPath();
  if (!path.empty()) ::unlink(path.c_str());
}

int projectBackupExists() {
  const std::string path = projectBackupPath();
  // Opening for reading is the test, so a backup that cannot be read counts as absent.
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (!file) return 0;
  std::fclose(file);
  return 1;
}

int readProjectHeader(const char16_t* path) {
  std::unique_ptr<ProjectImage> image = newImage();
  const int result = stageProject(nativeFilePath(path, FILE_DIALOG_PATH_UNITS), image.get(), true);
  if (result == 0) {
    emptyDocument();
    projectHeader = image->header;
    projectModified = 0;
  }
  finishHeaderRead();
  return result;
}

// Shows no dialog; sharedDialogPath must already hold the path.
int loadProject(int backupFlag) {
  std::unique_ptr<ProjectImage> image = newImage();
  const int result = stageProject(dialogPath(), image.get(), false);
  if (result == 0) installProject(*image, backupFlag);
  finishHeaderRead();
  return result;
}

void keepMapSettings() {
  std::copy(projectHeader.mapLayers, projectHeader.mapLayers + COMPARED_MAP_LAYERS, keptMapLayers);
  keptMapMode = projectHeader.mapMode;
  keptSunReflection = projectHeader.sunReflection;
}

int mapSettingsDiffer() {
  for (int i = 0; i < COMPARED_MAP_LAYERS; ++i)
    if (!sameMapLayer(keptMapLayers[i], projectHeader.mapLayers[i])) return -1;
  if (keptMapMode != projectHeader.mapMode || keptSunReflection != projectHeader.sunReflection) return -1;
  return 0;
}

int openProject() {
  invalidateAllRouteCurves();
  u16copy(sharedDialogPath, sharedDialogPathCapacity, preferences.projectPath);
  if (!engineHooks.showFileDialog || !engineHooks.showFileDialog(TEXT_PROJECT_DIALOG, DIALOG_OPEN)) {
    finishHeaderRead();
    return -1;
  }
  // Must run before the header is replaced below, or mapSettingsDiffer would compare the new
  // settings with themselves.
  keepMapSettings();
  std::unique_ptr<ProjectImage> image = newImage();
  if (stageProject(dialogPath(), image.get(), false) != 0) {
    finishHeaderRead();
    return -1;
  }
  // The header first, so that the map layers follow the new project before
  // its scene objects are made.
  emptyDocument();
  projectHeader = image->header;
  finishHeaderRead();
  if (mapSettingsDiffer() == -1) {
    if (engineHooks.removeMapLayers) engineHooks.removeMapLayers();
    if (engineHooks.buildMapLayers) engineHooks.buildMapLayers();
  }
  // Held until the tracks are recomputed below. No return lies between this and the release, and a
  // new one would have to release it too.
  if (engineHooks.setPreviewPlacementHold) engineHooks.setPreviewPlacementHold(1);
  installProject(*image, 0);
  // Needed a second time: installProject copied the staged header in again, and with it any
  // zoomCorrection of 0 that the first call had replaced.
  finishHeaderRead();

  ProjectHeader& h = projectHeader;
  h.routePanelPage = 0;
  h.objectsTarget = 2;
  h.textsTarget = 0;
  h.settingsSubPage = 0;
  h.sidePanelTab3412 = 0;
  h.editorMode = 0;
  u16copy(preferences.projectPath, std::size(preferences.projectPath), sharedDialogPath);
  // Frame 500 of a 300-frame project becomes 299. The max is applied last, so a frameCount of 0
  // gives frame 0 and not -1.
  currentFrame = std::max(0, std::min(currentFrame, h.frameCount - 1));
  recomputeAllTracks();
  initGlobalTracks();
  if (engineHooks.setPreviewPlacementHold) engineHooks.setPreviewPlacementHold(0);
  // The current route is left out. The others get an empty range when routeLineMode is set, else
  // the range up to ROUTE_UNITS_END.
  for (int r = 0; r < ROUTE_COUNT; ++r)
    if (r != h.currentRoute && routeObjects[r] && engineHooks.updateRouteLineRange)
      engineHooks.updateRouteLineRange(r, 0.0, h.routeLineMode != 0 ? 0.0 : double(ROUTE_UNITS_END));
  if (engineHooks.refreshAfterProjectOpened) engineHooks.refreshAfterProjectOpened();
  return 0;
}
