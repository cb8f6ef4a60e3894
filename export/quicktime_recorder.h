#pragma once
// The QuickTime recorder: the animation as a ".mov" movie with the codec
// and quality of quickTimeCodec and quickTimeQuality, written through the
// QuickTime writer to the path in fileDialogPath. The movie, its encoder and
// its header are made before the recording shows anything; a set-up failure
// shows the writer's own system box and ends the recording there.

// 0, or -1 when the recording failed (after its message).
int recordQuickTime();
