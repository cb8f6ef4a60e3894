#pragma once
// Connects the 3-D model objects to the .clw reader and builder. The objects
// know .clw files only through hooks, so that a model object needs nothing of
// the format; the program installs the real loader once at start-up.

#include <string>

namespace MRV {
// Sets the model loader, texture releaser and particle-texture source.
void installClwModelLoader();
// Whether a model file is a .clw file by its name (in any case): the scene
// graph's readers know none, so such files go to our reader alone.
bool isClwFile(const std::string& path);
}  // namespace MRV
