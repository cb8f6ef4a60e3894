#pragma once
// The two AVI recorders of pictures: through the AVI file writer with the
// compressor the user picks before the first frame (video format 3), and
// through the AVI library of uncompressed 24-bit pictures (format 4). Both
// store the project's rate as its exact fraction (29.97 as 30000/1001).

// 0, or -1 when the recording failed (after its message; a cancelled
// compressor dialog ends quietly with 0).
int recordAviFile();
int recordLibAvi();
