/*
 * Cuts the steady clock to 32 bits; an unsigned difference of two readings stays right across a
 * wrap.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

std::uint32_t platformMilliseconds() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void sleepMilliseconds(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
