#pragma once
// The Windows Media recorder: the animation as a ".wmv" file at the bit rate
// of wmvQuality, written through the Windows Media writer to the path in
// fileDialogPath. The writer is set up and its input configured before the
// recording shows anything, so a failure is met before the first render.

// 0, or -1 when the recording failed (after its message).
int recordWmv();
