#pragma once
// The captions of the main window's controls, rendered into their state
// images in the interface language: the label buttons (the pages' first,
// then the top bar's Project, Maps and Export), the view switch, the
// choices' entries, the editor-mode tabs and the sub-page tabs. The texts
// and entry counts are the control table's (app/main_control_table.h); the
// tooltips are text ids the controls keep, so they follow the language by
// themselves.
//
// Building twice reuses the images; a control whose images cannot be had is
// left without a caption and the rest are built.

namespace panels {

void buildControlCaptions();
// Frees every image the captions made (six state images and the mask of
// each captioned control, the view switch included).
void freeControlCaptions();

// The view switch's two captions: unchecked (the editor view) and checked.
constexpr int VIEW_SWITCH_FIRST_TEXT = 723;
constexpr int VIEW_SWITCH_SECOND_TEXT = 722;

}  // namespace panels
