#pragma once
// Shader sources the view builds into the program (from data/view).
namespace MRV {
// The blur of the drop-shadow overlay ("overlay_blur.frag").
const char* overlayBlurFragmentSource();
}  // namespace MRV
