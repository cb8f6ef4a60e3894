#pragma once
// Starting other programs: always with an argument vector, never through a
// shell, so no name or path can change what is run.
#include <string>
#include <vector>

// Starts argv[0] (looked up on PATH when it has no slash) with the given
// arguments and waits for it. 0 when it ran, with its exit status in
// *exitStatus (128 + signal number when killed); -1 when it could not start.
int runProcessAndWait(const std::vector<std::string>& argv, int* exitStatus);
// Starts a program without waiting for it; it is reaped when it ends.
// 0 or -1.
int startProcess(const std::vector<std::string>& argv);
// Opens a document with the desktop's default application (xdg-open).
int openDocument(const std::string& path);
