#pragma once
// The platform's own message box for fatal errors and for dialogs that
// cannot be built: caption "Request:", the error icon, four lines (callers
// pass text 39, the empty text, for the lines they do not need), owned by the
// main window while it exists.

void showErrorBox(const char16_t* line1, const char16_t* line2, const char16_t* line3,
                  const char16_t* line4);
// The same with the four lines looked up by text id.
void showErrorBoxTexts(int line1, int line2, int line3, int line4);
