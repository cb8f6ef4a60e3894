#pragma once
// Scripted answers for tests of code that asks the user: while a queue holds
// an answer, showMessageBox and showFileDialog take the next one instead of
// drawing and record what they were asked. A scripted path passes the same
// checks as a chosen one (it must exist for opening, its folder for saving,
// a file it would replace is asked about with showMessageBox, and so on);
// a path the checks refuse is answered by the next scripted path, and the
// dialog counts as cancelled when none is left.
#include <string>
#include <vector>

enum AskedDialogKind { ASKED_MESSAGE_BOX, ASKED_FILE_DIALOG };

struct AskedDialog {
  AskedDialogKind kind = ASKED_MESSAGE_BOX;
  std::u16string text;    // the message, or the file dialog's filter (pairs joined by "|")
  int flags = 0;          // the message box's flags, or the file dialog's mode
  std::u16string path;    // the file dialog's start path
};

// The message box's next answer (a result of showMessageBox).
void scriptMessageAnswer(int result);
// The file dialog's next answer: a path to choose, or none (null) for Cancel.
void scriptFileAnswer(const char16_t* path);
// Called as each scripted question is answered, so a test can look at the
// state the program asked it in (none by default).
void watchScriptedQuestions(void (*watcher)());
// Empties both queues and the record, and drops the watcher.
void clearDialogScript();
// Every question answered from the queues, oldest first.
const std::vector<AskedDialog>& askedDialogs();

// Used by the dialogs: true and the answer when one is queued (the question
// is recorded).
bool takeScriptedMessageAnswer(const char16_t* text, int flags, int* result);
// chosen is false for a scripted Cancel.
bool takeScriptedFileAnswer(const std::u16string& filter, int mode, const char16_t* startPath,
                            std::u16string* path, bool* chosen);
// The answer after a refused scripted path (recorded with the question).
bool takeNextScriptedFileAnswer(std::u16string* path, bool* chosen);
