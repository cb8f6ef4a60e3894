#pragma once
// The free-text buttons of the texts page: a new text, a new text from the
// place database, deleting the current text and editing its lines.
#include "engine/project_records.h"

// Takes the current record out of the free texts: the later records move
// down, the freed slot is zeroed and the current one stays in the table (the
// one before it when it was the last; -1 when none is left). The view's
// selection is not touched.
void removeFreeText();

// The font of the text's slot on its scene text.
void applyTextFont(const TextRecord& record);

// The commands, by button id.
void addPlaceText(int id);         // 946
void addFreeText(int id);          // 953
void deleteFreeText(int id);       // 954
void editFreeTextLines(int id);    // 959
