#pragma once
// The terrain shader files of data/globe, embedded at build time.
namespace globe {
// The text of a file ("main.vert", "layers.frag", ...), or null.
const char* shaderSource(const char* name);
}  // namespace globe
