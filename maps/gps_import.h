#pragma once
// Route import from GPS files: the file named in the file dialog's buffer
// (sharedDialogPath, engine/engine_hooks.h) becomes the point list
// gpsTrackPoints / gpsTrackPointCount (engine/point_editing.h).
//
// The formats: GPX (.gpx), KML (.kml), TCX (.tcx) and course files (.crs),
// which are XML, and the plain-text .txt, .trk, .tk, .ovl and .g7t.

// Reads the file by its extension. 0 with the list filled: one block of
// gpsTrackPointCount + 2 records (the two behind the points zeroed) from
// alignedAlloc, which the caller frees with alignedFree when done. -1 when
// the extension is not one of the formats, the file cannot be opened, an XML
// file is broken or lacks what its reader needs, or there is no memory; the
// list is then none and 0. The previous list must have been freed.
int importGpsFile();

// 1 when the path in the file dialog's buffer ends with extension (".gpx"),
// compared without regard to case; 0 otherwise.
int hasExtension(const char16_t* extension);

// The readers, in two passes over the file: pass 0 counts the points into
// gpsTrackPointCount, pass 1 stores point k into record k of gpsTrackPoints,
// never at or beyond the count of pass 0, and leaves the count it stored.
// 0, or -1 when the file cannot be opened (the text formats), or, for the XML
// formats, is broken or lacks the elements the reader needs.
int readGpxFile(int pass);
int readTxtFile(int pass);
int readTrkFile(int pass);
int readTkFile(int pass);
int readOvlFile(int pass);
int readG7tFile(int pass);
int readKmlFile(int pass);
int readTcxFile(int pass);
int readCrsFile(int pass);

// In a text of numbers: past the characters of the current number (digits,
// "+", "-", ".", "e", "E"), then past everything that cannot begin one
// (anything but a digit, "+", "-" or "."); at the next number or at the end.
const char* skipToNextNumber(const char* text);
