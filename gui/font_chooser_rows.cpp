// The font chooser's controls relative to its 388 x 414 box; their texts are
// the chooser's own words (font_chooser.cpp). The list's scroll bar, arrows
// and rows area come from the dialog list.
#include "gui/font_chooser_rows.h"

#include <iterator>

const DialogRow fontChooserRows[] = {
    /* 1000 */ labelRow(FC_TITLE, 20, 8, 262, 26, NO_TEXT, ROW_TITLE_FONT, FLAG_ALIGN_LEFT),
    /* 100 */ buttonRow(FC_OK, 183, 373, NO_TEXT),
    /* 101 */ buttonRow(FC_CANCEL, 277, 373, NO_TEXT),
};
static_assert(std::size(fontChooserRows) == FONT_CHOOSER_ROW_COUNT);
