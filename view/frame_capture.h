#pragma once
// Reading a drawn frame back into the caller's buffer: BGR24, rows of exactly
// 3 x width bytes, the top row of the picture first; either the whole frame
// or one interlaced field.
//
// Field modes: 0 the whole frame; 1 the upper field, the picture's even
// lines counted from the top (0, 2, 4, ...); any other the lower field, its
// odd lines (1, 3, 5, ...). Each field lands on its own lines of the buffer:
// a field moved by one row would show every line of it in the other field's
// place. The field order (row flag) of a request therefore moves nothing;
// callers pass 0 with the upper field and 1 with the lower. Rows the field
// does not cover keep what they held, so two calls build one interlaced
// frame. Lines of an odd height stay inside the picture and the buffer.
#include <osg/Camera>
#include <osg/ref_ptr>

#include <vector>

namespace MRV {

// What the next frame's read-back writes, set by every renderFrame call.
extern unsigned char* captureBuffer;  // not owned; null: no capture
extern int captureWidth;
extern int captureHeight;
extern int captureFieldMode;
extern int captureFieldOrder;

enum CaptureStatus { CAPTURE_IDLE = 0, CAPTURE_PENDING, CAPTURE_DONE, CAPTURE_FAILED };
// How the read-back of the current request went.
extern CaptureStatus captureStatus;

void setCaptureRequest(unsigned char* buffer, int width, int height, int fieldMode, int fieldOrder);
// Drops the buffer pointer (the other values stay); the status goes idle.
void clearCaptureRequest();

// One row copy: picture line (counted from the top) into buffer row.
struct RowCopy {
  int bufferRow;
  int pictureLine;
  bool operator==(const RowCopy& o) const { return bufferRow == o.bufferRow && pictureLine == o.pictureLine; }
};
std::vector<RowCopy> captureRowCopies(int height, int fieldMode, int fieldOrder);

// Copies a picture of BGR rows given bottom row first (as GL reads them)
// into the buffer by the row mapping of the mode and order.
void copyCapturedRows(const unsigned char* bgrBottomUp, int width, int height, int fieldMode, int fieldOrder,
                      unsigned char* bgrTopFirst);

// Final draw callback of the output camera: reads the frame back into the
// capture request, from the view's own framebuffer while it renders
// offscreen (view/capture_target.h), else from the window. A request that
// does not fit the framebuffer it is read from, or a read that gives
// nothing, fails and leaves the buffer as it was.
class MyPostDrawCallback : public osg::Camera::DrawCallback {
 public:
  explicit MyPostDrawCallback(osg::Camera::DrawCallback* nested = nullptr) : nested_(nested) {}
  void operator()(osg::RenderInfo& renderInfo) const override;

 private:
  osg::ref_ptr<osg::Camera::DrawCallback> nested_;
};

}  // namespace MRV
