/*
 * Points the import hook at showOwnMapImport and leaves the other two empty.
 */
#include "maps/map_dialog_services.h"

#include "maps/own_map_import.h"

MapDialogServices mapDialogServices{showOwnMapImport, nullptr, nullptr};

void resetMapDialogServices() { mapDialogServices = MapDialogServices{showOwnMapImport, nullptr, nullptr}; }
