#include "gui/dialog_adapters.h"

#include "gui/file_dialog.h"
#include "gui/gui_error_box.h"
#include "gui/gui_window.h"
#include "gui/message_box.h"
#include "gui/progress_window.h"
#include "gui/ui_text.h"

namespace {

struct FilterPatterns {
  int textId;
  const char16_t* patterns;
};

// The patterns of each filter text, in the order of the texts.
const FilterPatterns filterPatterns[] = {
    {434, u"*.prj"},
    {435, u"*.bmp;*.jpg;*.pcd;*.pcx;*.png;*.pbm;*.ppm;*.pgm;*.psd;*.sgi;*.tga;*.tif"},
    {436, u"*.bmp;*.jpg;*.pcd;*.pcx;*.png;*.pbm;*.ppm;*.pgm;*.psd;*.sgi;*.tga;*.tif"},
    {438, u"*.avi;*.dv;*.wmv;*.mov"},
    {439, u"*.fnt"},
    {440, u"*.crs;*.g7t;*.gpx;*.kml;*.ovl;*.tcx;*.tk;*.trk;*.txt"},
    {441, u"*.rli"},
};

const char16_t* patternsFor(int textId) {
  for (const FilterPatterns& row : filterPatterns)
    if (row.textId == textId) return row.patterns;
  return u"*";
}

}  // namespace

int showMessageBoxText(int textId, int flags) {
  const int width = mainWindow ? mainWindow->width : 0;
  const int height = mainWindow ? mainWindow->height : 0;
  return showMessageBox(width, uiText(textId), flags, height);
}

void showErrorBoxIds(const int textIds[4]) {
  if (!textIds) return;
  showErrorBoxTexts(textIds[0], textIds[1], textIds[2], textIds[3]);
}

std::u16string fileFilterForText(int filterTextId) {
  std::u16string filter = uiText(filterTextId);
  filter += u'\0';
  filter += patternsFor(filterTextId);
  filter += u'\0';
  filter += u'\0';
  return filter;
}

int showFileDialogForText(int filterTextId, int mode) {
  const std::u16string filter = fileFilterForText(filterTextId);
  return showFileDialog(filter.c_str(), mode);
}

int openProgressWindowText(int titleTextId, int flags) {
  if (!mainWindow) return -1;
  return openProgressWindow(mainWindow->width, uiText(titleTextId), flags, mainWindow->height);
}
