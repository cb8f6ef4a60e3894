/*
 * Finds out why the view could not be attached by trying the set-up again step by step: scene
 * manager, window, an OpenGL context on that window, then the two program extensions. Each test
 * relies on the ones before it, and the first that fails supplies the text.
 */
#include "app/view_diagnosis.h"

#include <osgViewer/api/X11/GraphicsWindowX11>

#include <cstdlib>

#include "app/shell_state.h"
#include "view/scene_manager.h"

namespace {

// An empty DISPLAY counts as not set.
std::string displayName() {
  const char* display = std::getenv("DISPLAY");
  return display && *display ? display : "(DISPLAY not set)";
}

}  // namespace

std::string describeViewFailure(WindowHandle window) {
  if (!sceneManager) return "the globe view could not be made";
  WindowSystem* system = windowSystem();
  if (!system || window == NO_WINDOW) return "there is no preview window";
  const WindowRect rect = system->windowRect(window);
  osg::ref_ptr<osg::GraphicsContext::Traits> traits = new osg::GraphicsContext::Traits;
  traits->readDISPLAY();
  traits->width = rect.width();
  traits->height = rect.height();
  traits->windowDecoration = false;
  traits->doubleBuffer = true;
  // Hands over the existing preview window, so the trial context is made on it and opens none of
  // its own.
  traits->inheritedWindowData = new osgViewer::GraphicsWindowX11::WindowData(system->nativeWindow(window));
  osg::ref_ptr<osg::GraphicsContext> context = MRV::createGraphicsContext(traits.get(), 0);
  if (!context.valid() || !context->realize())
    return "no OpenGL context can be made for the preview window on display " + displayName() +
           " (is GLX available?)";
  // The renderer and extension queries need a current context; their answers are copied to locals
  // because the context is closed before the text is built.
  context->makeCurrent();
  const std::string renderer = MRV::getRendererString();
  const bool vertex = MRV::hasGLExtension("GL_ARB_vertex_program");
  const bool fragment = MRV::hasGLExtension("GL_ARB_fragment_program");
  context->releaseContext();
  context->close();
  if (!vertex || !fragment)
    return "the OpenGL driver \"" + renderer + "\" lacks " +
           (vertex ? "" : std::string("GL_ARB_vertex_program") + (fragment ? "" : " and ")) +
           (fragment ? "" : "GL_ARB_fragment_program");
  return "the OpenGL driver \"" + renderer + "\" could not set up the scene";
}
