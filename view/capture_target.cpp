/*
 * Sends the main camera's frames into renderbuffers by hanging a callback on the camera, which
 * holds both the on/off switch and the GL names. setOffscreenRendering only flips the switch and
 * the camera's buffer enums; the GL objects follow when the callback next runs in a draw, where
 * the context is current. beginOffscreenRead and endOffscreenRead bracket a read within the same
 * camera's draw and find the buffers through that callback again. No other record of the target
 * exists, so replacing the camera's initial draw callback loses it.
 */
#include "view/capture_target.h"

#include <osg/Camera>
#include <osg/GLExtensions>
#include <osg/GraphicsContext>
#include <osg/State>

#include "view/scene_manager.h"

#ifndef GL_READ_FRAMEBUFFER
#define GL_READ_FRAMEBUFFER 0x8CA8
#define GL_DRAW_FRAMEBUFFER 0x8CA9
#endif
#ifndef GL_DEPTH24_STENCIL8
#define GL_DEPTH24_STENCIL8 0x88F0
#endif
#ifndef GL_DEPTH_STENCIL_ATTACHMENT
#define GL_DEPTH_STENCIL_ATTACHMENT 0x821A
#endif

namespace MRV {

namespace {

// The framebuffers of one context: the one drawn into (multisampled when the
// window is) and, for a multisampled one, the single-sampled copy read back.
struct OffscreenBuffers {
  // Zero stands for "no object" in each name, which release() relies on to clean up after a make()
  // that stopped halfway.
  GLuint drawFbo = 0, colour = 0, depth = 0;
  GLuint readFbo = 0, readColour = 0;
  int width = 0, height = 0, samples = 0;
  GLenum colourFormat = 0;
  bool made() const { return drawFbo != 0; }
};

// Both members are reached from outside the class. The buffers are mutable because OSG calls the
// callback through a const operator().
class OffscreenTarget : public osg::Camera::DrawCallback {
 public:
  void operator()(osg::RenderInfo& renderInfo) const override {
    osg::State* state = renderInfo.getState();
    osg::GraphicsContext* context = state ? state->getGraphicsContext() : nullptr;
    osg::GLExtensions* ext = state ? state->get<osg::GLExtensions>() : nullptr;
    if (!context || !ext || !ext->isFrameBufferObjectSupported) return;
    // The GL objects are deleted here and not in setOffscreenRendering, since deleting them needs
    // the context current.
    if (!on) {
      if (buffers.made()) release(*ext, *context);
      return;
    }
    const osg::Camera* camera = renderInfo.getCurrentCamera();
    const osg::Viewport* viewport = camera ? camera->getViewport() : nullptr;
    if (!viewport) return;
    const int width = int(viewport->width()), height = int(viewport->height());
    const int samples = traitsSamples(*context, *ext);
    if (width <= 0 || height <= 0) return;
    // Renderbuffer storage has a fixed size and sample count, so a change in either rebuilds
    // everything: a view going from 160 x 120 to 420 x 310 drops the old set and makes a new one
    // in the same frame.
    if (buffers.made() && (buffers.width != width || buffers.height != height || buffers.samples != samples))
      release(*ext, *context);
    // A window without alpha reads its destination alpha as 1; so must this.
    const osg::GraphicsContext::Traits* traits = context->getTraits();
    const GLenum colourFormat = traits && traits->alpha > 0 ? GL_RGBA8 : GL_RGB8;
    if (buffers.made() && buffers.colourFormat != colourFormat) release(*ext, *context);
    // A failed make() can leave some names generated. release() deletes those and puts the
    // window's framebuffer back, so this frame is drawn there and the next one tries again.
    if (!buffers.made() && !make(*ext, width, height, samples, colourFormat)) {
      release(*ext, *context);
      return;
    }
    // Every stage that ends by going back to the window's framebuffer comes
    // back to this one, the screen-space cameras after the scene included.
    context->setDefaultFboId(buffers.drawFbo);
    // setDefaultFboId only records the name for later stages; the bind makes it current now. It is
    // also needed because make() can leave the read-back framebuffer bound.
    ext->glBindFramebuffer(GL_FRAMEBUFFER_EXT, buffers.drawFbo);
  }

  bool on = false;
  mutable OffscreenBuffers buffers;

 private:
  // Gives 0 for single-sampled storage, also when the window asks for one sample. Multisampling
  // needs the blit as well, because beginOffscreenRead resolves with it.
  static int traitsSamples(const osg::GraphicsContext& context, const osg::GLExtensions& ext) {
    const osg::GraphicsContext::Traits* traits = context.getTraits();
    const int samples = traits && traits->sampleBuffers ? int(traits->samples) : 0;
    return samples > 1 && ext.isRenderbufferMultisampleSupported() && ext.glBlitFramebuffer ? samples : 0;
  }

  static GLuint renderbuffer(osg::GLExtensions& ext, GLenum format, int width, int height, int samples) {
    GLuint id = 0;
    ext.glGenRenderbuffers(1, &id);
    ext.glBindRenderbuffer(GL_RENDERBUFFER_EXT, id);
    if (samples > 0) ext.glRenderbufferStorageMultisample(GL_RENDERBUFFER_EXT, samples, format, width, height);
    else ext.glRenderbufferStorage(GL_RENDERBUFFER_EXT, format, width, height);
    ext.glBindRenderbuffer(GL_RENDERBUFFER_EXT, 0);
    return id;
  }

  // Checks whichever framebuffer is bound, so it has to be called straight after the attachments
  // are made.
  static bool complete(osg::GLExtensions& ext) {
    return ext.glCheckFramebufferStatus(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
  }

  // Returns false with the fields partly filled; the caller must then call release(). Colour and
  // depth take the same sample count, as a framebuffer with differing counts is incomplete.
  bool make(osg::GLExtensions& ext, int width, int height, int samples, GLenum colourFormat) const {
    OffscreenBuffers& b = buffers;
    b.width = width;
    b.height = height;
    b.samples = samples;
    b.colourFormat = colourFormat;
    b.colour = renderbuffer(ext, colourFormat, width, height, samples);
    b.depth = renderbuffer(ext, GL_DEPTH24_STENCIL8, width, height, samples);
    ext.glGenFramebuffers(1, &b.drawFbo);
    ext.glBindFramebuffer(GL_FRAMEBUFFER_EXT, b.drawFbo);
    ext.glFramebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, b.colour);
    ext.glFramebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER_EXT, b.depth);
    if (!complete(ext)) return false;
    // The read-back copy needs no depth, since only colour is blitted into it.
    if (samples > 0) {
      b.readColour = renderbuffer(ext, colourFormat, width, height, 0);
      ext.glGenFramebuffers(1, &b.readFbo);
      ext.glBindFramebuffer(GL_FRAMEBUFFER_EXT, b.readFbo);
      ext.glFramebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, b.readColour);
      if (!complete(ext)) return false;
    }
    return true;
  }

  void release(osg::GLExtensions& ext, osg::GraphicsContext& context) const {
    OffscreenBuffers& b = buffers;
    // The default goes back to 0 before the names are deleted, so no later stage binds a deleted
    // framebuffer.
    context.setDefaultFboId(0);
    ext.glBindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
    for (GLuint* fbo : {&b.drawFbo, &b.readFbo})
      if (*fbo) ext.glDeleteFramebuffers(1, fbo);
    for (GLuint* rb : {&b.colour, &b.depth, &b.readColour})
      if (*rb) ext.glDeleteRenderbuffers(1, rb);
    b = OffscreenBuffers{};
  }
};

osg::Camera* mainCamera(const SceneManager& view) {
  return view.mainView.valid() ? view.mainView->getCamera() : nullptr;
}

// Null for a missing camera, for no callback and for a callback of another type.
OffscreenTarget* targetOf(const osg::Camera* camera) {
  return camera ? dynamic_cast<OffscreenTarget*>(const_cast<osg::Camera::DrawCallback*>(
                      camera->getInitialDrawCallback()))
                : nullptr;
}

}  // namespace

void setOffscreenRendering(SceneManager& view, bool on) {
  osg::Camera* camera = mainCamera(view);
  if (!camera) return;
  OffscreenTarget* target = targetOf(camera);
  if (!target) {
    // A callback that somebody else installed is not replaced; the request then has no effect and
    // offscreenRenderingOn stays false.
    if (!on || camera->getInitialDrawCallback()) return;
    target = new OffscreenTarget;
    camera->setInitialDrawCallback(target);
  }
  if (target->on == on) return;
  target->on = on;
  // Inside a framebuffer object the back buffer is no buffer: the camera
  // draws into and reads its first colour attachment.
  const osg::GraphicsContext* context = camera->getGraphicsContext();
  // Without a context or traits the window is taken to be double-buffered.
  const bool doubleBuffer = !context || !context->getTraits() || context->getTraits()->doubleBuffer;
  const GLenum windowBuffer = doubleBuffer ? GL_BACK : GL_FRONT;
  const GLenum buffer = on ? GLenum(GL_COLOR_ATTACHMENT0_EXT) : windowBuffer;
  camera->setDrawBuffer(buffer);
  camera->setReadBuffer(buffer);
}

bool offscreenRenderingOn(const SceneManager& view) {
  const OffscreenTarget* target = targetOf(mainCamera(view));
  return target && target->on;
}

bool beginOffscreenRead(osg::RenderInfo& renderInfo, int* width, int* height) {
  osg::State* state = renderInfo.getState();
  osg::GLExtensions* ext = state ? state->get<osg::GLExtensions>() : nullptr;
  const OffscreenTarget* target = targetOf(renderInfo.getCurrentCamera());
  if (!ext || !target || !target->on || !target->buffers.made()) return false;
  const OffscreenBuffers& b = target->buffers;
  // glReadPixels cannot read a multisampled framebuffer, so the samples are resolved into readFbo
  // first. The two rectangles are equal because a multisample resolve may not scale.
  if (b.samples > 0) {
    ext->glBindFramebuffer(GL_READ_FRAMEBUFFER, b.drawFbo);
    ext->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, b.readFbo);
    ext->glBlitFramebuffer(0, 0, b.width, b.height, 0, 0, b.width, b.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ext->glBindFramebuffer(GL_FRAMEBUFFER_EXT, b.readFbo);
  } else {
    ext->glBindFramebuffer(GL_FRAMEBUFFER_EXT, b.drawFbo);
  }
  // The read buffer is state of the bound framebuffer, so it is chosen after the bind.
  glReadBuffer(GL_COLOR_ATTACHMENT0_EXT);
  *width = b.width;
  *height = b.height;
  return true;
}

void endOffscreenRead(osg::RenderInfo& renderInfo) {
  osg::State* state = renderInfo.getState();
  osg::GLExtensions* ext = state ? state->get<osg::GLExtensions>() : nullptr;
  const OffscreenTarget* target = targetOf(renderInfo.getCurrentCamera());
  // Binding GL_FRAMEBUFFER sets the read and the draw binding together, undoing both changes of
  // beginOffscreenRead.
  if (ext && target && target->buffers.made()) ext->glBindFramebuffer(GL_FRAMEBUFFER_EXT, target->buffers.drawFbo);
}

}  // namespace MRV
