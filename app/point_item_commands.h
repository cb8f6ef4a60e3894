#pragma once
// The buttons of the stopover-object, head-object, stopover-text, stopover
// line, light and text-design pages, and the two steps the free-object and
// free-text commands share with them.
#include "engine/project_records.h"

namespace MRV {
class Object;
}

// The picture dialog (filter "Images") opened in the folder of startPath, or
// of the last chosen picture when it is empty. 1 with the chosen path in
// fileDialogPath, kept as the last chosen picture; 0 for Cancel, and after
// text 30 for a path longer than a picture field holds.
int choosePictureFile(const char16_t* startPath);

// The five lines as the scene text shows them: joined by four line feeds,
// empty lines included. Nothing for an object that is no text.
void setSceneTextLines(MRV::Object* text, const char16_t (&lines)[TEXT_LINE_COUNT][TEXT_LINE_UNITS]);

// The commands, by button id.
void chooseStopoverObject(int id);      // 521
void activateStopoverTextInput(int id); // 552
void chooseHeadObject(int id);          // 616
void chooseItemColour(int id);          // 365, 665, 666, 701, 703, 2502
void chooseFont(int id);                // 700
void loadFontStyleCommand(int id);      // 716
void saveFontStyleCommand(int id);      // 717
