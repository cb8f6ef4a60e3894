#pragma once
// Signal settings the program makes once at start-up, before it writes any
// file.

// A write past the file-size limit raises a signal that ends the process by
// default. Ignored, the write fails with an error instead, which the writer
// reports and cleans up after (its temporary file is removed). 0, or -1
// when the setting cannot be made.
int ignoreFileSizeLimitSignal();
