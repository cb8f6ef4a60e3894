#pragma once
// The program's own DV encoder (25 Mbit/s, 625/50 4:2:0 or 525/60 4:1:1): it
// reads the Y'CbCr planes in dvPlanes and writes one DV frame into
// dvFrameBuffer. One encoder exists at a time.
#include <cstddef>
#include <cstdint>
#include <ctime>

constexpr int DV_WIDTH = 720;
constexpr int DV_LINES_625 = 576;
constexpr int DV_LINES_525 = 480;
constexpr std::size_t DV_PLANES_BYTES = 622080;
constexpr std::size_t DV_FRAME_BYTES_625 = 144000;
constexpr std::size_t DV_FRAME_BYTES_525 = 120000;
constexpr int DV_SEQUENCE_BLOCKS = 150;
constexpr int DV_BLOCK_BYTES = 80;
constexpr int DV_SEQUENCE_BYTES = DV_SEQUENCE_BLOCKS * DV_BLOCK_BYTES;
constexpr int DV_SEGMENTS_PER_SEQUENCE = 27;
// In a DIF sequence: header 0, subcode 1-2, VAUX 3-5, then an audio block at
// every position p with p mod 16 = 6 and video blocks between them.
constexpr int DV_FIRST_VAUX_POSITION = 3;
constexpr int DV_FIRST_AUDIO_POSITION = 6;
constexpr int DV_AUDIO_SPACING = 16;
constexpr int DV_FIRST_VIDEO_POSITION = 7;

// Y plane (720 bytes a row), then the Cr plane, then the Cb plane, without gaps:
// 4:2:0 chroma is 360 x 288 samples, 4:1:1 chroma 180 x 480.
extern uint8_t dvPlanes[DV_PLANES_BYTES];
// The encoded frame (the first 120,000 bytes in 525/60).
extern uint8_t dvFrameBuffer[DV_FRAME_BYTES_625];

struct DvSegmentWorkspace;
struct DvMacroblockPlace;

struct DvEncoder {
  int lines = 0;      // 480 or 576
  int sequences = 0;  // 10 or 12
  int width = 0;      // always 720
  // Frame placement cursor: next DIF block and its position in the sequence.
  uint8_t* cursor = nullptr;
  int blockPosition = 0;
  // Quantiser of the previous segment; every encoder starts from 0.
  int lastSegmentQno = 0;
  // Recording date and time written into every frame: the encoder's creation.
  std::time_t recordingStart = 0;
  DvSegmentWorkspace* workspace = nullptr;
  DvMacroblockPlace* macroblocks = nullptr;  // 5 a segment, in frame order
};

// Creates the encoder for 720 x 576 (625/50) or 720 x 480 (525/60) pictures;
// any other size is refused with a message. Returns nullptr on failure.
DvEncoder* createDvEncoder(int width, int lines);
// Encodes dvPlanes into the video blocks of dvFrameBuffer. Returns 0, or -1
// without an encoder.
int encodeDvVideo(DvEncoder* encoder);
// encodeDvVideo and the frame's header, subcode, VAUX and audio blocks and the
// block IDs. wide marks a 16:9 picture. Returns 0, or -1 without an encoder.
int encodeDvFrame(DvEncoder* encoder, int frameNumber, bool wide);
void destroyDvEncoder(DvEncoder* encoder);

// Bytes of one frame of the encoder's system.
std::size_t dvFrameBytes(const DvEncoder* encoder);
