#pragma once
// The end-of-installation prompt: asks whether the PDF reader needed for the
// manual should be installed and, on Yes, runs the reader's installer from
// the medium's "extras" folder and waits for it. One program, built twice:
// with German texts (docprompt) and with English ones (docprompt-en).
#include <string>

enum DocPromptBuild { DOCPROMPT_GERMAN, DOCPROMPT_ENGLISH, DOCPROMPT_BUILD_COUNT };

struct DocPromptTexts {
  const char16_t* message;
  const char16_t* title;
  const char16_t* installer;  // the installer's path below the program's own folder
};
extern const DocPromptTexts DOC_PROMPT_TEXTS[DOCPROMPT_BUILD_COUNT];

// The program: asks, and on Yes runs the installer. 0, or 1 when no display
// can be opened (said on standard error; nothing is started).
int docPromptMain(const DocPromptTexts& texts);

// Starts the program that commandLine names, a path below the program's own
// folder with "\" read as a separator, and waits for it to end. true when it
// ran and was waited for; false, without any wait, when it could not start.
bool runAndWait(const char16_t* commandLine);
// The full path runAndWait starts: folder joined with the command line.
std::string installerPath(const std::string& folder, const char16_t* commandLine);
