// The file dialog's words, one row a word: German, English, French, Italian.
#include "gui/file_dialog_words.h"

#include "gui/dialog_words.h"

#include <iterator>

namespace {

// Indexed by the value of FileDialogWord, so the rows must stand in the order of that enum. A new
// word needs its row at the same place here.
const DialogWordRow words[] = {
    /* WORD_OPEN_TITLE */ {u"Datei öffnen", u"Open file", u"Ouvrir un fichier", u"Apri file"},
    /* WORD_SAVE_TITLE */ {u"Datei speichern", u"Save file", u"Enregistrer un fichier", u"Salva file"},
    /* WORD_FOLDER_TITLE */ {u"Ordner wählen", u"Choose folder", u"Choisir un dossier", u"Scegli cartella"},
    /* WORD_FOLDER */ {u"Ordner:", u"Folder:", u"Dossier :", u"Cartella:"},
    /* WORD_FILE_TYPE */ {u"Dateityp:", u"File type:", u"Type :", u"Tipo file:"},
    /* WORD_FILE_NAME */ {u"Dateiname:", u"File name:", u"Nom :", u"Nome file:"},
    /* WORD_OK */ {u"OK", u"Ok", u"OK", u"OK"},
    /* WORD_CANCEL */ {u"Abbrechen", u"Cancel", u"Annuler", u"Annulla"},
    /* WORD_NAME_MISSING */
    {u"Bitte geben Sie einen Dateinamen ein.", u"Please enter a file name.",
     u"Veuillez saisir un nom de fichier.", u"Inserire un nome di file."},
    /* WORD_FILE_MISSING */
    {u"Die Datei existiert nicht:", u"The file does not exist:", u"Le fichier n'existe pas :",
     u"Il file non esiste:"},
    /* WORD_FOLDER_MISSING */
    {u"Der Ordner existiert nicht:", u"The folder does not exist:", u"Le dossier n'existe pas :",
     u"La cartella non esiste:"},
    /* WORD_REPLACE_FILE */
    {u"Die Datei existiert bereits. Soll sie ersetzt werden?",
     u"The file already exists. Do you want to replace it?",
     u"Le fichier existe déjà. Voulez-vous le remplacer ?",
     u"Il file esiste già. Sostituirlo?"},
    /* WORD_PATH_TOO_LONG */
    {u"Der Pfad ist zu lang:", u"The path is too long:", u"Le chemin est trop long :",
     u"Il percorso è troppo lungo:"},
};
// Catches a row too few or too many, but not two rows that have changed places.
static_assert(std::size(words) == FILE_DIALOG_WORD_COUNT);

}  // namespace

// Gives an empty string, not null, for a value outside the table.
const char16_t* fileDialogWord(FileDialogWord word) {
  // The count itself is refused too: 13 rows have the indexes 0 to 12.
  if (word < 0 || word >= FILE_DIALOG_WORD_COUNT) return u"";
  // The choice of the language is left to dialogWord, which gets the whole row.
  return dialogWord(words[word]);
}
