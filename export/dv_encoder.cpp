/*
 * Turns the picture in dvPlanes into the compressed video blocks of one DV frame. Each segment of
 * five macroblocks is fetched, transformed, scanned into run lists, quantised with one number for
 * the whole segment, coded into staging areas and copied into its DIF blocks. The encoder carries
 * two things from segment to segment: the write cursor, reset at the start of a frame, and the
 * last quantiser number, which also runs on into the next frame. Planes and output are shared
 * globals, so a finished frame must be used or copied before another is encoded.
 */
#include "export/dv_encoder.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "export/dv_block_coding.h"
#include "export/dv_metadata.h"
#include "export/dv_rate_control.h"
#include "export/dv_shuffle.h"
#include "platform/aligned_memory.h"

static_assert(DV_PLANES_BYTES == 720 * 576 + 2 * 360 * 288, "625/50 4:2:0 planes");
static_assert(DV_PLANES_BYTES >= 720 * 480 + 2 * 180 * 480, "525/60 4:1:1 planes fit");
static_assert(DV_FRAME_BYTES_625 == 12 * DV_SEQUENCE_BYTES && DV_FRAME_BYTES_525 == 10 * DV_SEQUENCE_BYTES);

alignas(32) uint8_t dvPlanes[DV_PLANES_BYTES];
alignas(32) uint8_t dvFrameBuffer[DV_FRAME_BYTES_625];

// The block descriptors hold pointers into the first two arrays, so a workspace must stay where
// createDvEncoder built it.
struct DvSegmentWorkspace {
  alignas(32) int16_t coefficients[DV_SEGMENT_BLOCKS][64];
  uint32_t runLists[DV_SEGMENT_BLOCKS][DV_RUN_LIST_WORDS];
  DvBlock blocks[DV_SEGMENT_BLOCKS];
  DvBlockArea areas[DV_SEGMENT_BLOCKS];
};

namespace {

constexpr int VIDEO_PAYLOAD_OFFSET = 3;

struct SegmentCountContext {
  const DvSegmentWorkspace* ws;
};

// Gives searchSegmentQno the coded size of the whole segment at q. It counts from the run lists as
// scanBlock left them.
int segmentBitsAt(int q, void* ctx) {
  const DvSegmentWorkspace* ws = static_cast<SegmentCountContext*>(ctx)->ws;
  int bits = 0;
  for (const DvBlock& b : ws->blocks) bits += blockBitCount(b.runList, q, b.classNumber);
  return bits;
}

// Moves the cursor to the five DIF blocks of the next segment.
uint8_t* placeSegment(DvEncoder* e) {
  // 150 mod 16 is 6 too, so the end of a sequence passes the same test as an audio position.
  // Fifteen video blocks, exactly three segments, lie between two audio blocks; no segment
  // straddles one, and a check before each segment is enough.
  if (e->blockPosition % DV_AUDIO_SPACING == DV_FIRST_AUDIO_POSITION) {
    if (e->blockPosition == DV_SEQUENCE_BLOCKS) {
      e->cursor += DV_FIRST_VIDEO_POSITION * DV_BLOCK_BYTES;  // next sequence
      e->blockPosition = DV_FIRST_VIDEO_POSITION;
    } else {
      e->cursor += DV_BLOCK_BYTES;  // audio block
      e->blockPosition += 1;
    }
  }
  uint8_t* first = e->cursor;
  e->cursor += DV_SEGMENT_MACROBLOCKS * DV_BLOCK_BYTES;
  e->blockPosition += DV_SEGMENT_MACROBLOCKS;
  return first;
}

void encodeSegment(DvEncoder* e, const DvMacroblockPlace* places, uint8_t* difBlocks) {
  DvSegmentWorkspace* ws = e->workspace;
  fetchSegment(places, e->lines, dvPlanes, ws->coefficients);
  for (int i = 0; i < DV_SEGMENT_BLOCKS; ++i) {
    DvBlock& b = ws->blocks[i];
    transformBlock(b.coefficients);
    b.dctMode = 0;
    const int kind = i % DV_MACROBLOCK_BLOCKS;
    const DvBlockKind k = kind < 4 ? DV_BLOCK_Y : (kind == 4 ? DV_BLOCK_CR : DV_BLOCK_CB);
    b.classNumber = classifyBlock(k, scanBlock(b.coefficients, b.runList));
  }

  SegmentCountContext ctx{ws};
  // This has to come before quantizeBlock, which works on the same run lists that the search
  // counts.
  const int q = searchSegmentQno(e->lastSegmentQno, segmentBitsAt, &ctx);
  e->lastSegmentQno = q;

  for (int i = 0; i < DV_SEGMENT_BLOCKS; ++i) {
    DvBlock& b = ws->blocks[i];
    DvBlockArea& a = ws->areas[i];
    quantizeBlock(b.runList, q, b.classNumber);
    // Only the own area reaches the frame; clearing it keeps the bits that no
    // string reaches the same for the same picture.
    std::memset(a.staging, 0, DV_LUMA_AREA_BITS / 8 + 2);
    a.length = writeBlockBits(b.runList, b.classNumber, a.staging);
  }
  distributeSegmentBits(ws->areas);

  for (int m = 0; m < DV_SEGMENT_MACROBLOCKS; ++m) {
    uint8_t* dif = difBlocks + m * DV_BLOCK_BYTES;
    // Bytes 0 to 2 belong to the metadata writer. After this byte, four luma areas of 14 bytes and
    // two chroma areas of 10 fill bytes 4 to 79.
    dif[VIDEO_PAYLOAD_OFFSET] = static_cast<uint8_t>(q);  // STA 0, QNO
    uint8_t* out = dif + VIDEO_PAYLOAD_OFFSET + 1;
    for (int b = 0; b < DV_MACROBLOCK_BLOCKS; ++b) {
      const DvBlockArea& a = ws->areas[m * DV_MACROBLOCK_BLOCKS + b];
      std::memcpy(out, a.staging, a.capacity / 8);
      out += a.capacity / 8;
    }
  }
}

}  // namespace

DvEncoder* createDvEncoder(int width, int lines) {
  if (width != DV_WIDTH || (lines != DV_LINES_625 && lines != DV_LINES_525)) {
    std::fprintf(stderr,
                 "DV encoder: a %d x %d picture cannot be recorded as DV; "
                 "DV pictures are 720 x 576 or 720 x 480.\n",
                 width, lines);
    return nullptr;
  }
  buildDvCodeTables();
  void* mem = alignedAlloc(sizeof(DvEncoder));
  if (!mem) return nullptr;
  DvEncoder* e = new (mem) DvEncoder;
  e->width = width;
  e->lines = lines;
  e->sequences = lines == DV_LINES_625 ? 12 : 10;
  e->recordingStart = std::time(nullptr);
  void* ws = alignedAlloc(sizeof(DvSegmentWorkspace));
  e->macroblocks = buildMacroblockPlaces(lines);
  // The workspace is not attached to e yet, so it is freed here; destroyDvEncoder releases the
  // rest.
  if (!ws || !e->macroblocks) {
    alignedFree(ws);
    destroyDvEncoder(e);
    return nullptr;
  }
  e->workspace = new (ws) DvSegmentWorkspace;
  for (int i = 0; i < DV_SEGMENT_BLOCKS; ++i) {
    DvBlock& b = e->workspace->blocks[i];
    b.coefficients = e->workspace->coefficients[i];
    b.runList = e->workspace->runLists[i];
    e->workspace->areas[i].capacity =
        i % DV_MACROBLOCK_BLOCKS < 4 ? DV_LUMA_AREA_BITS : DV_CHROMA_AREA_BITS;
  }
  return e;
}

int encodeDvVideo(DvEncoder* e) {
  if (!e) return -1;
  e->cursor = dvFrameBuffer;
  // Posing as the end of a sequence makes the first placeSegment skip seven blocks, so segment 0
  // starts at byte 560.
  e->blockPosition = DV_SEQUENCE_BLOCKS;
  const DvMacroblockPlace* places = e->macroblocks;
  for (int s = 0; s < e->sequences; ++s)
    for (int k = 0; k < DV_SEGMENTS_PER_SEQUENCE; ++k) {
      uint8_t* difBlocks = placeSegment(e);
      encodeSegment(e, places, difBlocks);
      places += DV_SEGMENT_MACROBLOCKS;
    }
  return 0;
}

int encodeDvFrame(DvEncoder* e, int frameNumber, bool wide) {
  if (!e) return -1;
  encodeDvVideo(e);
  writeDvFrameMetadata(dvFrameBuffer, e->lines == DV_LINES_625, wide, frameNumber,
                       e->recordingStart);
  return 0;
}

void destroyDvEncoder(DvEncoder* e) {
  if (!e) return;
  alignedFree(e->workspace);
  freeMacroblockPlaces(e->macroblocks);
  e->~DvEncoder();
  alignedFree(e);
}

std::size_t dvFrameBytes(const DvEncoder* e) {
  // Without an encoder this gives the 625/50 size, which is the full size of dvFrameBuffer.
  return e && e->lines == DV_LINES_525 ? DV_FRAME_BYTES_525 : DV_FRAME_BYTES_625;
}
