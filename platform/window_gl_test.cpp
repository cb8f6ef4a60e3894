// The 3-D preview draws with OpenGL into a child window of a kit window.
#include <gtest/gtest.h>

#include "platform/testkit/offscreen_gl.h"
#include "platform/window_system.h"
#include "platform/window_x11.h"

#include <osg/GL>
#include <osgViewer/GraphicsWindow>
#include <osgViewer/api/X11/GraphicsWindowX11>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

TEST(GlPreviewWindow, ChildWindowTakesAnInheritedContext) {
  // The window layer first: it starts Xlib's thread support, which must come
  // before any other connection of the process.
  WindowSystem* system = openX11WindowSystem();
  if (!system) GTEST_SKIP() << "no X display";
  MRV_REQUIRE_GL();
  int errors = x11ErrorCount();
  // Away from the origin, where other tests' windows open on the shared server.
  WindowHandle top = system->createWindow(1600, 40, 200, 150, u"preview");
  system->showWindow(top, SHOW_NORMAL);
  WindowHandle child = system->createChildWindow(top, 20, 10, 120, 100);
  ASSERT_NE(child, NO_WINDOW);

  osg::ref_ptr<osg::GraphicsContext::Traits> traits = new osg::GraphicsContext::Traits;
  traits->readDISPLAY();  // the same server as the window layer, not display :0
  traits->width = 120;
  traits->height = 100;
  traits->windowDecoration = false;
  traits->doubleBuffer = true;
  traits->inheritedWindowData =
      new osgViewer::GraphicsWindowX11::WindowData(system->nativeWindow(child));
  osg::ref_ptr<osg::GraphicsContext> context =
      osg::GraphicsContext::createGraphicsContext(traits.get());
  ASSERT_TRUE(context && context->realize());
  context->makeCurrent();
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  context->swapBuffers();
  glFinish();

  auto* display = static_cast<Display*>(x11Display());
  XSync(display, False);
  XImage* inside = XGetImage(display, static_cast<Window>(top), 30, 20, 1, 1, AllPlanes, ZPixmap);
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(XGetPixel(inside, 0, 0) & 0xFFFFFF, 0xFF0000u);
  XDestroyImage(inside);
  context->releaseContext();
  context->close();
  system->destroyWindow(top);
  EXPECT_EQ(x11ErrorCount(), errors);
}

}  // namespace
