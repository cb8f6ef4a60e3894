#include "export/dv_metadata.h"

#include <libdv/dv.h>

#include <cstring>

#include "export/dv_encoder.h"

namespace {

// Section types of the DIF block IDs.
enum DifSection : uint8_t {
  DIF_HEADER = 0,
  DIF_SUBCODE = 1,
  DIF_VAUX = 2,
  DIF_AUDIO = 3,
  DIF_VIDEO = 4,
};

constexpr int SUBCODE_BLOCKS = 2;
constexpr int SUBCODE_SYNC_BLOCKS = 6;
constexpr int SUBCODE_SYNC_BYTES = 8;  // ID0, ID1, parity, pack
constexpr int VAUX_BLOCKS = 3;
constexpr int VAUX_PACKS = 15;
constexpr int PACK_BYTES = 5;
constexpr int AUDIO_BLOCKS = 9;
constexpr int VIDEO_BLOCKS = 135;

constexpr uint8_t PACK_TIME_CODE = 0x13;
constexpr uint8_t PACK_RECORDING_DATE = 0x62;
constexpr uint8_t PACK_RECORDING_TIME = 0x63;
constexpr uint8_t PACK_NO_INFO = 0xff;

void writeBlockId(uint8_t* block, DifSection section, int sequence, int number) {
  block[0] = static_cast<uint8_t>((section << 5) | 0x1f);  // reserved and arbitrary bits 1
  block[1] = static_cast<uint8_t>((sequence << 4) | 0x07);  // channel 0, reserved 1
  block[2] = static_cast<uint8_t>(number);
}

inline uint8_t bcd(int v) { return static_cast<uint8_t>(((v / 10) << 4) | (v % 10)); }

void writeHeaderBlock(uint8_t* block, int sequence, bool pal) {
  writeBlockId(block, DIF_HEADER, sequence, 0);
  std::memset(block + 3, 0xff, DV_BLOCK_BYTES - 3);
  block[3] = static_cast<uint8_t>((pal ? 0x80 : 0x00) | 0x3f);  // DSF, reserved
  block[4] = 0x68;  // reserved bits, APT 0 (IEC 61834)
  block[5] = 0x78;  // audio area valid, AP1 0
  block[6] = 0x78;  // video area valid, AP2 0
  block[7] = 0x78;  // subcode area valid, AP3 0
}

// Finds a pack in the VAUX blocks of a sequence.
const uint8_t* findVauxPack(const uint8_t* sequence, uint8_t type) {
  for (int b = 0; b < VAUX_BLOCKS; ++b) {
    const uint8_t* block = sequence + (DV_FIRST_VAUX_POSITION + b) * DV_BLOCK_BYTES;
    for (int i = 0; i < VAUX_PACKS; ++i)
      if (block[3 + i * PACK_BYTES] == type) return block + 3 + i * PACK_BYTES;
  }
  return nullptr;
}

// First half of the sequences: time code in every sync block; second half:
// time code, recording date and recording time, twice in each block.
void writeSubcodeBlocks(uint8_t* seq, int sequence, int sequences, const uint8_t tc[5],
                        const uint8_t* date, const uint8_t* time) {
  const bool firstHalf = sequence < sequences / 2;
  for (int b = 0; b < SUBCODE_BLOCKS; ++b) {
    uint8_t* block = seq + (1 + b) * DV_BLOCK_BYTES;
    writeBlockId(block, DIF_SUBCODE, sequence, b);
    std::memset(block + 3, 0xff, DV_BLOCK_BYTES - 3);
    for (int k = 0; k < SUBCODE_SYNC_BLOCKS; ++k) {
      uint8_t* sync = block + 3 + k * SUBCODE_SYNC_BYTES;
      sync[0] = static_cast<uint8_t>((firstHalf ? 0x80 : 0x00) | 0x0f);  // FR, AP3 0
      sync[1] = static_cast<uint8_t>(0xf0 | (b * SUBCODE_SYNC_BLOCKS + k));
      sync[2] = 0xff;
      const uint8_t* pack = tc;
      if (!firstHalf && k % 3 == 1 && date) pack = date;
      if (!firstHalf && k % 3 == 2 && time) pack = time;
      std::memcpy(sync + 3, pack, PACK_BYTES);
    }
  }
}

}  // namespace

const uint8_t* findDvPack(const uint8_t* frame, int sequence, uint8_t type) {
  const uint8_t* seq = frame + sequence * DV_SEQUENCE_BYTES;
  if (const uint8_t* pack = findVauxPack(seq, type)) return pack;
  for (int a = 0; a < AUDIO_BLOCKS; ++a) {
    const uint8_t* pack = seq + (DV_FIRST_AUDIO_POSITION + a * DV_AUDIO_SPACING) * DV_BLOCK_BYTES + 3;
    if (pack[0] == type) return pack;
  }
  return nullptr;
}

void dvTimeCodePack(int frameNumber, bool pal, uint8_t pack[5]) {
  const int rate = pal ? 25 : 30;
  const int n = frameNumber < 0 ? 0 : frameNumber;
  const int frames = n % rate;
  const int seconds = n / rate % 60;
  const int minutes = n / (rate * 60) % 60;
  const int hours = n / (rate * 3600) % 24;
  pack[0] = PACK_TIME_CODE;
  pack[1] = bcd(frames);   // colour frame and drop frame flags 0
  pack[2] = bcd(seconds);
  pack[3] = bcd(minutes);  // binary group flags 0
  pack[4] = bcd(hours);
}

void writeDvFrameMetadata(uint8_t* frame, bool pal, bool wide, int frameNumber,
                          std::time_t recordingStart) {
  const int sequences = pal ? 12 : 10;
  const int rate = pal ? 25 : 30;
  // libdv writes the VAUX packs (source, source control with the 16:9 flag,
  // recording date and time) and steps its date-time copy by one second on
  // every frame number that is a multiple of the frame rate; start it one
  // second early then, so that every frame carries the recording's start.
  std::time_t stamp = recordingStart - (frameNumber % rate == 0 ? 1 : 0);
  dv_encode_metadata(frame, pal ? 1 : 0, wide ? 1 : 0, &stamp, frameNumber);

  uint8_t tc[PACK_BYTES];
  dvTimeCodePack(frameNumber, pal, tc);
  uint8_t date[PACK_BYTES], time[PACK_BYTES];
  const uint8_t* d = findVauxPack(frame, PACK_RECORDING_DATE);
  const uint8_t* t = findVauxPack(frame, PACK_RECORDING_TIME);
  if (d) std::memcpy(date, d, PACK_BYTES);
  if (t) std::memcpy(time, t, PACK_BYTES);

  for (int s = 0; s < sequences; ++s) {
    uint8_t* seq = frame + s * DV_SEQUENCE_BYTES;
    writeHeaderBlock(seq, s, pal);
    writeSubcodeBlocks(seq, s, sequences, tc, d ? date : nullptr, t ? time : nullptr);
    for (int b = 0; b < VAUX_BLOCKS; ++b)
      writeBlockId(seq + (DV_FIRST_VAUX_POSITION + b) * DV_BLOCK_BYTES, DIF_VAUX, s, b);
    int audio = 0, video = 0;
    for (int p = DV_FIRST_AUDIO_POSITION; p < DV_SEQUENCE_BLOCKS; ++p) {
      uint8_t* block = seq + p * DV_BLOCK_BYTES;
      if (p % DV_AUDIO_SPACING == DV_FIRST_AUDIO_POSITION) {
        writeBlockId(block, DIF_AUDIO, s, audio++);
        std::memset(block + 3, PACK_NO_INFO, DV_BLOCK_BYTES - 3);
      } else {
        writeBlockId(block, DIF_VIDEO, s, video++);
      }
    }
  }
  static_assert(AUDIO_BLOCKS * DV_AUDIO_SPACING == DV_SEQUENCE_BLOCKS - DV_FIRST_AUDIO_POSITION);
  static_assert(AUDIO_BLOCKS + VIDEO_BLOCKS + 6 == DV_SEQUENCE_BLOCKS);
}
