/*
 * Keeps one process-wide pointer to the installed backend, without owning it.
 */
#include "platform/window_system.h"

namespace {
WindowSystem* activeSystem = nullptr;
}

WindowSystem* windowSystem() { return activeSystem; }
void setWindowSystem(WindowSystem* system) { activeSystem = system; }
