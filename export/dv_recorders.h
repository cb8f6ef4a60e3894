#pragma once
// The two DV recorders: the raw DV stream (frames back to back in a ".dv"
// file) and DV inside AVI through the DV library, type 1 (video format 1:
// the sound, silence, inside the frames) or type 2 (any other format: a
// separate stream of silence). Both encode with the program's own encoder.
//
// The DV system follows the project's frame size: 720 x 576 at 25 frames a
// second is 625/50 (4:2:0, 144,000-byte frames), 720 x 480 at 29.97 is
// 525/60 (4:1:1, 120,000 bytes); anything else is refused (text 26) before a
// file is touched. The widescreen flag follows the pixel aspect (2 or 4).
// Interlaced projects are recorded lower field first, as DV shows them.
// Side-by-side stereo is turned into the half-width pair for good.

struct DvAviWriter;
struct DvAudioEncoder;

// The DV library's writer and audio encoder of the DV-in-AVI recording
// under way; none between recordings.
extern DvAviWriter* dvAviWriter;
extern DvAudioEncoder* dvAudioEncoder;

// 0, or -1 when the recording failed (after its message).
int recordDvStream();
int recordDvAvi();
