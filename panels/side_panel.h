#pragma once
// The side panel's refresh: the panel's frame, the mode tab and the 3-D
// selection, then the page of the editor mode with its tab bar and body,
// then every control painted. Called after nearly every change.

namespace panels {

void refreshSidePanel();

// The current free object and free text, or -1 when the index names no
// record in use (the whole page then has no current item).
int currentFreeObject();
int currentFreeText();

}  // namespace panels
