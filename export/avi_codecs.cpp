/*
 * Converts bottom-up 24-bit DIB pictures with libswscale and codes them with libavcodec, and finds
 * out which encoders open at a given size and rate. Probing and real encoding go through the same
 * routine that configures and opens a codec context, so an offered encoder has already opened once
 * with those dimensions. An open encoder owns its context, scaler, one frame and one packet, and
 * reuses them for each picture. The tables are indexed by compressor id, so their rows must keep
 * the enum's order.
 */
#include "export/avi_codecs.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <new>

#include "export/riff_avi_writer.h"

const AviCompressor aviCompressors[AVI_COMPRESSOR_COUNT] = {
    /* AVI_UNCOMPRESSED */ {nullptr, 0, nullptr, false},
    /* AVI_MOTION_JPEG */ {u"Motion JPEG", fourcc("MJPG"), "mjpeg", true},
    /* AVI_MPEG4 */ {u"MPEG-4 part 2", fourcc("XVID"), "mpeg4", true},
    /* AVI_H264 */ {u"H.264", fourcc("H264"), "libx264", true},
    /* AVI_HUFFYUV */ {u"Huffyuv", fourcc("HFYU"), "huffyuv", false},
    /* AVI_CINEPAK */ {u"Cinepak", fourcc("cvid"), "cinepak", false},
};

namespace {

// The picture each encoder takes.
constexpr AVPixelFormat PIXEL_FORMATS[AVI_COMPRESSOR_COUNT] = {
    AV_PIX_FMT_BGR24, AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV420P,
    AV_PIX_FMT_YUV420P, AV_PIX_FMT_RGB24, AV_PIX_FMT_RGB24,
};
// The quality levels as a fixed quantiser (Motion JPEG, MPEG-4) and as
// x264's constant rate factor.
constexpr int QUANTISERS[AVI_QUALITY_LEVELS] = {24, 12, 7, 4, 2, 1};
// Smaller numbers mean finer pictures, so both tables fall as the level rises: level 3 is
// quantiser 4 or rate factor 21.
constexpr int RATE_FACTORS[AVI_QUALITY_LEVELS] = {36, 30, 25, 21, 17, 12};

// Clamps to the bounds of the quality tables: -1 becomes 0 and 6 becomes 5.
int levelOf(int quality) {
  return quality < 0 ? 0 : quality >= AVI_QUALITY_LEVELS ? AVI_QUALITY_LEVELS - 1 : quality;
}

// The encoder set up for intra-only coding at the size; nullptr when
// libavcodec lacks it or refuses the size.
AVCodecContext* openContext(AviCompressorId id, int quality, int width, int height, const AviRate& rate) {
  const AviCompressor& c = aviCompressors[id];
  // The uncompressed row has no encoder name and ends here. A zero rate would become the
  // denominator of the time base.
  if (!c.encoder || width <= 0 || height <= 0 || rate.rate == 0) return nullptr;
  const AVCodec* codec = avcodec_find_encoder_by_name(c.encoder);
  if (!codec) return nullptr;
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  if (!ctx) return nullptr;
  ctx->width = width;
  ctx->height = height;
  ctx->pix_fmt = PIXEL_FORMATS[id];
  // One tick lasts one frame, so timestamps can simply count pictures: rate 25 with scale 1 gives
  // ticks of 1/25 second.
  ctx->time_base = AVRational{static_cast<int>(rate.scale), static_cast<int>(rate.rate)};
  ctx->framerate = AVRational{static_cast<int>(rate.rate), static_cast<int>(rate.scale)};
  ctx->sample_aspect_ratio = AVRational{1, 1};
  // Motion JPEG pictures use the whole range of the samples, as JPEG does.
  if (id == AVI_MOTION_JPEG) ctx->color_range = AVCOL_RANGE_JPEG;
  // Every frame a key frame, none waiting for a later one.
  ctx->gop_size = 1;
  ctx->keyint_min = 1;
  ctx->max_b_frames = 0;
  // Frame threading would delay the first packets, while encodeAviVideoFrame expects one packet
  // straight after each picture.
  ctx->thread_count = 1;
  const int level = levelOf(quality);
  if (id == AVI_MOTION_JPEG || id == AVI_MPEG4) {
    // The flag selects a constant quantiser, which libavcodec reads from global_quality in lambda
    // units; level 3 gives 4 * FF_QP2LAMBDA.
    ctx->flags |= AV_CODEC_FLAG_QSCALE;
    ctx->global_quality = FF_QP2LAMBDA * QUANTISERS[level];
    ctx->qmin = 1;
    ctx->qmax = 31;
  }
  AVDictionary* options = nullptr;
  if (id == AVI_H264) {
    av_dict_set_int(&options, "crf", RATE_FACTORS[level], 0);
    av_dict_set(&options, "preset", "fast", 0);
    // Without this tune x264 looks ahead and holds pictures back before it returns a packet.
    av_dict_set(&options, "tune", "zerolatency", 0);
  }
  const int opened = avcodec_open2(ctx, codec, &options);
  // avcodec_open2 leaves the options it did not recognise in the dictionary, so it is freed on
  // success and failure alike.
  av_dict_free(&options);
  if (opened < 0) {
    avcodec_free_context(&ctx);
    return nullptr;
  }
  return ctx;
}

}  // namespace

// Owns all four pointers; their null defaults let a half-built encoder be closed. The counter next
// is the timestamp of the coming picture.
struct AviVideoEncoder {
  AVCodecContext* context = nullptr;
  SwsContext* scaler = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  int width = 0, height = 0;
  std::int64_t next = 0;
};

int availableAviCompressors(int width, int height, const AviRate& rate,
                            AviCompressorId out[AVI_COMPRESSOR_COUNT]) {
  int n = 0;
  out[n++] = AVI_UNCOMPRESSED;
  // Encoders that refuse a size say so on the log; that is the answer here.
  const int level = av_log_get_level();
  // The level is global to libavutil, so no return may be added before it is restored below.
  av_log_set_level(AV_LOG_QUIET);
  for (int id = AVI_UNCOMPRESSED + 1; id < AVI_COMPRESSOR_COUNT; ++id) {
    AVCodecContext* ctx = openContext(static_cast<AviCompressorId>(id), AVI_DEFAULT_QUALITY, width, height, rate);
    if (!ctx) continue;
    avcodec_free_context(&ctx);
    // Usable ids are packed without gaps: if only H.264 opens, out holds AVI_UNCOMPRESSED and
    // AVI_H264 and the count is 2.
    out[n++] = static_cast<AviCompressorId>(id);
  }
  av_log_set_level(level);
  return n;
}

AviVideoEncoder* openAviVideoEncoder(AviCompressorId id, int quality, int width, int height,
                                     const AviRate& rate) {
  if (id <= AVI_UNCOMPRESSED || id >= AVI_COMPRESSOR_COUNT) return nullptr;
  AviVideoEncoder* e = new (std::nothrow) AviVideoEncoder;
  if (!e) return nullptr;
  e->width = width;
  e->height = height;
  e->context = openContext(id, quality, width, height, rate);
  if (e->context) {
    // Source and target sizes are equal, so only the pixel format changes.
    e->scaler = sws_getContext(width, height, AV_PIX_FMT_BGR24, width, height, e->context->pix_fmt,
                               SWS_BICUBIC, nullptr, nullptr, nullptr);
    e->frame = av_frame_alloc();
    e->packet = av_packet_alloc();
  }
  if (e->scaler && e->context->color_range == AVCOL_RANGE_JPEG) {
    const int* matrix = sws_getCoefficients(SWS_CS_ITU601);
    // Marks both sides as full range, to match the range declared in the context. The value 1 <<
    // 16 is 1.0 in 16.16 fixed point and leaves contrast and saturation unchanged.
    sws_setColorspaceDetails(e->scaler, matrix, 1, matrix, 1, 0, 1 << 16, 1 << 16);
  }
  if (e->frame) {
    e->frame->width = width;
    e->frame->height = height;
    e->frame->format = e->context->pix_fmt;
  }
  // The buffer is allocated last because it needs the frame's size and format; the short-circuit
  // also keeps it from running on a null frame.
  if (!e->context || !e->scaler || !e->frame || !e->packet || av_frame_get_buffer(e->frame, 0) < 0) {
    closeAviVideoEncoder(e);
    return nullptr;
  }
  return e;
}

int encodeAviVideoFrame(AviVideoEncoder* e, const std::uint8_t* dib, const std::uint8_t** data,
                        std::size_t* size, bool* keyFrame) {
  // The encoder may still hold a reference to the last picture's buffer; in that case the frame
  // gets a new one instead of being overwritten.
  if (!e || !dib || av_frame_make_writable(e->frame) < 0) return -1;
  // The DIB's bottom row first: start at its top row and step backwards.
  const int stride = static_cast<int>(dibRowBytes(e->width));
  // With width 3 and height 2 a row takes 12 bytes, so top is dib + 12 and the stride is -12.
  const std::uint8_t* top = dib + static_cast<std::size_t>(stride) * (e->height - 1);
  const int strides[1] = {-stride};
  sws_scale(e->scaler, &top, strides, 0, e->height, e->frame->data, e->frame->linesize);
  e->frame->pts = e->next++;
  e->frame->pict_type = AV_PICTURE_TYPE_I;
  // Ends the life of the data pointer handed out by the previous call.
  av_packet_unref(e->packet);
  if (avcodec_send_frame(e->context, e->frame) < 0 || avcodec_receive_packet(e->context, e->packet) < 0)
    return -1;
  *data = e->packet->data;
  *size = static_cast<std::size_t>(e->packet->size);
  *keyFrame = (e->packet->flags & AV_PKT_FLAG_KEY) != 0;
  return 0;
}

void closeAviVideoEncoder(AviVideoEncoder* e) {
  if (!e) return;
  av_packet_free(&e->packet);
  av_frame_free(&e->frame);
  sws_freeContext(e->scaler);
  avcodec_free_context(&e->context);
  delete e;
}
