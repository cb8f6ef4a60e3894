// A new user's first video, made with the staged program as a user makes
// it, on the test's X server and in a home of its own with nothing in it:
// the project set to PAL DV and two seconds, SelmaroSat with its boundaries
// chosen in the map dialog, a GPX route from Paris to Rome (written by
// gpsbabel) imported through the file dialog and the optimiser, a label at
// Rome found with the place search, a library object beside it, the
// real-time preview played, a DV file and a JPEG series exported, the
// project saved, the program quit, started again and the project opened.
// The exports are checked with ffprobe, the saved project with our own
// reader, and every file the program opened in the stage (strace) against
// the stage's manifest. A picture of every step stays in the build tree
// (marevia/first_video/).
#include "marevia/x11_driving.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/project_settings_rows.h"
#include "engine/project_reader.h"
#include "engine/track_eval.h"
#include "export/player_display.h"
#include "gui/dialog_list.h"
#include "gui/video_settings_rows.h"
#include "gui/waypoint_optimiser_rows.h"
#include "maps/map_dialog_state.h"
#include "maps/object_selection_parts.h"
#include "marevia/control_places.h"
#include "platform/process.h"

namespace {

using namespace x11drive;

constexpr int WIDTH = 1024, HEIGHT = 720;
const char* const SHOTS = "first_video";

// The project after the PAL DV template: 720 x 576, PAL 4:3 pixels (their
// preview is narrower, so the controls under it lie lower).
const LayoutProject PAL_PROJECT{720, 576, 1, -1};
constexpr double PAL_PIXEL_ASPECT = 1.0666667;

// The project's length: the route time knob's least value, 30 frames, and
// twenty steps of one frame up.
constexpr int ROUTE_KNOB_MINIMUM = 30, ROUTE_STEPS_UP = 20;
constexpr int FRAMES = ROUTE_KNOB_MINIMUM + ROUTE_STEPS_UP;

// Main-window controls by their ids.
constexpr int PROJECT_BUTTON = 408, MAPS_BUTTON = 409, OBJECTS_TAB = 411, EXPORT_BUTTON = 416;
constexpr int ROUTE_TAB = 410, FREE_OBJECTS_TAB = 425, ADD_FREE_OBJECT = 901;
constexpr int GPS_IMPORT = 153;
constexpr int TEXTS_TAB = 412, FREE_TEXTS_TAB = 427, TEXT_AT_PLACE = 946;
constexpr int PLAY_BUTTON = 3;  // of the real-time preview's bar
constexpr int REALTIME_PREVIEW = 460, LOAD_PROJECT = 451, SAVE_PROJECT_AS = 453, EXIT_PROGRAM = 457;

// Dialog places from the dialogs' rows: each box centred in the window.
// Buttons made by addDialogButton are 93 x 24, text fields 16 high.
constexpr int BUTTON_HALF_WIDTH = 46, BUTTON_HALF_HEIGHT = 12;
// The project settings: the template choice (239 x 24 at 200, 121), the
// route time's knob (80 wide at 218, 345) and its step-up arrow (18 x 24 at
// 298, 345), Ok at (252, 465).
const DialogBox PROJECT_BOX = centredBox(WIDTH, HEIGHT, PROJECT_SETTINGS_WIDTH, PROJECT_SETTINGS_HEIGHT);
// The selection list a choice of more entries than the window holds opens:
// 68 wider than the choice, LIST_ROWS rows of its height plus 106, centred
// on the choice; the rows from (18, 49), its up arrow at (w + 22, 45) and
// Ok at (w - 137, height - 40).
constexpr int TEMPLATE_CHOICE_X = 200, TEMPLATE_CHOICE_Y = 121, CHOICE_WIDTH = 239, CHOICE_HEIGHT = 24;
// The advanced map dialog: the base-map choice (232 x 24 at 180, 65), the
// boundaries' check box (28 x 24 at 180, 345), Ok at (227, 661).
const DialogBox MAP_BOX = centredBox(WIDTH, HEIGHT, MAP_DIALOG_WIDTH, ADVANCED_MAP_DIALOG_HEIGHT);
// The file dialog, 548 x 430: the name field (402 wide at 120, 351), Ok at (342, 388).
const DialogBox FILE_BOX = centredBox(WIDTH, HEIGHT, 548, 430);
// The optimiser: the target field (182 wide at 198, 76), Ok at (193, 137).
const DialogBox OPTIMISER_BOX = centredBox(WIDTH, HEIGHT, OPTIMISER_WIDTH, OPTIMISER_HEIGHT);
// The place search without its text option, 730 x 451: the search word
// field (241 wide at 115, 51), the population choice (250 x 24 at 462, 46;
// its sixth class "from 1.000.000"), Ok at (525, height - 41).
constexpr int PLACE_BOX_HEIGHT = 451;
const DialogBox PLACE_BOX = centredBox(WIDTH, HEIGHT, 730, PLACE_BOX_HEIGHT);
// The object selection: Ok at (670, 557).
const DialogBox OBJECT_BOX = centredBox(WIDTH, HEIGHT, SELECTION_BOX_WIDTH, SELECTION_BOX_HEIGHT);
// The video settings: the format choice (215 x 24 at 200, 65; its entries
// DV Raw 0 to Single images 7), the image type choice below it (at 200,
// 121; JPEG its fourth), Ok at (230, 409).
const DialogBox VIDEO_BOX = centredBox(WIDTH, HEIGHT, VIDEO_SETTINGS_WIDTH, VIDEO_SETTINGS_HEIGHT);
constexpr int FORMAT_DV_RAW = 0, FORMAT_SINGLE_IMAGES = 7, IMAGE_TYPE_JPEG = 3;
// The preferences' video format a fresh home starts with (Windows Media Video).
constexpr int FIRST_VIDEO_FORMAT = 6;
// A question box's rightmost button, 94 right of the one both kinds share.
constexpr int QUESTION_NO_X = QUESTION_BUTTON_X + 94;

struct Point {
  double latitude, longitude;
};
constexpr Point PARIS{48.8566, 2.3522}, ROME{41.9028, 12.4964};
// Rome as the place database has it (12° 30' 40" E, 41° 53' 30" N).
constexpr Point ROME_PLACE{41.0 + 53.0 / 60 + 30.0 / 3600, 12.0 + 30.0 / 60 + 40.0 / 3600};
constexpr int OPTIMISED_POINTS = 6;

// The stage's files the program looks for and may not find, on purpose: a
// style's next info.txt ends the list of styles, a colour preference file
// is optional, tiles of levels that are not staged fall back to coarser
// ones.
const char* const INTENDED_PROBES[] = {
    "data/3dpool/objects/*/style*/info.txt",
    "data/3dpool/objects/*/color.prf",
};

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The brightest pixel's brightness less the darkest's; 0 for no picture.
int colourSpread(const Image& image) {
  int least = 765, most = 0;
  for (std::uint32_t p : image.pixels) {
    least = std::min(least, brightness(p));
    most = std::max(most, brightness(p));
  }
  return image.pixels.empty() ? 0 : most - least;
}

// ffprobe's answer for the first video stream: codec, size, rate and the
// frames counted by decoding.
std::string probe(const fs::path& file) {
  const fs::path out = file.string() + ".probe";
  const std::string command = "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                              "stream=codec_name,width,height,r_frame_rate,nb_read_frames -of "
                              "default=noprint_wrappers=1 '" + file.string() + "' > '" + out.string() + "' 2>&1";
  if (std::system(command.c_str()) != 0) return "";
  return readAll(out);
}

// A decoded frame's grey levels spread: the frame is not of one colour.
bool decodedFrameVaries(const fs::path& video, int frame, const fs::path& picture) {
  const std::string command = "ffmpeg -v error -y -i '" + video.string() + "' -vf 'select=eq(n\\," +
                              std::to_string(frame) + ")' -frames:v 1 '" + picture.string() + "'";
  if (std::system(command.c_str()) != 0) return false;
  return colourSpread(loadPng(picture.string())) > 60;
}

std::set<std::string> manifestPaths(const fs::path& manifest) {
  std::set<std::string> paths;
  std::ifstream in(manifest);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    paths.insert(line.substr(0, line.find('\t')));
  }
  return paths;
}

struct StageOpen {
  std::string path;  // below the stage
  bool opened;
};

// The opens of the strace log that name files below the stage (folders
// left out), relative paths taken from the folder the program ran in.
std::vector<StageOpen> stageOpens(const fs::path& log, const fs::path& stage, const fs::path& workingFolder) {
  std::vector<StageOpen> found;
  std::ifstream in(log);
  std::string line;
  const std::regex open(R"re(open(at2?)?\((AT_FDCWD, )?"([^"]*)", ([^,)]*)[^=]*= (-?\d+))re");
  const std::string prefix = stage.string() + "/";
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, open)) continue;
    if (m[4].str().find("O_DIRECTORY") != std::string::npos) continue;
    fs::path path = m[3].str();
    if (path.is_relative()) path = workingFolder / path;
    const std::string text = path.lexically_normal().string();
    if (text.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code ignored;
    if (fs::is_directory(text, ignored)) continue;
    found.push_back({text.substr(prefix.size()), std::stol(m[5].str()) >= 0});
  }
  return found;
}

template <std::size_t N>
bool matchesAny(const char* const (&patterns)[N], const std::string& path) {
  for (const char* pattern : patterns)
    if (fnmatch(pattern, path.c_str(), 0) == 0) return true;
  return false;
}

bool tracingWorks() {
  int status = -1;
  return runProcessAndWait({"strace", "-f", "-qq", "-o", "/dev/null", "true"}, &status) == 0 && status == 0;
}

class X11FirstVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = XOpenDisplay(nullptr);
    if (!display_) GTEST_SKIP() << "no X display";
    root_ = fs::temp_directory_path() / ("mrv-first-video-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    home_ = root_ / "home";
    for (const fs::path& folder : {home_, root_ / "config", root_ / "data"}) fs::create_directories(folder);
    shots_ = fs::path(MAREVIA_BINARY_DIR) / "marevia" / SHOTS;
    fs::remove_all(shots_);
    traced_ = tracingWorks();
  }

  void TearDown() override {
    program_.reset();
    if (display_) XCloseDisplay(display_);
    if (!root_.empty()) fs::remove_all(root_);
  }

  // The staged program with the fresh home, under strace when it traces here.
  void start(const std::string& run) {
    program_ = std::make_unique<ProgramRun>(display_);
    const std::string stagedProgram = std::string(MAREVIA_STAGE_DIR) + "/marevia";
    std::vector<std::string> command = {stagedProgram};
    if (traced_) {
      const fs::path log = root_ / (run + ".strace");
      traces_.push_back(log);
      command = {"/usr/bin/strace", "-f", "-qq", "--seccomp-bpf", "-e", "trace=open,openat,openat2",
                 "-o", log.string(), stagedProgram};
    }
    output_ = root_ / (run + ".out");
    ASSERT_EQ(program_->start(command,
                              {{"HOME", home_.string()},
                               {"XDG_CONFIG_HOME", (root_ / "config").string()},
                               {"XDG_DATA_HOME", (root_ / "data").string()}},
                              output_, 120),
              0)
        << "no window; the program said: " << readAll(output_);
    // Drawn: the bars are there and the preview shows the globe (or the
    // last project, which the program opens again), no longer black.
    EXPECT_TRUE(waitUpTo([&] {
      return colourSpread(crop(program_->grab(), x11drive::PREVIEW_X, x11drive::PREVIEW_Y, x11drive::PREVIEW_WIDTH,
                               x11drive::PREVIEW_HEIGHT)) > 200;
    }, 120)) << "nothing drawn";
    settle(90, 1000);
  }

  // ---- looking

  void shot(const std::string& name) { savePng(program_->grab(), name + ".png", SHOTS); }

  // Waits until the window stays the same for quiet milliseconds (within
  // seconds).
  bool settle(int seconds = 60, int quiet = 300) {
    Image last = program_->grab();
    auto stillSince = Clock::now();
    return waitUpTo([&] {
      ProgramRun::pause(100);
      Image now = program_->grab();
      if (meanDifference(now, last) >= 0.02) stillSince = Clock::now();
      last = std::move(now);
      return Clock::now() - stillSince >= std::chrono::milliseconds(quiet);
    }, seconds);
  }

  // Clicks and waits until the part of the window changed and settled: a
  // dialog opened or closed, a list dropped down.
  bool clickAndWait(int x, int y, int seconds = 60) {
    const Image before = program_->grab();
    program_->click(x, y);
    const bool changed = waitUpTo([&] { return meanDifference(program_->grab(), before) > 0.05; }, seconds);
    return settle(seconds) && changed;
  }

  void clickControl(int id, const LayoutProject& project = PAL_PROJECT) {
    const ControlPlace place = mainControlPlace(id, WIDTH, HEIGHT, project);
    ASSERT_TRUE(place.found()) << "control " << id;
    EXPECT_TRUE(clickAndWait(place.centreX(), place.centreY())) << "nothing came of control " << id;
  }

  // Types into a text field after clearing what it holds.
  void typeInto(int x, int y, const std::string& text) {
    program_->click(x, y);
    program_->key(XK_End);
    for (int i = 0; i < 64; ++i) program_->key(XK_BackSpace);
    program_->type(text);
  }

  // A drop-down list of a choice at (x, y) whose entry `selected` is shown:
  // the entries lie a control's height apart around it.
  void chooseFromDropDown(int x, int y, int selected, int entry) {
    ASSERT_TRUE(clickAndWait(x, y)) << "no list at " << x << ", " << y;
    EXPECT_TRUE(clickAndWait(x, y + (entry - selected) * CHOICE_HEIGHT)) << "entry " << entry;
  }

  // The name typed into the file dialog, then Ok.
  void answerFileDialog(const std::string& name, const std::string& picture) {
    typeInto(FILE_BOX.atX(120 + 200), FILE_BOX.atY(351 + 8), name);
    shot(picture);
    EXPECT_TRUE(clickAndWait(FILE_BOX.atX(342 + BUTTON_HALF_WIDTH), FILE_BOX.atY(388 + BUTTON_HALF_HEIGHT)));
  }

  // Waits for a question box (its frame as in every question), keeps its
  // picture and clicks the button at x; the box goes unless the program
  // ends with it.
  void answerQuestionAt(int x, const std::string& picture, bool programStays = true) {
    ASSERT_TRUE(waitUpTo([&] { return warningQuestionShown(program_->grab()); }, 60)) << "no question for " << picture;
    settle();
    shot(picture);
    if (programStays) EXPECT_TRUE(clickAndWait(x, QUESTION_BUTTON_Y));
    else program_->click(x, QUESTION_BUTTON_Y);
  }

  // ---- the steps

  // PAL DV from the template list and the route time down to two seconds.
  void setUpProject() {
    clickControl(PROJECT_BUTTON, {});
    shot("02_project_settings");
    const int choiceX = PROJECT_BOX.atX(TEMPLATE_CHOICE_X), choiceY = PROJECT_BOX.atY(TEMPLATE_CHOICE_Y);
    ASSERT_TRUE(clickAndWait(choiceX + CHOICE_WIDTH / 2, choiceY + CHOICE_HEIGHT / 2)) << "no template list";
    const int listWidth = CHOICE_WIDTH + 68, listHeight = LIST_ROWS * CHOICE_HEIGHT + 106;
    const int listX = choiceX + CHOICE_WIDTH / 2 - listWidth / 2, listY = choiceY + CHOICE_HEIGHT / 2 - listHeight / 2;
    // Up to the list's first entry, PAL DV, which then lies in the middle row.
    for (int i = 0; i < 40; ++i) program_->click(listX + CHOICE_WIDTH + 22 + 14, listY + 45 + 9);
    settle();
    const int rowX = listX + 18 + CHOICE_WIDTH / 2, middleRowY = listY + 49 + LIST_MIDDLE_ROW * CHOICE_HEIGHT + 12;
    program_->click(rowX, middleRowY);
    settle();
    shot("03_template_list");
    ASSERT_TRUE(clickAndWait(listX + CHOICE_WIDTH - 137 + BUTTON_HALF_WIDTH, listY + listHeight - 40 + BUTTON_HALF_HEIGHT));
    // The knob dragged to its least value, then stepped up.
    const int knobY = PROJECT_BOX.atY(345 + 12);
    program_->press(PROJECT_BOX.atX(218 + 40), knobY);
    for (int dx = 10; dx <= 300; dx += 10) program_->dragTo(PROJECT_BOX.atX(218 + 40) - dx, knobY);
    program_->release();
    for (int i = 0; i < ROUTE_STEPS_UP; ++i) program_->click(PROJECT_BOX.atX(298 + 9), knobY);
    settle();
    shot("04_project_pal_dv");
    EXPECT_TRUE(clickAndWait(PROJECT_BOX.atX(252 + BUTTON_HALF_WIDTH), PROJECT_BOX.atY(465 + BUTTON_HALF_HEIGHT)));
  }

  void chooseMaps() {
    clickControl(MAPS_BUTTON);
    // SelmaroSat, the new project's base map, is the entry the list shows
    // at the choice's place.
    const int choiceX = MAP_BOX.atX(180 + 116), choiceY = MAP_BOX.atY(65 + 12);
    ASSERT_TRUE(clickAndWait(choiceX, choiceY));
    shot("05_base_maps");
    ASSERT_TRUE(clickAndWait(choiceX, choiceY));
    EXPECT_TRUE(clickAndWait(MAP_BOX.atX(180 + 14), MAP_BOX.atY(345 + 12)));
    shot("06_map_dialog");
    EXPECT_TRUE(clickAndWait(MAP_BOX.atX(227 + BUTTON_HALF_WIDTH), MAP_BOX.atY(661 + BUTTON_HALF_HEIGHT)));
    settle();
    shot("07_maps_chosen");
  }

  void importRoute() {
    const fs::path csv = fs::path(MAREVIA_SOURCE_DIR) / "marevia/testdata/paris_rome.csv";
    int status = -1;
    ASSERT_EQ(runProcessAndWait({"gpsbabel", "-t", "-i", "unicsv", "-f", csv.string(), "-o", "gpx", "-F",
                                 (home_ / "paris_rome.gpx").string()},
                                &status),
              0);
    ASSERT_EQ(status, 0);
    clickControl(GPS_IMPORT);
    answerFileDialog("paris_rome.gpx", "08_gps_file");
    settle();
    shot("09_optimiser");
    typeInto(OPTIMISER_BOX.atX(198 + 90), OPTIMISER_BOX.atY(76 + 8), std::to_string(OPTIMISED_POINTS));
    EXPECT_TRUE(clickAndWait(OPTIMISER_BOX.atX(193 + BUTTON_HALF_WIDTH), OPTIMISER_BOX.atY(137 + BUTTON_HALF_HEIGHT)));
    settle();
    shot("10_route_imported");
  }

  // A text at Rome, found by its name among the big towns, reading the
  // place's name; the camera flies there.
  void labelRome() {
    clickControl(TEXTS_TAB);
    clickControl(FREE_TEXTS_TAB);
    clickControl(TEXT_AT_PLACE);
    typeInto(PLACE_BOX.atX(115 + 120), PLACE_BOX.atY(51 + 8), "Rome");
    program_->key(XK_Return);
    settle();
    chooseFromDropDown(PLACE_BOX.atX(462 + 125), PLACE_BOX.atY(46 + 12), 0, 5);
    shot("11_place_search");
    EXPECT_TRUE(clickAndWait(PLACE_BOX.atX(525 + BUTTON_HALF_WIDTH), PLACE_BOX.atY(PLACE_BOX_HEIGHT - 41 + BUTTON_HALF_HEIGHT)));
    settle(60, 2000);  // the camera's flight to Rome
    shot("12_label_at_rome");
  }

  // The library's first object at the camera, which looks at Rome now.
  void placeObject() {
    clickControl(OBJECTS_TAB);
    clickControl(FREE_OBJECTS_TAB);
    clickControl(ADD_FREE_OBJECT);
    shot("13_object_selection");
    EXPECT_TRUE(clickAndWait(OBJECT_BOX.atX(670 + BUTTON_HALF_WIDTH), OBJECT_BOX.atY(557 + BUTTON_HALF_HEIGHT)));
    // An object with a place of its own asks whether to take it: no, it
    // stays at the camera.
    if (waitUpTo([&] { return warningQuestionShown(program_->grab()); }, 5)) answerQuestionAt(QUESTION_NO_X, "14_object_place_question");
    settle();
    shot("15_object_placed");
  }

  // Plays the animation for a few seconds: its frame counter moves on,
  // then Play again stops it and Cancel closes the preview.
  void playPreview() {
    clickControl(REALTIME_PREVIEW);
    const PlayerGeometry g = playerGeometry(720, 576, PAL_PIXEL_ASPECT, 0, WIDTH, HEIGHT);
    shot("16_realtime_preview");
    // The bar's buttons (28 x 24) lie around the view's centre, the fourth
    // plays; the counter's box (75 x 20) is at (17, barHeight - 36).
    const int rowY = g.top + g.barHeight - 40 + 12;
    const int playX = g.left + g.viewWidth / 2 + playerButtonFace(PLAY_BUTTON).offset + 14;
    const auto counter = [&] { return crop(program_->grab(), g.left + 17, g.top + g.barHeight - 36, 75, 20); };
    const Image atStart = counter();
    program_->click(playX, rowY);
    EXPECT_TRUE(waitUpTo([&] { return meanDifference(counter(), atStart) > 1.0; }, 60)) << "the preview did not play";
    ProgramRun::pause(3000);
    shot("17_realtime_playing");
    program_->click(playX, rowY);
    settle();
    EXPECT_TRUE(clickAndWait(g.left + g.barWidth - 115 + BUTTON_HALF_WIDTH, rowY));
  }

  // The export dialog with the format chosen, then the file dialog.
  void exportAs(int format, int shownFormat, const std::string& name, const std::string& picture) {
    clickControl(EXPORT_BUTTON);
    chooseFromDropDown(VIDEO_BOX.atX(200 + 107), VIDEO_BOX.atY(65 + 12), shownFormat, format);
    if (format == FORMAT_SINGLE_IMAGES) chooseFromDropDown(VIDEO_BOX.atX(200 + 107), VIDEO_BOX.atY(121 + 12), 0, IMAGE_TYPE_JPEG);
    shot(picture);
    EXPECT_TRUE(clickAndWait(VIDEO_BOX.atX(230 + BUTTON_HALF_WIDTH), VIDEO_BOX.atY(409 + BUTTON_HALF_HEIGHT)));
    answerFileDialog(name, picture + "_file");
  }

  // Waits for a recording to end: its files are there and the window is
  // still again (the progress box gone).
  template <typename Done>
  void awaitRecording(Done done, const std::string& picture) {
    ProgramRun::pause(1500);
    shot(picture);
    EXPECT_TRUE(waitUpTo(done, 480)) << picture << " did not end";
    settle();
  }

  void saveAndQuit() {
    clickControl(SAVE_PROJECT_AS);
    answerFileDialog("trip.prj", "22_save_as");
    EXPECT_TRUE(waitUpTo([&] { return fs::exists(home_ / "trip.prj"); }, 30));
    clickControl(EXIT_PROGRAM);
    answerQuestionAt(QUESTION_BUTTON_X, "23_quit_question", false);
    EXPECT_EQ(program_->exitStatus(60), 0) << readAll(output_);
  }

  void openAgain() {
    start("second");
    // The program opens the last project again at its start; its progress
    // box may stand still a while between steps.
    waitUpTo([&] { return program_->title().find("trip") != std::string::npos; }, 120);
    settle(120, 2000);
    shot("24_restarted");
    clickControl(LOAD_PROJECT);
    answerQuestionAt(QUESTION_BUTTON_X, "25_load_question");
    settle();
    answerFileDialog("trip.prj", "26_open_file");
    settle(90);
    shot("27_project_opened");
    EXPECT_NE(program_->title().find("trip"), std::string::npos) << program_->title();
    program_->requestClose();
    answerQuestionAt(QUESTION_BUTTON_X, "28_quit_question", false);
    EXPECT_EQ(program_->exitStatus(60), 0) << readAll(output_);
  }

  // ---- the checks

  void checkDv(const fs::path& dv) {
    const std::string probed = probe(dv);
    EXPECT_NE(probed.find("codec_name=dvvideo"), std::string::npos) << probed;
    EXPECT_NE(probed.find("width=720\nheight=576"), std::string::npos) << probed;
    EXPECT_NE(probed.find("r_frame_rate=25/1"), std::string::npos) << probed;
    EXPECT_NE(probed.find("nb_read_frames=" + std::to_string(FRAMES) + "\n"), std::string::npos) << probed;
    EXPECT_EQ(fs::file_size(dv), std::uintmax_t(FRAMES) * 144000u);  // PAL DV frames are 144,000 bytes
    EXPECT_TRUE(decodedFrameVaries(dv, FRAMES / 2, shots_ / "20_dv_frame.png"));
  }

  std::vector<fs::path> seriesImages() const {
    std::vector<fs::path> images;
    for (const auto& entry : fs::directory_iterator(home_)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("trip_", 0) == 0 && entry.path().extension() == ".jpg") images.push_back(entry.path());
    }
    std::sort(images.begin(), images.end());
    return images;
  }

  void checkSeries() {
    const std::vector<fs::path> images = seriesImages();
    ASSERT_EQ(images.size(), std::size_t(FRAMES));
    EXPECT_EQ(images.front().filename(), "trip_00001.jpg");
    EXPECT_EQ(images.back().filename(), "trip_000" + std::to_string(FRAMES) + ".jpg");
    const std::string probed = probe(images[FRAMES / 2]);
    EXPECT_NE(probed.find("codec_name=mjpeg"), std::string::npos) << probed;
    EXPECT_NE(probed.find("width=720\nheight=576"), std::string::npos) << probed;
  }

  void checkProject(const fs::path& file) {
    ProjectImage image;
    ASSERT_EQ(readProjectImageFile(file.string(), image, false), PROJECT_READ_OK);
    const ProjectHeader& h = image.header;
    EXPECT_EQ(h.videoWidth, 720);
    EXPECT_EQ(h.videoHeight, 576);
    EXPECT_EQ(h.frameCount, FRAMES);
    EXPECT_EQ(std::u16string(h.mapLayers[0].name), u"SelmaroSat");
    EXPECT_EQ(h.boundariesShown, 1);
    // The optimised track from Paris to Rome.
    const StagedSlot& route = image.slots[0];
    ASSERT_EQ(route.count, OPTIMISED_POINTS);
    const auto& longitudes = route.keys[TRACK_LONGITUDE];
    const auto& latitudes = route.keys[TRACK_LATITUDE];
    ASSERT_EQ(longitudes.size(), std::size_t(route.count));
    ASSERT_EQ(latitudes.size(), std::size_t(route.count));
    EXPECT_NEAR(latitudes.front().value, PARIS.latitude, 1e-4);
    EXPECT_NEAR(longitudes.front().value, PARIS.longitude, 1e-4);
    EXPECT_NEAR(latitudes.back().value, ROME.latitude, 1e-4);
    EXPECT_NEAR(longitudes.back().value, ROME.longitude, 1e-4);
    // The label at Rome as the place database has it.
    ASSERT_EQ(image.texts.size(), 1u);
    EXPECT_EQ(std::u16string(image.texts[0].lines[0]), u"Rome");
    EXPECT_NEAR(image.texts[0].latitude, ROME_PLACE.latitude, 1e-3);
    EXPECT_NEAR(image.texts[0].longitude, ROME_PLACE.longitude, 1e-3);
    // The object at the camera over Rome.
    ASSERT_EQ(image.objects.size(), 1u);
    EXPECT_EQ(image.objects[0].kind, 0);
    EXPECT_NEAR(image.objects[0].latitude, ROME_PLACE.latitude, 0.5);
    EXPECT_NEAR(image.objects[0].longitude, ROME_PLACE.longitude, 0.5);
  }

  void checkOpenedFiles() {
    if (!traced_) {
      std::printf("strace cannot trace here: the opened files were not checked\n");
      return;
    }
    const fs::path stage = fs::path(MAREVIA_STAGE_DIR).lexically_normal();
    const std::set<std::string> manifest = manifestPaths(stage / "MANIFEST.tsv");
    ASSERT_FALSE(manifest.empty());
    std::set<std::string> unlisted, unintended;
    int opened = 0;
    for (const fs::path& log : traces_)
      for (const StageOpen& open : stageOpens(log, stage, fs::current_path())) {
        if (open.opened) {
          ++opened;
          if (!manifest.count(open.path)) unlisted.insert(open.path);
        } else if (!matchesAny(INTENDED_PROBES, open.path)) {
          unintended.insert(open.path);
        }
      }
    EXPECT_GT(opened, 0);
    for (const std::string& path : unlisted) ADD_FAILURE() << "opened, not in the manifest: " << path;
    for (const std::string& path : unintended) ADD_FAILURE() << "not found, and no intended probe: " << path;
  }

  Display* display_ = nullptr;
  std::unique_ptr<ProgramRun> program_;
  fs::path root_, home_, shots_, output_;
  bool traced_ = false;
  std::vector<fs::path> traces_;
};

TEST_F(X11FirstVideo, ANewUsersTripFromParisToRome) {
  start("first");
  shot("01_started");
  setUpProject();
  chooseMaps();
  importRoute();
  labelRome();
  placeObject();
  playPreview();

  exportAs(FORMAT_DV_RAW, FIRST_VIDEO_FORMAT, "trip.dv", "18_export_dv");
  awaitRecording([&] { return fs::exists(home_ / "trip.dv"); }, "19_writing_dv");
  exportAs(FORMAT_SINGLE_IMAGES, FORMAT_DV_RAW, "trip.jpg", "21_export_jpeg");
  awaitRecording([&] { return seriesImages().size() >= std::size_t(FRAMES); }, "21_writing_jpeg");
  saveAndQuit();
  openAgain();

  if (fs::exists(home_ / "trip.dv")) checkDv(home_ / "trip.dv");
  else ADD_FAILURE() << "no DV file";
  checkSeries();
  checkProject(home_ / "trip.prj");
  checkOpenedFiles();
}

}  // namespace
