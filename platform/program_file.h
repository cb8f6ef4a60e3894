#pragma once
// Starting one program file by its full path. Nothing is searched: the file
// at the path is the file that runs, whatever PATH or the current folder
// hold, and argv reaches it as given (its argv[0] may be any name). The
// child inherits the environment and the current folder.
#include <string>
#include <vector>

// Starts the file at path, which must be absolute, with argv (at least one
// element). 0 with the child's id in *pid; -1 when the path is relative,
// argv is empty, or the file cannot be run (missing, not executable, no
// interpreter; errno then tells why).
int startProgramFile(const std::string& path, const std::vector<std::string>& argv, int* pid);
// Waits without time-out until the child ends. 0 with its exit status in
// *exitStatus (128 + signal number when killed); -1 when there is no such
// child.
int waitForProgram(int pid, int* exitStatus);
