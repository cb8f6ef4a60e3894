#pragma once
// The compressor dialog of an AVI recording, drawn with the kit: the
// compressors offered at the recording's size and the quality levels of
// text 573, Ok and Cancel.
#include "export/avi_file_writer.h"

enum AviCompressionDialogId {
  CD_OK = 100,
  CD_CANCEL = 101,
  CD_TITLE = 102,
  CD_COMPRESSOR = 110,
  CD_QUALITY = 111,
  CD_COMPRESSOR_CAPTION = 1110,
  CD_QUALITY_CAPTION = 1111,
};

// 0 Ok (options filled and chosen), 1 Cancel, -1 when the dialog cannot be
// built (no window, or no compressor offered). The dialog opens on the
// options' compressor and quality when it is offered, else on the first.
int showAviCompressionDialog(GuiWindow* owner, AviCompressOptions* options, const AviCompressorId* offered,
                             int count);
