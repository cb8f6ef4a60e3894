#pragma once
// The skin: one sheet image cut at start-up into fixed piece buffers (faces,
// frame corners and edges, tab and selector faces, knob strips, masks and a
// few colours), and the composers that build the state images of buttons,
// toggles, colour swatches, tabs, the view switch, label buttons and
// selectors from those pieces and a text label.
//
// The piece table is generated at build time from the declarative list in
// data/skin/pieces.txt, which also drives the tool that draws the sheet.
#include "gui/gui_control.h"
#include "gui/raster.h"

#include <cstdint>
#include <string>

enum SkinPieceKind {
  PIECE_RGB = 0,
  PIECE_RGBA = 1,
  PIECE_COLOUR = 2,   // one pixel, read into frameFillColor
  PIECE_CORNERS = 3,  // four pixels side by side, read into backgroundCorners
  PIECE_MASK = 4,
};

struct SkinPiece {
  std::uint8_t* destination;
  std::int32_t x, y, width, height, kind;
};

constexpr int SKIN_PIECE_COUNT = 555;
// The 555 pieces and a closing row whose destination is null.
extern SkinPiece skinPieces[SKIN_PIECE_COUNT + 1];

// Bytes a pixel of a piece buffer of the kind (0 for the colour kinds).
int skinPieceBytes(int kind);
// The buffer of a row; null for a row outside the table.
const std::uint8_t* skinPiece(int row);

// Colours read from the sheet.
extern std::uint8_t frameFillColor[3];   // red, green, blue
extern std::uint8_t valueLabelColor[8];  // 2 RGBA pixels: label fill, bar end
extern std::uint8_t frameCentreColor[3];
extern std::uint8_t labelTextColors[6];  // 2 RGB pixels: normal, checked label

// The main window's background image, window width x height words.
void buildBackgroundImage(int width, int height);

// The sheet's path: the program folder, "gfx/", "mrv2plusbuttons.tga".
std::string skinSheetPath();
// The sheet as 32-bit pixels top row first, bytes blue, green, red, alpha;
// nullptr when the file is missing, of an unknown format or memory is short.
PixelBlock* loadSkinSheetBitmap(const std::string& path);
PixelBlock* loadSkinSheet();
void unloadSkinSheet();
void freePixelBlock(PixelBlock* block);
// Cuts every row of the table out of the sheet.
void cutSkinPieces(const PixelBlock& sheet);
// Loads the sheet at skinSheetPath and cuts it; 0, or -1 (after the error
// box) when the sheet cannot be loaded, with every piece left as it was.
int loadSkin();
int loadSkinFrom(const std::string& path);

// Composers; 0, or -1 when the id is missing or an image cannot be allocated.
int buildButtonImages(int id, GuiPanel* panel, const std::uint8_t* face1,
                      const std::uint8_t* face2, const std::uint8_t* face3, int style);
int buildToggleImages(GuiPanel* panel, int id, const std::uint8_t* const faces[6], int style);
void paintColorSwatch(int id, GuiPanel* panel, std::uint32_t color, int flags);
int buildSubTabImages(int id, const char16_t* label);
int buildModeTabImages(int id, const char16_t* label);
int buildViewSwitchImages(const char16_t* firstLabel, const char16_t* secondLabel);
int setButtonLabel(int id, GuiPanel* panel, const char16_t* label);
int buildChoiceImages(int id, GuiPanel* panel, const char16_t* labels, int entryCount);
int buildPlaceChoiceImages(int id, const char16_t* labels, int entryCount);

// A selector whose list does not fit a drop-down in the main window would
// hold six pictures of every entry (hundreds of megabytes for thousands of
// entries) to show one at a time. It keeps its entry texts instead: its
// images show the selected entry only, composed again when the selection
// moves, and the lists it opens compose their rows from the texts.
struct ChoiceEntryTexts {
  std::int32_t count;
  std::int32_t pictured;   // the entry the control's images show; -1 none
  std::int32_t placeLook;  // labels at a fixed x and never shortened
  const std::int32_t* starts;  // count + 1 offsets into text
  const char16_t* text;
};
// Entry `entry` of a selector in look 0-5: a slice of its image stack, or
// for a selector that keeps texts the entry composed into scratch (width x
// height RGB pixels). Null when there is no such image.
const std::uint8_t* choiceEntryImage(const GuiControl& c, int entry, int look, std::uint8_t* scratch);
// Composes a text-keeping selector's images for its selected entry when they
// show another; nothing for any other control.
void pictureSelectedEntry(GuiControl& c);
// Frees a selector's entry texts.
void freeChoiceEntryTexts(GuiControl& c);
void freeControlImages(int id, GuiPanel* panel);
void freeAllControlImages(int id, GuiPanel* panel);
void freeMainControlImages(int id);

// The view switch of the main window.
constexpr int VIEW_SWITCH_ID = 232;
