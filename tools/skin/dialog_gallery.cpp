// Writes a PNG of each standard dialog of the widget kit as it shows over a
// main window: the message boxes, the selection list, the progress window,
// the text input, the file dialog in its three modes, the program and video
// settings, the overlay visibility, the waypoint optimiser, the colour
// requester and the font chooser. Every dialog runs for real on the headless
// window system; at its first timer tick the picture is taken and a
// scripted click closes it.
//   dialog_gallery <sheet.tga> <output folder>
#include "engine/project_records.h"
#include "gui/color_requester.h"
#include "gui/file_dialog.h"
#include "gui/font_chooser.h"
#include "gui/gui_dialog.h"
#include "gui/gui_panel.h"
#include "gui/message_box.h"
#include "gui/program_settings.h"
#include "gui/progress_window.h"
#include "gui/text_input.h"
#include "gui/video_settings.h"
#include "gui/visibility_dialog.h"
#include "gui/waypoint_optimiser.h"
#include "platform/utf16.h"
#include "gallery_kit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int W = 1280, H = 800;

HeadlessWindowSystem* headless = nullptr;
std::string outputFolder;

bool savePng(const std::string& name) { return saveGalleryPng(outputFolder, name); }

// What the first timer tick of the running dialog does: the picture, then
// a click (or a typed text and a click) that closes it.
struct Shot {
  std::string name;
  int clickX = 0, clickY = 0;
  std::u16string typed;
  bool taken = true;
  int closeId = -1;  // or the control of the running dialog that closes it
};
Shot shot;

void onTick() {
  if (shot.taken) return;
  shot.taken = true;
  if (!shot.typed.empty()) headless->postText(mainWindow->hwnd, shot.typed);
  savePng(shot.name);
  const GuiDialog* dialog = topDialog();
  if (shot.closeId >= 0 && dialog && dialog->panel) {
    const int index = findControl(dialog->panel, shot.closeId);
    if (index >= 0) {
      const GuiControl& c = dialog->panel->controls[index];
      shot.clickX = c.x + c.width / 2;
      shot.clickY = c.y + c.height / 2;
    }
  }
  headless->postMouse(mainWindow->hwnd, PM_LEFT_DOWN, shot.clickX, shot.clickY);
  headless->postMouse(mainWindow->hwnd, PM_LEFT_UP, shot.clickX, shot.clickY);
}

void expect(const std::string& name, int x, int y) {
  shot = Shot{name, x, y, {}, false};
}
// The picture, then a click on the dialog's control (its Cancel).
void expectClosedBy(const std::string& name, int controlId) {
  shot = Shot{name, 0, 0, {}, false, controlId};
}

// The settings dialogs over a record of the program's defaults.
void settingsDialogs() {
  static Preferences prefs;
  std::memset(&prefs, 0, sizeof prefs);
  prefs.videoFormat = 7;
  prefs.viewFlags = 1;
  prefs.quickHelp = 1;
  prefs.imageFormat = 3;
  prefs.imageFields = 1;
  prefs.jpegQuality = 85;
  prefs.deinterlace = 1;
  prefs.deinterlaceThreshold = 50;
  prefs.deinterlacePower = 50;
  prefs.safeAreaSize = 10;
  prefs.outputEyeDistance = 60;
  prefs.wmvQuality = 3;
  prefs.quickTimeQuality = 3;
  prefs.previewCalculation = 1;
  prefs.language = 2;
  static ProjectHeader header;
  std::memset(&header, 0, sizeof header);
  header.videoWidth = 720, header.videoHeight = 576, header.frameRate = 25.0;
  for (int i = 0; i < 3; ++i) {
    header.overlayVisibility[0][i] = -1;
    header.overlayVisibility[2][i] = 3484;
    header.overlayVisibility[3][i] = 1161;
  }
  header.overlayVisibility[1][1] = 1;
  guiHost.projectHeader = &header;

  expectClosedBy("program_settings", 101);
  showProgramSettings(W, &prefs, H);
  expectClosedBy("video_settings_images", 101);
  showVideoSettings(W, &prefs, H);
  prefs.videoFormat = 5;
  prefs.outputStereo = 1;
  expectClosedBy("video_settings_quicktime", 101);
  showVideoSettings(W, &prefs, H);
  prefs.videoFormat = 3;
  prefs.deinterlace = 0;
  expectClosedBy("video_settings_no_options", 101);
  showVideoSettings(W, &prefs, H);
  expectClosedBy("visibility_always", 101);
  showVisibilityDialog(W, 0, H);
  expectClosedBy("visibility_fade_in", 101);
  showVisibilityDialog(W, 1, H);
  static int trackPoints = 1840;
  guiHost.gpsTrackPointCount = &trackPoints;
  expectClosedBy("waypoint_optimiser", 101);
  showWaypointOptimiser(W, H);

  std::uint8_t colour[4] = {40, 140, 230, 160};  // blue, green, red, A
  expectClosedBy("color_requester", 131);
  showColorRequester(0, colour, W, H);
  expectClosedBy("color_requester_transparency", 131);
  showColorRequester(COLOR_MODE_TRANSPARENCY, colour, W, H);

  collectFontFiles();
  expectClosedBy("font_chooser", 101);
  showFontChooser(u"arial.ttf", W, H);
  std::printf("fonts listed: %d\n", fontFiles.count);
  freeFontFiles();
}


void makeTree(const std::string& root) {
  auto folder = [&](const std::string& p) { mkdir((root + p).c_str(), 0755); };
  auto file = [&](const std::string& p) { std::ofstream(root + p) << "x"; };
  folder("");
  folder("/Maps");
  folder("/Fotos Überblick");
  folder("/archive");
  folder("/.hidden");
  file("/Trip to Porto.prj");
  file("/alps.PRJ");
  file("/Zürich Rundfahrt.prj");
  file("/notes.txt");
  file("/.secret.prj");
  for (int i = 1; i <= 12; ++i) file("/Leg " + std::to_string(i) + ".prj");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: dialog_gallery sheet.tga output-folder\n");
    return 2;
  }
  outputFolder = argv[2];
  HeadlessWindowSystem system;
  headless = &system;
  if (!startGalleryKit(system, argv[1], "dialog_gallery")) return 1;
  GuiWindow* window = openGalleryWindow(W, H, onTick);
  if (!window) return 1;

  // Message boxes: box x = (W - 460) / 2, y = (H - E - 223) / 2.
  const int bx = (W - 460) / 2, by = (H - 223) / 2;
  expect("message_information", bx + 348 + 40, by + 184 + 10);
  showMessageBox(W, u"The project has been saved.", 0x09, H);
  expect("message_warning_yes_no_toggle", bx + 254 + 40, by + 184 + 10);
  showMessageBox(W, u"The project has been changed. Save the changes before the program ends?", 0xda, H);
  expect("message_three_buttons", bx + 160 + 40, by + 184 + 10);
  showMessageBox(W, u"Replace the route with the imported track?\nThe old points are lost.", 0x102, H);
  expect("message_error_retry", bx + 348 + 40, by + 184 + 10);
  showMessageBox(W, u"The video file could not be written.", 0x0, H);
  std::u16string tall;
  for (int i = 1; i <= 12; ++i) tall += u"Line " + utf8ToUtf16(std::to_string(i)) + u" of a long message.\n";
  const int extra = wrappedTextHeight(tall.c_str()) - 100;
  expect("message_tall", bx + 348 + 40, (H - extra - 223) / 2 + 184 + extra + 10);
  showMessageBox(W, tall.c_str(), 0x1a, H);

  // The selection list for a selector of 30 entries.
  GuiPanel* panel = createPanel(4);
  mainPanel = panel;
  addChoice(panel, 30, nullptr, 900, 400, 200, 500, 7);
  std::u16string labels;
  for (int i = 0; i < 30; ++i) labels += (i ? u"|Map style " : u"Map style ") + utf8ToUtf16(std::to_string(i + 1));
  buildChoiceImages(500, panel, labels.c_str(), 30);
  GuiControl& selector = panel->controls[0];
  {
    const int w = 200, h = 24, boxW = w + 68, boxH = 11 * h + 106;
    int x = std::max(900 + w / 2 - boxW / 2, 0), y = std::max(400 + h / 2 - boxH / 2, 0);
    expect("selection_list", x + w - 43 + 40, y + boxH - 40 + 10);
    runSelectionList(&selector, W, H);
  }
  freeAllControlImages(500, panel);
  destroyPanel(panel);
  mainPanel = nullptr;

  // The progress window, with and without Cancel.
  openProgressWindow(W, u"Recording video", 1, H);
  updateProgressWindow(62.5f);
  savePng("progress_cancel");
  closeProgressWindow();
  openProgressWindow(W, u"Loading project", 0, H);
  updateProgressWindow(0.0f);
  savePng("progress_plain");
  closeProgressWindow();

  // The text input.
  char16_t lines[5][41] = {};
  u16copy(lines[0], 41, u"Porto");
  u16copy(lines[1], 41, u"Ribeira");
  expect("text_input", (W - 360) / 2 + 248 + 40, (H - 233) / 2 + 194 + 10);
  showTextInput(lines[0], lines[1], lines[2], lines[3], lines[4], W, H);

  // The file dialog on a small tree.
  const std::string root = outputFolder + "/tree";
  makeTree(root);
  const int fx = (W - 548) / 2, fy = (H - 430) / 2;
  const std::u16string start = utf8ToUtf16(root + "/Trip to Porto.prj");
  const char16_t filter[] = u"Project\0*.prj\0GPS\0*.gpx;*.kml\0";
  u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, start.c_str());
  expect("file_open", fx + 436 + 40, fy + 388 + 10);
  showFileDialog(filter, FILE_DIALOG_OPEN);
  u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, start.c_str());
  expect("file_save", fx + 436 + 40, fy + 388 + 10);
  showFileDialog(filter, FILE_DIALOG_SAVE);
  u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, start.c_str());
  expect("file_folder", fx + 436 + 40, fy + 388 + 10);
  showFileDialog(filter, FILE_DIALOG_FOLDER);
  // A file chosen by a click on its row (row 8, at rows top + 8 x 20).
  u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, start.c_str());
  shot = Shot{"file_open_after_click", fx + 436 + 40, fy + 388 + 10, {}, false};
  system.postMouse(window->hwnd, PM_LEFT_DOWN, fx + 100, fy + 84 + 8 * 20 + 8);
  system.postMouse(window->hwnd, PM_LEFT_UP, fx + 100, fy + 84 + 8 * 20 + 8);
  showFileDialog(filter, FILE_DIALOG_OPEN);

  settingsDialogs();

  closeGalleryWindow(window);
  return 0;
}
