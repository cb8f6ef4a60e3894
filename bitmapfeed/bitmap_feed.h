#pragma once
// What a host needs to drive the bitmap feed filter: its class and interface
// identifiers, the frame format and the private control interface. The host
// creates the filter by CLSID_BitmapFeed, asks it for IID_IBitmapFeed, sets
// the format, connects the output pin "AVI Out" downstream, runs the filter,
// delivers one bitmap a frame and stops the filter, which ends the stream.
#include <cstddef>
#include <cstdint>

#include "bitmapfeed/mediagraph/dib_section.h"
#include "bitmapfeed/mediagraph/interfaces.h"

constexpr mediagraph::Guid CLSID_BitmapFeed{
    0xCEAB8F27, 0x1F47, 0x4E61, {0xBB, 0x0A, 0x3F, 0x3A, 0xD3, 0x86, 0xC2, 0xB4}};
constexpr mediagraph::Guid IID_IBitmapFeed{
    0x85858221, 0x3A64, 0x4D0A, {0x9A, 0xDF, 0x2F, 0x89, 0x5D, 0x62, 0x4D, 0xA3}};

struct BitmapFeedFormat {
  std::int32_t width;
  std::int32_t height;
  std::int32_t bitsPerPixel;
  float framesPerSecond;
};
static_assert(sizeof(BitmapFeedFormat) == 16, "frame format is 16 bytes");
static_assert(offsetof(BitmapFeedFormat, framesPerSecond) == 12, "frame rate comes last");

struct IBitmapFeed : mediagraph::IUnknown {
  // E_INVALIDARG for a width, height or frame rate of zero or less.
  virtual mediagraph::HRESULT SetFormat(const BitmapFeedFormat* format) = 0;
  // Pushes one frame downstream; E_INVALIDARG for a handle that is not a
  // section of the set width, height and depth.
  virtual mediagraph::HRESULT DeliverBitmap(mediagraph::HBITMAP bitmap) = 0;

 protected:
  ~IBitmapFeed() = default;
};
