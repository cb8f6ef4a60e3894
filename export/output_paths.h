#pragma once
// The names of what a recording writes: the file type forced onto the path
// chosen in the file dialog, the recorder's copy of that path, and the
// numbered names of an image series. A name that does not fit its buffer is
// refused, never cut: a cut name could replace another file.
#include "gui/file_dialog.h"

// The path a recorder writes to, copied from fileDialogPath.
constexpr int RECORDING_PATH_UNITS = FILE_DIALOG_PATH_LENGTH;
extern char16_t recordingPath[RECORDING_PATH_UNITS];

// fileDialogPath gets the extension: one it ends with in any mix of case is
// written in lower case, else the extension is appended (clip.avi forced to
// ".mov" becomes clip.avi.mov). 0, or -1 with the path unchanged when the
// longer path does not fit.
int forceDvExtension();
int forceWmvExtension();
int forceMovExtension();
int forceAviExtension();
int forceJpgExtension();
int forceTgaExtension();
int forcePpmExtension();
int forceBmpExtension();

// recordingPath = fileDialogPath; 0, or -1 when it does not fit.
int copyRecordingPath();
// Image n of a series in recordingPath: the copied path up to its last dot,
// "_", n with at least five digits, then the extension (trip.jpg, image 1:
// trip_00001.jpg). A path without a dot gets the number at its end. 0, or
// -1 (recordingPath unchanged) when the name does not fit or n is below 0.
int numberedImageName(long long n);
