/*
 * Holds the replaceable table of dialogs and reduces message-box answers to yes or no, both for
 * questions that can be switched off and for plain ones.
 */
#include "app/item_dialogs.h"

#include "engine/document.h"
#include "gui/color_requester.h"
#include "gui/dialog_adapters.h"
#include "gui/font_chooser.h"
#include "gui/gui_window.h"
#include "gui/message_box.h"
#include "gui/text_input.h"

ItemDialogs defaultItemDialogs() { return {showTextInput, showColorRequester, showFontChooser}; }

ItemDialogs itemDialogs = defaultItemDialogs();


bool askYes(int textId, int flags) {
  const int answer = showMessageBoxText(textId, flags);
  return answer == MESSAGE_FIRST_BUTTON || answer == MESSAGE_FIRST_NOT_AGAIN;
}

bool askUnlessDismissed(int textId, int flags, int dismissedBit) {
  if (preferences.dismissedMessages & dismissedBit) return true;
  const int answer = showMessageBoxText(textId, flags);
  // Only Yes with the toggle checked stores the bit, so after other answers the question is asked
  // again.
  if (answer == MESSAGE_FIRST_NOT_AGAIN) preferences.dismissedMessages |= dismissedBit;
  return answer == MESSAGE_FIRST_BUTTON || answer == MESSAGE_FIRST_NOT_AGAIN;
}
