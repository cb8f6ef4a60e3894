/*
 * Builds one string from the optional encoder line and the writer's text, then hands it to the
 * message box.
 */
#include "export/ffmpeg_writer_messages.h"

#include <string>

#include "engine/engine_hooks.h"
#include "gui/gui_window.h"
#include "gui/message_box.h"
#include "gui/ui_text.h"

namespace {

constexpr int TEXT_ENCODER_FAILED = 26;

}  // namespace

void showWriterFailure(const char16_t* writerText, bool encoderFailed) {
  std::u16string text;
  if (encoderFailed) {
    text = uiText(TEXT_ENCODER_FAILED);
    text += u'\n';
  }
  text += writerText;
  // Without a main window both sizes passed on are 0.
  const int width = mainWindow ? mainWindow->width : 0;
  const int height = mainWindow ? mainWindow->height : 0;
  showMessageBox(width, text.c_str(), MESSAGE_WARNING_OK, height);
}
