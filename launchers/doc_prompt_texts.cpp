#include "launchers/doc_prompt.h"

// The texts stand as they are shown and stored on the medium, spacing and
// separators included.
const DocPromptTexts DOC_PROMPT_TEXTS[] = {
    {u"Acrobat Reader installieren(zum Ansehen der Anleitung notwendig) ?", u"Acrobat Reader",
     u"extras/AdbeRdr940_de.exe"},  // DOCPROMPT_GERMAN
    {u"Install Acrobat Reader(needed to read the manual)?", u"Acrobat Reader",
     u"extras\\AdbeRdr940_en.exe"},  // DOCPROMPT_ENGLISH
};
static_assert(sizeof DOC_PROMPT_TEXTS / sizeof DOC_PROMPT_TEXTS[0] == DOCPROMPT_BUILD_COUNT);
