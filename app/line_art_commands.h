#pragma once
// The line-art page and the stopover line: the fields their selectors write
// (rows in app/selector_rows.cpp), the style rebuild after a change, and the
// push buttons (rows in app/command_table.cpp). Line styles keep no undo
// history; the stopover line's settings do.
#include "app/selector_rows.h"
#include "engine/project_records.h"

// The line style the page edits, or none outside 0-9.
LineStyleEntry* selectedLineBody();
// The part of the selected line style the page's texture, shininess, width
// and height controls edit: the body of a style drawn as a line, object 1 of
// a one-object style (the only object the page shows), else the object its
// tab names.
LineStyleEntry* lineArtEditedPart();

// Fields of the selectors 2603 and 2606-2609.
FieldSlot lineSetupField();
FieldSlot bodyShapeField();
FieldSlot objectModelField();
FieldSlot editedTextureField();
FieldSlot editedShininessField();

// The selected line style built again (the row's finish then shows it).
void rebuildSelectedLineStyle(const SelectorRow& row, int before, int value);

// The push buttons, by control id.
void runLineStyleLoad(int id);            // 2601
void runLineStyleSave(int id);            // 2602
void runLineStyleSizeArrow(int id);       // 2612, 2613 width; 2615, 2616 height
void runStopoverLineColour(int id);       // 2503
void runStopoverLineDistanceArrow(int id);  // 2506, 2507
