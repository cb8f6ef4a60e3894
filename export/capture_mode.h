#pragma once
// The 3-D view rendering for output: at the video size (or 160 x 90 for the
// camera-point thumbnails) into a framebuffer of its own, the preview window
// hidden, no route highlighted and nothing selected; and back to the editor.

void enterCaptureMode();
void enterThumbnailCapture();
void leaveCaptureMode();
