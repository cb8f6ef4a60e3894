// The one-line text editor of text fields: caret, keys, clipboard and the
// digit filters. The field edits the caller's buffer in place; `maximum` is
// the caret and `minimum` the first visible character.
#include "gui/gui_event.h"
#include "gui/gui_host.h"
#include "gui/gui_interactions.h"
#include "platform/aligned_memory.h"
#include "platform/utf16.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char16_t CHAR_BACKSPACE = 8;
constexpr char16_t CHAR_TAB = 9;
constexpr char16_t CHAR_COPY = 3;    // Ctrl+C
constexpr char16_t CHAR_PASTE = 22;  // Ctrl+V
constexpr int CARET_BLINK_TICKS = 10;

int textLength(const GuiControl& field) {
  // The count stops at maxLength, so a buffer without a terminator is not read past its end.
  return static_cast<int>(u16nlen(field.text, static_cast<std::size_t>(field.maxLength)));
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Control characters (Ctrl with a letter, Escape, Ctrl+Backspace) have no
// glyph: typed into a label they would stand in it as empty boxes.
bool isControlCharacter(char16_t c) { return c < 0x20 || c == 0x7F; }

// The character filters of the field's flags (typed and pasted text alike).
bool fieldAccepts(const GuiControl& field, char16_t c) {
  if ((field.flags & FLAG_DIGITS_ONLY) && !isDigit(c)) return false;
  // Characters are judged one by one, so several points in a text all pass.
  if ((field.flags & FLAG_DIGITS_AND_POINT) && !isDigit(c) && c != u'.') return false;
  return true;
}

// Puts the caret before the first character, counted from the first visible
// one, whose middle lies right of the pointer; or at the end.
void placeCaretAtPointer(GuiWindow* window, GuiControl& field) {
  int length = textLength(field);
  // The text may have become shorter than the scroll position, so the start is limited before it
  // is used as an offset.
  int first = std::clamp(field.minimum, 0, length);
  int caret = length;
  for (int k = first; k < length; ++k) {
    // Both widths are measured from the first visible character. For a character spanning 10 to 20
    // from the field's left edge the middle is 15: a pointer at 14 puts the caret before it, one
    // at 15 goes on to the next.
    int left = textFieldTextWidth(field, field.text + first, k - first);
    int right = textFieldTextWidth(field, field.text + first, k - first + 1);
    if (field.x + (left + right) / 2 > window->mouseX) {
      caret = k;
      break;
    }
  }
  field.maximum = caret;
}

void caretToEnd(GuiControl& field) {
  int length = textLength(field);
  int first = std::clamp(field.minimum, 0, length);
  int room = field.width - 2 * field.frameSize;
  if (textFieldTextWidth(field, field.text + first, length - first) <= room) {
    field.maximum = length;
    return;
  }
  // Ends as the smallest count of characters that is wider than the room, and at least 1.
  int k = 1;
  while (first + k < length && textFieldTextWidth(field, field.text + first, k) <= room) ++k;
  // With the text unscrolled, the first End stops where the visible part ends; a second one finds
  // the caret already at k and goes to the end of the text.
  field.maximum = k == field.maximum ? length : first + k;
}

// Inverts two neighbouring columns at the caret. Inverting again restores the pixels, so the same
// call both shows and hides it.
void blinkCaret(GuiWindow* window, const GuiControl& field) {
  if (!guiHost.invertColumn) return;
  int first = std::max(0, field.minimum);
  int w = textFieldTextWidth(field, field.text + first, field.maximum - first);
  int fontHeight = textFieldFontHeight(field);
  int top = field.y + (field.height - fontHeight) / 2;
  guiHost.invertColumn(window, fontHeight, field.x + w, top);
  guiHost.invertColumn(window, fontHeight, field.x + w + 1, top);
  updateWindowNow(window);
}

// Replaces the whole text instead of inserting at the caret. If the clipboard cannot be read, the
// field stays as it was.
void pasteClipboard(GuiControl& field) {
  WindowSystem* system = windowSystem();
  std::u16string pasted;
  if (!system || system->clipboardText(&pasted) != 0) return;
  // One place is kept for the terminator: a maxLength of 8 takes 7 characters. Refused characters
  // are skipped and do not count.
  int limit = field.maxLength - 1, n = 0;
  for (char16_t c : pasted) {
    if (n >= limit) break;
    if (fieldAccepts(field, c)) field.text[n++] = c;
  }
  field.text[n] = 0;
  field.maximum = n;
}

// Copies the whole text, as fields have no selection here; an empty field leaves the clipboard
// unchanged.
void copyToClipboard(const GuiControl& field) {
  WindowSystem* system = windowSystem();
  int length = textLength(field);
  if (!system || length == 0) return;
  system->setClipboardText(field.text, static_cast<std::size_t>(length));
}

void typeCharacter(GuiControl& field, char16_t c) {
  int length = textLength(field);
  // A full field refuses the character, because the shift below needs one more place for the
  // terminator.
  if (length >= field.maxLength - 1 || isControlCharacter(c) || !fieldAccepts(field, c)) return;
  int caret = std::clamp(field.maximum, 0, length);
  // The count includes the terminator. Typing c into "abd" at caret 2 moves d and the terminator
  // one place right, writes c at 2 and leaves the caret at 3.
  std::memmove(field.text + caret + 1, field.text + caret,
               static_cast<std::size_t>(length - caret + 1) * sizeof(char16_t));
  field.text[caret] = c;
  field.maximum = caret + 1;
}

void backspace(GuiControl& field) {
  int length = textLength(field);
  int caret = std::min(field.maximum, length);
  if (caret <= 0) return;
  // Closes the gap over the character before the caret, terminator included: "abc" with the caret
  // at 2 becomes "ac" with the caret at 1.
  std::memmove(field.text + caret - 1, field.text + caret,
               static_cast<std::size_t>(length - caret + 1) * sizeof(char16_t));
  field.maximum = caret - 1;
}

void deleteAtCaret(GuiControl& field) {
  int length = textLength(field);
  int caret = field.maximum;
  if (caret < 0 || caret >= length) return;  // nothing after the caret
  // Moves the characters after the deleted one and the terminator, which together are length -
  // caret units.
  std::memmove(field.text + caret, field.text + caret + 1,
               static_cast<std::size_t>(length - caret) * sizeof(char16_t));
}

enum class FieldEnd { Stay, Finished, Elsewhere };

// One key of the editor; whether it ends the field.
FieldEnd onKey(GuiWindow* window, GuiControl* controls, int index, const char16_t* backup) {
  GuiControl& field = controls[index];
  int length = textLength(field);
  switch (window->key) {
    case VK_HOME:
      // The first Home goes to the first visible character; pressed again there, it goes to the
      // start of the text.
      field.maximum = field.maximum == field.minimum ? 0 : field.minimum;
      break;
    case VK_END:
      caretToEnd(field);
      break;
    case VK_LEFT:
      if (field.maximum > 0) --field.maximum;
      break;
    case VK_RIGHT:
      if (field.maximum < length) ++field.maximum;
      break;
    case VK_DELETE:
      deleteAtCaret(field);
      break;
    case VK_TAB:
      // Tells the window's owner which field Tab was pressed in. Return and Escape leave the -1
      // that editOneField stored at the start.
      window->focusTextField = index;
      repaintControl(window, controls, index);
      return FieldEnd::Finished;
    case VK_RETURN:
      repaintControl(window, controls, index);
      return FieldEnd::Finished;
    case VK_ESCAPE:
      // Restores the whole buffer as it was when editing of this field began. The caret need not
      // be reset, since the next edit places it anew.
      std::memcpy(field.text, backup, static_cast<std::size_t>(field.maxLength) * sizeof(char16_t));
      repaintControl(window, controls, index);
      return FieldEnd::Finished;
    default:
      // Other keys change nothing here and need no repaint; text arrives separately as character
      // events.
      return FieldEnd::Stay;
  }
  repaintControl(window, controls, index);
  return FieldEnd::Stay;
}

void onCharacter(GuiWindow* window, GuiControl* controls, int index) {
  GuiControl& field = controls[index];
  auto c = static_cast<char16_t>(window->key);
  switch (c) {
    case CHAR_BACKSPACE: backspace(field); break;
    // Copying changes neither text nor caret, so the repaint is skipped.
    case CHAR_COPY: copyToClipboard(field); return;
    case CHAR_PASTE: pasteClipboard(field); break;
    case CHAR_TAB: return;
    default: typeCharacter(field, c); break;
  }
  repaintControl(window, controls, index);
}

// Edits one field until it ends; returns the index of a text field that a
// click moved the editing to, or -1.
int editOneField(GuiWindow* window, GuiControl* controls, int index) {
  GuiControl& field = controls[index];
  window->focusTextField = -1;
  // Without a buffer there is nothing to edit, and a length of 0 would make the write to maxLength
  // - 1 below fall before the buffer.
  if (!field.text || field.maxLength <= 0) return -1;
  auto* backup = static_cast<char16_t*>(
      alignedAlloc(static_cast<std::ptrdiff_t>(field.maxLength) * 2));
  if (!backup) return -1;
  // Terminates the caller's buffer before the backup is taken, so that the text Escape brings back
  // is terminated too.
  field.text[field.maxLength - 1] = 0;
  std::memcpy(backup, field.text, static_cast<std::size_t>(field.maxLength) * sizeof(char16_t));

  // Uses the stored mouse position, which after a move from another field is that of the click
  // that ended it.
  placeCaretAtPointer(window, field);
  repaintControl(window, controls, index);
  int blink = 0;
  int next = -1;
  forEachWindowMessage(window, [&] {
    bool editing = true;
    switch (window->eventCode) {
      case EVENT_TIMER:
        // The count runs from 0 to 10, so the caret flips on each eleventh tick.
        if (blink == CARET_BLINK_TICKS) {
          blinkCaret(window, field);
          blink = 0;
        } else {
          ++blink;
        }
        break;
      case EVENT_KEY_DOWN:
        editing = onKey(window, controls, index, backup) == FieldEnd::Stay;
        break;
      case EVENT_CHARACTER:
        onCharacter(window, controls, index);
        break;
      case EVENT_LEFT_PRESS:
      case EVENT_LEFT_RELEASE: {
        // Copied first because the hit test and the caret placement read the stored position, not
        // the pointer's.
        window->mouseX = window->pointerX;
        window->mouseY = window->pointerY;
        repaintControl(window, controls, index);
        int hit = hitTestControls(controls, window->dispatchedCount, window->mouseX, window->mouseY);
        if (hit == index) {
          placeCaretAtPointer(window, field);  // the backup stays
          repaintControl(window, controls, index);
          break;
        }
        // Only a text field takes over the editing; a click on another control or on none just
        // ends it.
        if (hit >= 0 && controls[hit].kind == KIND_TEXT_FIELD) next = hit;
        editing = false;
        break;
      }
      default:
        break;
    }
    return editing;
  });
  // The loop's one exit leads here, whichever way the editing ended, so the backup is freed once.
  alignedFree(backup);
  return next;
}

}  // namespace

// Follows clicks from field to field in a loop, so a long chain of them does not deepen the stack.
// Each field gets its own backup, and Escape undoes only the current one.
void editTextControl(GuiWindow* window, GuiControl* controls, int index, GuiEvent* event) {
  int field = index;
  while (field >= 0) {
    int next = editOneField(window, controls, field);
    // The caller's event ends up naming the last field edited; it may be null if the caller does
    // not need that.
    if (next >= 0 && event) event->control = next;
    field = next;
  }
  window->pressed = -1;
}
