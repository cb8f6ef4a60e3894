/*
 * Asks the player thread to stop and blocks until it reports its end; neither flag is cleared
 * here.
 */
#include "app/player_thread.h"

#include "platform/clock.h"

std::atomic<int> playerStopRequested{0};
std::atomic<int> playerFinished{0};

int stopPlayerThread() {
  playerStopRequested.store(1, std::memory_order_release);
  int finished = 0;
  while ((finished = playerFinished.load(std::memory_order_acquire)) == 0) sleepMilliseconds(1);
  return finished;
}
