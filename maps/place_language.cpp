// The place database in the interface language: which name orders the
// countries and which one is shown.
#include "gui/ui_text.h"
#include "maps/place_database.h"
#include "maps/place_database_file.h"
#include "platform/known_folders.h"

PlaceCountryOrder interfaceCountryOrder() {
  return currentTextTable() == uiTextsGerman ? ORDER_BY_GERMAN_NAME : ORDER_BY_ENGLISH_NAME;
}

const char16_t* countryDisplayName(const PlaceCountry& country) {
  return interfaceCountryOrder() == ORDER_BY_GERMAN_NAME ? country.germanName : country.englishName;
}

int loadPlaceDatabase() {
  return loadPlaceDatabaseFrom(programFolder() + PLACE_DATABASE_FILE_NAME, interfaceCountryOrder());
}
