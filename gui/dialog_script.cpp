#include "gui/dialog_script.h"

#include <deque>

namespace {

struct FileAnswer {
  bool chosen = false;
  std::u16string path;
};

std::deque<int> messageAnswers;
std::deque<FileAnswer> fileAnswers;
std::vector<AskedDialog> asked;
void (*questionWatcher)() = nullptr;

bool popFileAnswer(std::u16string* path, bool* chosen) {
  if (fileAnswers.empty()) return false;
  *path = fileAnswers.front().path;
  *chosen = fileAnswers.front().chosen;
  fileAnswers.pop_front();
  return true;
}

}  // namespace

void scriptMessageAnswer(int result) { messageAnswers.push_back(result); }

void scriptFileAnswer(const char16_t* path) {
  FileAnswer answer;
  answer.chosen = path != nullptr;
  if (path) answer.path = path;
  fileAnswers.push_back(answer);
}

void watchScriptedQuestions(void (*watcher)()) { questionWatcher = watcher; }

void clearDialogScript() {
  questionWatcher = nullptr;
  messageAnswers.clear();
  fileAnswers.clear();
  asked.clear();
}

const std::vector<AskedDialog>& askedDialogs() { return asked; }

bool takeScriptedMessageAnswer(const char16_t* text, int flags, int* result) {
  if (messageAnswers.empty()) return false;
  *result = messageAnswers.front();
  messageAnswers.pop_front();
  AskedDialog question;
  question.kind = ASKED_MESSAGE_BOX;
  question.text = text ? text : u"";
  question.flags = flags;
  asked.push_back(question);
  if (questionWatcher) questionWatcher();
  return true;
}

bool takeScriptedFileAnswer(const std::u16string& filter, int mode, const char16_t* startPath,
                            std::u16string* path, bool* chosen) {
  if (fileAnswers.empty()) return false;
  AskedDialog question;
  question.kind = ASKED_FILE_DIALOG;
  question.text = filter;
  question.flags = mode;
  question.path = startPath ? startPath : u"";
  asked.push_back(question);
  if (questionWatcher) questionWatcher();
  return popFileAnswer(path, chosen);
}

bool takeNextScriptedFileAnswer(std::u16string* path, bool* chosen) {
  return popFileAnswer(path, chosen);
}
