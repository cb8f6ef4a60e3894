#pragma once
// The DV library the DV-in-AVI recorder works with: an AVI writer of DV
// frames, type 1 (one interleaved `iavs` stream, the sound inside the
// frames) or type 2 (a `vids` DV stream and a separate 48 kHz 16-bit stereo
// PCM stream), and an audio encoder that puts silence into a frame's audio
// blocks. Every call gives 0 on success and -1 on failure.
//
// The recorder reaches the calls through dvLib, so tests can make any of
// them fail.
#include <cstdint>

struct DvAviWriter;
struct DvAudioEncoder;

int DVLibInit();
int DVLibExit();
// A writer for the path (UTF-16) of DV frames of frameBytes bytes (144,000:
// 625/50 at 25 frames a second, 120,000: 525/60 at 30000/1001). type2 0
// writes type 1, anything else type 2; reserved must be 0.
int AVIWriterCreate(DvAviWriter** writer, const char16_t* path, int type2, int reserved,
                    int frameBytes);
int DVAudioEncoderCreate(DvAudioEncoder** encoder, int frameBytes, int samplesPerSecond);
// Copies the frame and fills the copy's audio blocks with the samples of
// silence that fall into it (counted from the encoder's first frame), 16-bit
// stereo at the encoder's rate.
int DVAudioEncodeSilence(DvAudioEncoder* encoder, const std::uint8_t* frame, std::uint8_t* out);
// Writes one frame (and for type 2 its share of the separate sound).
int AVIWriterWrite(DvAviWriter* writer, const std::uint8_t* frame);
// Finishes the file (indexes, counts, put in place under its name) and
// frees the writer; -1 when any of that failed.
int AVIWriterDelete(DvAviWriter* writer);
int DVAudioEncoderDelete(DvAudioEncoder* encoder);
// Marks a writer whose recording failed before its first frame: the next
// AVIWriterDelete removes its file instead of finishing it, so an old file
// of that name stays as it was.
int AVIWriterAbandon(DvAviWriter* writer);

struct DvLibCalls {
  int (*init)() = DVLibInit;
  int (*exit)() = DVLibExit;
  int (*createWriter)(DvAviWriter**, const char16_t*, int, int, int) = AVIWriterCreate;
  int (*createAudioEncoder)(DvAudioEncoder**, int, int) = DVAudioEncoderCreate;
  int (*encodeSilence)(DvAudioEncoder*, const std::uint8_t*, std::uint8_t*) = DVAudioEncodeSilence;
  int (*write)(DvAviWriter*, const std::uint8_t*) = AVIWriterWrite;
  int (*deleteWriter)(DvAviWriter*) = AVIWriterDelete;
  int (*deleteAudioEncoder)(DvAudioEncoder*) = DVAudioEncoderDelete;
  int (*abandonWriter)(DvAviWriter*) = AVIWriterAbandon;
};
extern DvLibCalls dvLib;

// 48 kHz samples a frame carries: the count up to the end of frame n less
// the count up to its start, so the sound never drifts from the picture
// (1,920 a frame at 25 frames a second; 8,008 in every five at 30000/1001).
int dvSamplesOfFrame(std::int64_t frame, bool pal);
