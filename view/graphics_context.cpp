// The globe view's graphics context: multisampled when the display offers
// it, with fewer samples down to none otherwise.
#include "view/scene_manager.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <algorithm>

#include "platform/window_x11.h"

namespace MRV {

std::vector<int> multisampleAttempts(int multisampleMode) {
  switch (multisampleMode) {
    case 0: return {0};
    case 1: return {4, 2, 1, 0};
    case 2: return {8, 4, 2, 1, 0};
    default: return {};
  }
}

std::vector<int> multisampleAttempts(int multisampleMode, const std::vector<int>& offeredSamples) {
  std::vector<int> attempts = multisampleAttempts(multisampleMode);
  // A request for n samples takes a configuration of n or more.
  const int most = offeredSamples.empty() ? 0 : *std::max_element(offeredSamples.begin(), offeredSamples.end());
  attempts.erase(std::remove_if(attempts.begin(), attempts.end(), [&](int n) { return n > most; }),
                 attempts.end());
  return attempts;
}

int offeredSampleCounts(const osg::GraphicsContext::Traits& traits, std::vector<int>& counts) {
  counts.clear();
  // The window layer's connection stays open, so asking costs no second
  // start of the GL driver; without it there is no window to draw into.
  Display* display = static_cast<Display*>(x11Display());
  // An unset screen is the first, as the context takes it.
  const int screen = traits.screenNum < 0 ? 0 : traits.screenNum;
  if (!display || screen >= ScreenCount(display)) return -1;
  int errorBase = 0, eventBase = 0, major = 0, minor = 0;
  if (!glXQueryExtension(display, &errorBase, &eventBase) || !glXQueryVersion(display, &major, &minor) ||
      (major == 1 && minor < 3))
    return -1;
  // The sizes the context asks for are least sizes, as in its own request.
  std::vector<int> wanted = {GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
                             GLX_RED_SIZE, int(traits.red), GLX_GREEN_SIZE, int(traits.green),
                             GLX_BLUE_SIZE, int(traits.blue), GLX_ALPHA_SIZE, int(traits.alpha),
                             GLX_DEPTH_SIZE, int(traits.depth), GLX_STENCIL_SIZE, int(traits.stencil),
                             GLX_SAMPLE_BUFFERS, 1, GLX_SAMPLES, 1};
  if (traits.doubleBuffer) wanted.insert(wanted.end(), {GLX_DOUBLEBUFFER, True});
  if (traits.quadBufferStereo) wanted.insert(wanted.end(), {GLX_STEREO, True});
  wanted.push_back(None);
  int found = 0;
  GLXFBConfig* configs = glXChooseFBConfig(display, screen, wanted.data(), &found);
  for (int i = 0; i < found; ++i) {
    int samples = 0;
    if (glXGetFBConfigAttrib(display, configs[i], GLX_SAMPLES, &samples) == Success && samples > 0 &&
        std::find(counts.begin(), counts.end(), samples) == counts.end())
      counts.push_back(samples);
  }
  if (configs) XFree(configs);
  std::sort(counts.begin(), counts.end());
  return 0;
}

osg::GraphicsContext* createGraphicsContext(osg::GraphicsContext::Traits* traits, int multisampleMode) {
  if (!traits) return nullptr;
  std::vector<int> attempts = multisampleAttempts(multisampleMode);
  // Asking for samples no configuration has fails with an X error each time.
  std::vector<int> offered;
  if (attempts.size() > 1 && offeredSampleCounts(*traits, offered) == 0)
    attempts = multisampleAttempts(multisampleMode, offered);
  for (int samples : attempts) {
    traits->sampleBuffers = samples > 0 ? 1 : 0;
    traits->samples = unsigned(samples);
    osg::ref_ptr<osg::GraphicsContext> context = osg::GraphicsContext::createGraphicsContext(traits);
    if (context.valid()) return context.release();
  }
  return nullptr;
}

}  // namespace MRV
