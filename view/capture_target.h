#pragma once
// The view's own framebuffer for rendering to a size of its own: while it is
// on, every frame of the main camera is drawn into a framebuffer object of
// the camera's viewport size (with the window's multisampling) instead of
// into the window, and the capture reads it back from there. A window larger
// than its parent, hidden or covered, has no defined pixels where it cannot
// be seen; the framebuffer has them all.
//
// The framebuffer is made, resized and released on the drawing thread, in
// the main camera's initial draw callback; switching it on or off takes
// effect with the next frame.
#include <osg/RenderInfo>

namespace MRV {

class SceneManager;

void setOffscreenRendering(SceneManager& view, bool on);
bool offscreenRenderingOn(const SceneManager& view);

// For the read-back, with the context current: makes the offscreen picture
// the framebuffer that glReadPixels reads (resolving its samples) and gives
// its size; false (nothing changed) while there is none.
bool beginOffscreenRead(osg::RenderInfo& renderInfo, int* width, int* height);
// Puts the drawing framebuffer back after beginOffscreenRead.
void endOffscreenRead(osg::RenderInfo& renderInfo);

}  // namespace MRV
