#pragma once
// Binds the point editing to the route objects of the scene: the hooks of
// routeObjectHooks that only need the scene objects are filled here, and the
// control-point entries of engineHooks (icon, insert, remove by slot). The
// shell fills the rest (adding to the view, highlighting, dialog nesting,
// drag state, curve samples, viewport size).
#include <string>

namespace MRV {
class SceneHost;
}

// Route objects are made for host; their marker images are read from
// gfxFolder (with a trailing slash) the first time one is made.
void installRouteObjectBinding(MRV::SceneHost* host, const std::string& gfxFolder);
