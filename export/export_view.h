#pragma once
// The 3-D view as the preview refresh, the player display and the recorders
// use it, and the evaluation of a field. By default these are the shell's
// scene manager and the engine's evaluation; tests put their own in place
// (a fake view that logs its calls and draws a picture of its own).
namespace MRV {
struct ObjectSelection;
}

class ExportView {
 public:
  virtual ~ExportView() = default;
  // One frame, read back into buffer (null: none) by the field mode and row
  // flag of view/frame_capture.h: 1 drawn (and read back), 0 nothing drawn
  // or, with waitForTiles, only the loaded tiles merged, -1 drawn but not
  // read back.
  virtual int renderFrame(unsigned char* buffer, int width, int height, int fieldMode, int rowFlag,
                          bool waitForTiles) = 0;
  virtual void setSimulationTime(double seconds) = 0;
  virtual void setPixelAspect(float aspect) = 0;
  virtual void setStereoMode(int mode) = 0;
  // Drawing into a framebuffer of the view's own (capture mode) or into the
  // preview window.
  virtual void setOffscreen(bool on) = 0;
  // The view's selected and hovered objects; null without a view.
  virtual MRV::ObjectSelection* selection() = 0;
  // Map tiles are still requested, loading or waiting to be merged (a view
  // that loads none has none pending).
  virtual bool tilesPending() { return false; }
};

// The view in use: the one set, else the shell's scene manager (whose calls
// do nothing while there is none).
ExportView& exportView();
void setExportView(ExportView* view);

// Evaluates the whole animation at a field (evaluateAllItineraries unless
// replaced).
extern void (*evaluateExportField)(int field, int lookupCameraPoint);
