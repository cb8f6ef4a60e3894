/*
 * Lets the user pick a compressor and a quality level, and copies the pick to the caller's options
 * when Ok is accepted. A row table describes the controls, and runSettingsDialog gets callbacks
 * that supply texts and start values and react to changes. These callbacks carry no pointer to the
 * caller's data, so they share one file-level record that is filled before the dialog runs and
 * cleared after it. Two of these dialogs can therefore not run at once.
 */
#include "export/avi_compression_dialog.h"

#include <iterator>
#include <string>

#include "gui/dialog_table.h"
#include "gui/dialog_words.h"
#include "gui/gui_dialog.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"

namespace {

constexpr int BOX_WIDTH = 460, BOX_HEIGHT = 148;
constexpr int CAPACITY = 20;
constexpr int TEXT_QUALITIES = 573;
constexpr int TEXT_OK = 55, TEXT_CANCEL = 56;

// The words of the dialog, which the language tables do not hold.
enum CompressionWord { WORD_TITLE, WORD_COMPRESSOR, WORD_QUALITY, WORD_UNCOMPRESSED, COMPRESSION_WORD_COUNT };
const DialogWordRow compressionWords[] = {
    /* WORD_TITLE */ {u"Videokomprimierung", u"Video compression", u"Compression vidéo", u"Compressione video"},
    /* WORD_COMPRESSOR */ {u"Komprimierer:", u"Compressor:", u"Compresseur :", u"Compressore:"},
    /* WORD_QUALITY */ {u"Qualität:", u"Quality:", u"Qualité :", u"Qualità:"},
    /* WORD_UNCOMPRESSED */
    {u"Unkomprimiert (24 Bit RGB)", u"Uncompressed (24-bit RGB)", u"Non compressé (RVB 24 bits)",
     u"Non compresso (RGB a 24 bit)"},
};
// Catches a missing or extra row, but not two rows in the wrong order; the rows must follow
// CompressionWord.
static_assert(std::size(compressionWords) == COMPRESSION_WORD_COUNT);

// The controls, relative to the 460 x 148 box: captions 170 x 20
// right-aligned at x 20, the choices 239 wide at x 200.
const DialogRow compressionRows[] = {
    /* 102 */ labelRow(CD_TITLE, 20, 5, 420, 26, NO_TEXT, ROW_TITLE_FONT, FLAG_ALIGN_LEFT),
    /* 1110 */ labelRow(CD_COMPRESSOR_CAPTION, 20, 46, 170, 20, NO_TEXT, ROW_SMALL_FONT, FLAG_ALIGN_RIGHT),
    /* 1111 */ labelRow(CD_QUALITY_CAPTION, 20, 74, 170, 20, NO_TEXT, ROW_SMALL_FONT, FLAG_ALIGN_RIGHT),
    /* 110 */ choiceRow(CD_COMPRESSOR, 200, 46, 239, NO_TEXT),
    /* 111 */ choiceRow(CD_QUALITY, 200, 74, 239, TEXT_QUALITIES),
    /* 100 */ buttonRow(CD_OK, 254, 110, TEXT_OK),
    /* 101 */ buttonRow(CD_CANCEL, 348, 110, TEXT_CANCEL),
};
constexpr int ROW_COUNT = static_cast<int>(std::size(compressionRows));

// The member compressor is a position in offered, not an id: if offered holds AVI_UNCOMPRESSED and
// AVI_HUFFYUV, position 1 means Huffyuv. The arrays behind offered and options belong to the
// caller and must outlive the dialog.
struct Running {
  const AviCompressorId* offered = nullptr;
  int count = 0;
  int compressor = 0;  // entry in offered
  int quality = AVI_DEFAULT_QUALITY;
  AviCompressOptions* options = nullptr;
  // Kept here because rowText returns a pointer into this string, which must stay valid while the
  // dialog runs.
  std::u16string entries;
};
Running running;

// The uncompressed row of aviCompressors has a null name, so its name comes from the translated
// words.
const char16_t* compressorName(AviCompressorId id) {
  return id == AVI_UNCOMPRESSED ? dialogWord(compressionWords[WORD_UNCOMPRESSED]) : aviCompressors[id].name;
}

const char16_t* rowText(int id) {
  switch (id) {
    case CD_TITLE: return dialogWord(compressionWords[WORD_TITLE]);
    case CD_COMPRESSOR_CAPTION: return dialogWord(compressionWords[WORD_COMPRESSOR]);
    case CD_QUALITY_CAPTION: return dialogWord(compressionWords[WORD_QUALITY]);
    case CD_COMPRESSOR: return running.entries.c_str();
    // The quality and button rows name their text ids in the table and need no text from here.
    default: return nullptr;
  }
}

int startValue(int id) { return id == CD_COMPRESSOR ? running.compressor : id == CD_QUALITY ? running.quality : 0; }

// The quality levels mean something only to a lossy compressor.
void enableQuality(GuiDialog& dialog) {
  const int ids[] = {CD_QUALITY};
  // Two lookups: the list position gives the id, and the id gives the table row. This also runs as
  // the drawValues callback, not just after a change.
  enableDialogControlsById(dialog, ids, 1, aviCompressors[running.offered[running.compressor]].hasQuality);
}

// Changing the compressor leaves the quality level alone, so it is still there when the user
// returns to a compressor that uses it.
void changeChoice(GuiDialog& dialog, int id) {
  if (id == CD_COMPRESSOR) {
    const int entry = getChoiceValue(dialog.panel, CD_COMPRESSOR);
    // A value outside the list keeps the former pick, so offered is never read past its count.
    if (entry >= 0 && entry < running.count) running.compressor = entry;
    enableQuality(dialog);
  } else if (id == CD_QUALITY) {
    const int level = getChoiceValue(dialog.panel, CD_QUALITY);
    if (level >= 0 && level < AVI_QUALITY_LEVELS) running.quality = level;
  }
}

// The one place that writes to the caller's options; on Cancel they keep their old values.
int acceptChoice() {
  AviCompressOptions& o = *running.options;
  o.chosen = true;
  o.compressor = running.offered[running.compressor];
  o.quality = running.quality;
  return 0;
}

}  // namespace

int showAviCompressionDialog(GuiWindow* owner, AviCompressOptions* options, const AviCompressorId* offered,
                             int count) {
  if (!owner || !options || !offered || count <= 0) return -1;
  running = Running{};
  running.offered = offered;
  running.count = count;
  running.options = options;
  // Joins the names with bars, as in "Uncompressed (24-bit RGB)|Motion JPEG|H.264". If the options
  // ask for H.264 here, the start position is 2; a compressor that is not offered leaves it at 0.
  for (int i = 0; i < count; ++i) {
    if (offered[i] == options->compressor) running.compressor = i;
    if (i > 0) running.entries += u'|';
    running.entries += compressorName(offered[i]);
  }
  if (options->quality >= 0 && options->quality < AVI_QUALITY_LEVELS) running.quality = options->quality;

  GuiDialog dialog;
  openDialog(dialog);
  centreDialogBox(dialog, owner->width, owner->height, BOX_WIDTH, BOX_HEIGHT);
  SettingsDialog settings;
  settings.rows = compressionRows;
  settings.count = ROW_COUNT;
  settings.capacity = CAPACITY;
  settings.binding.startValue = startValue;
  settings.binding.textOf = rowText;
  settings.drawFrames = [](GuiDialog& d) {
    drawDialogBoxFrame(d);
    // The first panel spans y 41 to 101 around the two choices, the second y 106 to 138 around the
    // buttons, so they must move with the rows.
    drawDialogPanel(d, 10, 41, 438, 60);
    drawDialogPanel(d, 249, 106, 199, 32);
  };
  settings.drawValues = enableQuality;
  settings.onChoice = changeChoice;
  settings.onOk = acceptChoice;
  const int result = runSettingsDialog(dialog, settings);
  // Drops the pointers to the caller's data, which may not live beyond this call.
  running = Running{};
  return result;
}
