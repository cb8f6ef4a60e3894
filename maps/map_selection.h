#pragma once
// The map selection: what the globe shows. A project is in the advanced map
// mode (mapMode 0: a base map, three additional maps and the overlays) or in
// the simple map mode (any other value: one flat map on a background
// colour). The dialog of the project's mode lists what the map store holds,
// lets the user import or remove own maps and, on Ok, copies the chosen
// records into the project header.
//
// Results are flags: 0x1 cancelled (or the dialog could not open), 0x4 maps
// were imported, removed or chosen, or an overlay was switched; the caller
// then rebuilds the globe's map layers and marks the project modified.
// width and height are the main window's client size.

// The main window's map command: runs the dialog of the project's mode and,
// after Ok, writes the mode back (mode 1 also resets the first additional
// map's fading, the zoom correction to 50.0 % and the global object, image
// and text sizes to 20, 10 and 2).
int showMapSelection(int width, int height);
int showSimpleMapDialog(int width, int height);
int showAdvancedMapDialog(int width, int height);
