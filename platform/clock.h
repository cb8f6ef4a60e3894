#pragma once
// The millisecond clock of timers, playback and autosave: steady, wrapping at
// 2^32 like the multimedia timer it stands in for.
#include <cstdint>

std::uint32_t platformMilliseconds();
void sleepMilliseconds(std::uint32_t ms);
