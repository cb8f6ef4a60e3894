#pragma once
// Corrections to a finished movie file in place. The container library
// writes the coded width into the track header of a movie; a movie whose
// pixels are not square shows at the width its track header gives, so the
// writer puts the display width there afterwards.

// Sets the width of the first track header ('moov' / 'trak' / 'tkhd') of the
// movie in the open file to the given number of pixels. 0 (also for a movie
// without a track: one recorded without frames), or -1 when the file holds
// no movie or track header or cannot be read or written.
int setMovieTrackWidth(int fd, int width);
