#pragma once
// The Windows Media profile of one recording: one video stream of the chosen
// bit rate at the frame's size, with a 3-second buffer and key frames at most
// six seconds apart. The encoder's rate control, group of pictures and time
// base are all taken from it.
#include <cstdint>

constexpr int WMV_QUALITY_COUNT = 6;          // labels of text 573
constexpr int64_t WMV_DEFAULT_BIT_RATE = 10000000;
constexpr int64_t WMV_TIME_UNITS = 10000000;  // 100-ns units a second
constexpr int WMV_BUFFER_WINDOW_MS = 3000;
constexpr int64_t WMV_MAX_KEY_FRAME_SPACING = 60000000;  // 6 s in 100-ns units
constexpr int WMV_VIDEO_QUALITY = 90;

struct WmvProfile {
  int64_t bitRate = 0;           // R, bits a second
  int bufferWindowMs = WMV_BUFFER_WINDOW_MS;
  int64_t maxKeyFrameSpacing = WMV_MAX_KEY_FRAME_SPACING;
  int videoQuality = WMV_VIDEO_QUALITY;
  int64_t frameTime = 0;         // T = trunc(10,000,000 / rate), 100-ns units
  int width = 0;                 // W
  int height = 0;                // H
};

// The bit rate of a wmvQuality; one outside 0-5 (negative too) gives the
// default 10,000,000.
int64_t wmvBitRate(int quality);
WmvProfile makeWmvProfile(int quality, double framesPerSecond, int width, int height);
// Whether the profile can be loaded: positive rate, frame time and size.
bool wmvProfileIsSound(const WmvProfile& profile);

// What the encoder's rate control and stream take from a sound profile.
int64_t wmvMaxRate(const WmvProfile& profile);     // R
int64_t wmvBufferBits(const WmvProfile& profile);  // R x the buffer window
int wmvGopFrames(const WmvProfile& profile);       // frames between key frames, at least 1
