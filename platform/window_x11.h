#pragma once
// What the Xlib backend offers beyond the window layer, for the code that
// puts OpenGL on the preview window and for tests.

// The open display (a Display*), or nullptr before openX11WindowSystem.
void* x11Display();
// X protocol errors seen since the connection was opened (they are counted
// and logged instead of ending the process).
int x11ErrorCount();
// True when front-buffer blits go through shared memory.
bool x11UsesSharedMemory();
// True when text input goes through an input method (dead keys, Compose,
// input servers); false when keys are looked up plainly.
bool x11UsesInputMethod();
