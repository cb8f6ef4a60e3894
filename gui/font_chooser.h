#pragma once
// The font chooser: the fonts of fontFiles in the eleven-row list of the
// dialogs (dialog_list.h), the current one in the middle row, with a live
// preview of it below the list.
#include "gui/font_files.h"

// The chosen node, or null for Cancel, for Ok on an empty list and when the
// dialog cannot be built. The list opens on the font named (a slot's font
// file, read to at most FONT_FILE_UNITS units), else on the first entry.
const FontNode* showFontChooser(const char16_t* currentFile, int windowWidth, int windowHeight);

// The entry the chooser opens on for a font file name: the first node with
// that name, else the first whose file the name resolves to (a default name
// such as "arial.ttf"), else 0.
int fontEntryFor(const char16_t* fileName);

// The rows and the preview of the running chooser; also the value callback
// of its scroll bar.
void drawFontListRows();
// A click into the rows: the clicked entry moves into the middle row.
void scrollFontListToClick(int mouseX, int mouseY);
// The preview of a font file into the running chooser's preview area.
void drawFontPreview(const char16_t* fileName);
