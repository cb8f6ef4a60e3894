#pragma once
// The program's own message box (warning title, one Ok button) with a movie
// writer's failure text, which names the step and FFmpeg's or the system's
// reason. An encoder's failure shows under text 26 "Error initializing the
// encoder!".

void showWriterFailure(const char16_t* writerText, bool encoderFailed);

// The failure code a movie writer leaves in lastAviError.
constexpr unsigned int MOVIE_WRITER_E_FAIL = 0x80004005u;
