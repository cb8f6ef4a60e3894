#pragma once
// The dual-monitor player's bar: the frame it shows, the range marked for
// looped play, and the steps its buttons and the matching keys share.

#include <atomic>

// The frame the player display shows (the player's showPlayerFrame keeps
// it), and the range marked for looped play: from its in point up to, not
// including, its out point. The player threads read them.
extern std::atomic<int> playerFrame;
extern std::atomic<int> playerRangeStart, playerRangeEnd;

// Where the player's frame moves to.
enum PlayerStep {
  PLAYER_FIRST,        // frame 0
  PLAYER_BACK_TEN,     // ten back, not below 0
  PLAYER_BACK_ONE,     // one back, while above 0
  PLAYER_FORWARD_ONE,  // one on, while below the last frame
  PLAYER_FORWARD_TEN,  // ten on, not beyond the last frame
  PLAYER_LAST,         // the last frame
};
// The frame a step leads to, or -1 when it leaves the frame as it is. An
// animation without frames only ever shows frame 0.
int playerFrameAfter(PlayerStep step, int frame, int total);
// The step shown in the player display under the UI lock, then the window
// repainted at once (also when the frame stays).
void runPlayerStep(PlayerStep step);

// The in and out marks at the player's frame, then the range bar drawn
// again. Without frames the range stays as it is and nothing is drawn.
void markPlayerIn();
void markPlayerOut();
// The range bar under the player display with its two marks.
void drawPlayerRange();

// The frame under a place of the scrub strip below the player display; false
// (frame untouched) off the strip.
bool playerStripFrameAt(int x, int y, int* frame);
// A frame shown in the player display under the UI lock, its progress drawn
// and the window repainted at once.
void showScrubbedFrame(int frame, int flag);

// The player's buttons 122-131, as rows of the command table run them.
void runPlayerBarCommand(int controlId);
