#include "export/avi_errors.h"

std::uint32_t lastAviError = 0;

namespace {

struct AviResultText {
  std::uint32_t code;
  int text;
};

constexpr AviResultText AVI_RESULT_TEXTS[] = {
    {0x00000000u, 608},  // success
    {0x80040154u, 613},  // class not registered
    {0x80044065u, 616},  // AVIERR_UNSUPPORTED
    {0x80044066u, 609},  // AVIERR_BADFORMAT
    {0x80044067u, 610},  // AVIERR_MEMORY
    {0x80044068u, 617},  // AVIERR_INTERNAL
    {0x80044069u, 618},  // AVIERR_BADFLAGS
    {0x8004406Au, 619},  // AVIERR_BADPARAM
    {0x8004406Bu, 620},  // AVIERR_BADSIZE
    {0x8004406Cu, 621},  // AVIERR_BADHANDLE
    {0x8004406Du, 611},  // AVIERR_FILEREAD
    {0x8004406Eu, 622},  // AVIERR_FILEWRITE
    {0x8004406Fu, 612},  // AVIERR_FILEOPEN
    {0x80044070u, 623},  // AVIERR_COMPRESSOR
    {0x80044071u, 615},  // AVIERR_NOCOMPRESSOR
    {0x80044072u, 614},  // AVIERR_READONLY
    {0x80044073u, 624},  // AVIERR_NODATA
    {0x80044074u, 625},  // AVIERR_BUFFERTOOSMALL
    {0x80044075u, 626},  // AVIERR_CANTCOMPRESS
    {0x800440C6u, 627},  // AVIERR_USERABORT
    {0x800440C7u, 628},  // AVIERR_ERROR
};
constexpr int TEXT_UNKNOWN_AVI_RESULT = 629;

}  // namespace

int aviErrorText(std::uint32_t code) {
  for (const AviResultText& row : AVI_RESULT_TEXTS)
    if (row.code == code) return row.text;
  return TEXT_UNKNOWN_AVI_RESULT;
}
