#pragma once
// The handshake with the dual-monitor player thread: the shell asks it to
// stop and waits until it says it has finished. The thread reads the stop
// flag with acquire and sets the finished flag with release, so that what it
// wrote before finishing is seen by the shell.
#include <atomic>

extern std::atomic<int> playerStopRequested;
extern std::atomic<int> playerFinished;

// Sets the stop flag, then waits (1 ms at a time) until the finished flag is
// set, and returns it.
int stopPlayerThread();
