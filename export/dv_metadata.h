#pragma once
// Everything of a DV frame outside the video payload: the header block, the
// subcode blocks (time code, recording date and time), the VAUX blocks, the
// audio blocks (empty) and the three-byte ID of every DIF block.
#include <cstdint>
#include <ctime>

// Writes the frame's metadata; bytes 3-79 of the video blocks stay untouched.
// The time code counts frameNumber at 25 (625/50) or 30 (525/60) frames a
// second; the recording date and time are those of recordingStart.
void writeDvFrameMetadata(uint8_t* frame, bool pal, bool wide, int frameNumber,
                          std::time_t recordingStart);

// The five bytes of the time-code pack for a frame number.
void dvTimeCodePack(int frameNumber, bool pal, uint8_t pack[5]);

// The first pack of the type in the VAUX blocks or in the pack bytes of the
// audio blocks of a DIF sequence, or nullptr.
const uint8_t* findDvPack(const uint8_t* frame, int sequence, uint8_t type);
