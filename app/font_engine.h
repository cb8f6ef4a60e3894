#pragma once
// The outline font engine of the program's font list, started once at
// start-up and stopped at the end.

// 0 started (or already running), -1 when the engine cannot start.
int startFontEngine();
void stopFontEngine();
