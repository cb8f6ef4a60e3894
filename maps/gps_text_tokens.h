#pragma once
// Tokens of the plain-text GPS formats (.g7t, .trk, .txt, .tk, .ovl), read as
// bytes into gpsToken.
//
// Every reader skips blanks and TABs before a token. LF, CR or CR LF ends a
// line (and the token before it); a line end met before a token gives 2, the
// end of the file before a token gives -1 with an empty token. A token that
// runs into the end of the file is complete: it is returned as any other, and
// the next call gives -1. A token longer than GPS_TOKEN_MAX bytes keeps its
// first GPS_TOKEN_MAX.
#include <cstddef>
#include <cstdio>

constexpr std::size_t GPS_TOKEN_MAX = 4091;
extern char gpsToken[GPS_TOKEN_MAX + 1];
extern std::size_t gpsTokenLength;

// An open text file read through a buffer of its own, one byte at a time.
class GpsTextInput {
 public:
  explicit GpsTextInput(std::FILE* file) : file_(file) {}
  // The next byte, or EOF.
  int get() {
    if (pos_ == end_ && !refill()) return EOF;
    return static_cast<unsigned char>(buffer_[pos_++]);
  }
  // Gives back the byte get returned last (not EOF).
  void unget() { --pos_; }

 private:
  bool refill();

  std::FILE* file_;
  unsigned char buffer_[65536];
  std::size_t pos_ = 0, end_ = 0;
};

// A token ending at a blank or TAB; 0.
int readGpsToken(GpsTextInput& in);
// The first token of a line: one beginning with "T" is read whole and gives
// 3; any other is skipped up to the next TAB (then reading goes on as at the
// start of a line) or line end, and gives 2.
int readGpsLineStart(GpsTextInput& in);
// A token ending at a blank, TAB or "="; 0.
int readOvlToken(GpsTextInput& in);
// A token ending at a blank, TAB or ","; 3.
int readTkToken(GpsTextInput& in);
// A token ending at a blank, TAB or ","; 0. A token beginning with "#" is a
// comment up to the next TAB or line end and gives 2.
int readTxtToken(GpsTextInput& in);
// Skips to the start of the next line; -1 at the end of the file, else 2.
int skipGpsLine(GpsTextInput& in);
