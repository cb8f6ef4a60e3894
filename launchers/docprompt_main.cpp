// docprompt and docprompt-en: the build chooses the texts (DOCPROMPT_TEXTS
// names a DocPromptBuild). They take no arguments.
#include "launchers/doc_prompt.h"

#ifndef DOCPROMPT_TEXTS
#error "DOCPROMPT_TEXTS chooses the texts of the build"
#endif

int main() { return docPromptMain(DOC_PROMPT_TEXTS[DOCPROMPT_TEXTS]); }
