/*
 * Copies a drawn frame from GL into a caller's buffer. setCaptureRequest leaves the request in
 * globals; the draw callback reads the pixels and copyCapturedRows places them by the list from
 * captureRowCopies. The outcome goes back through captureStatus. Drawing does not end a request,
 * so the buffer must stay alive until it is replaced or cleared.
 */
#include "view/frame_capture.h"

#include "view/capture_target.h"

#include <osg/GL>
#include <osg/GraphicsContext>
#include <osg/Image>
#include <osg/Light>
#include <osg/RenderInfo>
#include <osg/State>

#include <cstring>

namespace MRV {

unsigned char* captureBuffer = nullptr;
int captureWidth = 0;
int captureHeight = 0;
int captureFieldMode = 0;
int captureFieldOrder = 0;
CaptureStatus captureStatus = CAPTURE_IDLE;

void setCaptureRequest(unsigned char* buffer, int width, int height, int fieldMode, int fieldOrder) {
  captureBuffer = buffer;
  captureWidth = width;
  captureHeight = height;
  captureFieldMode = fieldMode;
  captureFieldOrder = fieldOrder;
  // The sizes are not checked here but at the draw, when the framebuffer's size is known.
  captureStatus = buffer ? CAPTURE_PENDING : CAPTURE_IDLE;
}

void clearCaptureRequest() {
  captureBuffer = nullptr;
  captureStatus = CAPTURE_IDLE;
}

std::vector<RowCopy> captureRowCopies(int height, int fieldMode, int fieldOrder) {
  std::vector<RowCopy> copies;
  if (height <= 0) return copies;
  if (fieldMode == 0) {
    for (int line = 0; line < height; ++line) copies.push_back({line, line});
    return copies;
  }
  const int firstLine = fieldMode == 1 ? 0 : 1;
  for (int line = firstLine; line < height; line += 2) copies.push_back({line, line});
  return copies;
}

void copyCapturedRows(const unsigned char* bgrBottomUp, int width, int height, int fieldMode, int fieldOrder,
                      unsigned char* bgrTopFirst) {
  const std::size_t rowBytes = std::size_t(width) * 3;
  for (const RowCopy& copy : captureRowCopies(height, fieldMode, fieldOrder))
    std::memcpy(bgrTopFirst + std::size_t(copy.bufferRow) * rowBytes,
                bgrBottomUp + std::size_t(height - 1 - copy.pictureLine) * rowBytes, rowBytes);
}

void MyPostDrawCallback::operator()(osg::RenderInfo& renderInfo) const {
  if (nested_.valid()) (*nested_)(renderInfo);
  if (!captureBuffer) return;
  // Assumes failure until the copy is done, so a request that does not fit needs no handling of
  // its own.
  captureStatus = CAPTURE_FAILED;
  // The request must lie inside the framebuffer it is read from.
  int width = 0, height = 0;
  const bool offscreen = beginOffscreenRead(renderInfo, &width, &height);
  if (!offscreen) {
    const osg::GraphicsContext* context =
        renderInfo.getState() ? renderInfo.getState()->getGraphicsContext() : nullptr;
    const osg::GraphicsContext::Traits* traits = context ? context->getTraits() : nullptr;
    if (traits) {
      width = traits->width;
      height = traits->height;
    }
  }
  if (captureWidth > 0 && captureHeight > 0 && captureWidth <= width && captureHeight <= height) {
    // Drops errors left by earlier drawing, which would otherwise be blamed on the read below.
    while (glGetError() != GL_NO_ERROR) {
    }
    osg::ref_ptr<osg::Image> image = new osg::Image;
    // Read as BGR: GL swaps red and blue as it packs the pixels, so the rows
    // only need turning top first.
    image->readPixels(0, 0, captureWidth, captureHeight, GL_BGR, GL_UNSIGNED_BYTE, 1);
    if (image->data() && glGetError() == GL_NO_ERROR) {
      copyCapturedRows(image->data(), captureWidth, captureHeight, captureFieldMode, captureFieldOrder,
                       captureBuffer);
      captureStatus = CAPTURE_DONE;
    }
  }
  // Must run after a failed read as well, to pair with beginOffscreenRead.
  if (offscreen) endOffscreenRead(renderInfo);
}

}  // namespace MRV
