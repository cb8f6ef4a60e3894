#include "maps/gps_text_tokens.h"

char gpsToken[GPS_TOKEN_MAX + 1];
std::size_t gpsTokenLength = 0;

bool GpsTextInput::refill() {
  if (!file_) return false;
  end_ = std::fread(buffer_, 1, sizeof buffer_, file_);
  pos_ = 0;
  return end_ > 0;
}

namespace {

constexpr int NO_STOP = -2;  // a byte value no file holds

bool isBlankOrTab(int c) { return c == ' ' || c == '\t'; }
bool isLineEnd(int c) { return c == '\n' || c == '\r'; }

// Consumes the rest of a line end whose first byte c was just read: CR LF
// counts once.
void finishLineEnd(GpsTextInput& in, int c) {
  if (c != '\r') return;
  const int next = in.get();
  if (next != '\n' && next != EOF) in.unget();
}

void clearToken() {
  gpsTokenLength = 0;
  gpsToken[0] = 0;
}

// Skips blanks and TABs. The first other byte, already consumed; a line end
// is consumed whole.
int skipToToken(GpsTextInput& in) {
  int c;
  do c = in.get();
  while (isBlankOrTab(c));
  if (isLineEnd(c)) finishLineEnd(in, c);
  return c;
}

// Reads the token that begins with c up to a blank, a TAB, stop (all
// consumed), a line end (left for the next call) or the end of the file.
void readTokenFrom(GpsTextInput& in, int c, int stop) {
  clearToken();
  while (c != EOF && !isBlankOrTab(c) && c != stop) {
    if (isLineEnd(c)) {
      in.unget();
      break;
    }
    if (gpsTokenLength < GPS_TOKEN_MAX) gpsToken[gpsTokenLength++] = char(c);
    c = in.get();
  }
  gpsToken[gpsTokenLength] = 0;
}

// Skips up to the next TAB or line end (consumed); 2, or -1 at the end.
int skipToTabOrLine(GpsTextInput& in) {
  for (;;) {
    const int c = in.get();
    if (c == EOF) return -1;
    if (c == '\t') return 2;
    if (isLineEnd(c)) {
      finishLineEnd(in, c);
      return 2;
    }
  }
}

int readPlainToken(GpsTextInput& in, int stop, int result) {
  const int c = skipToToken(in);
  clearToken();
  if (c == EOF) return -1;
  if (isLineEnd(c)) return 2;
  readTokenFrom(in, c, stop);
  return result;
}

}  // namespace

int readGpsToken(GpsTextInput& in) { return readPlainToken(in, NO_STOP, 0); }
int readOvlToken(GpsTextInput& in) { return readPlainToken(in, '=', 0); }
int readTkToken(GpsTextInput& in) { return readPlainToken(in, ',', 3); }

int readTxtToken(GpsTextInput& in) {
  const int c = skipToToken(in);
  clearToken();
  if (c == EOF) return -1;
  if (isLineEnd(c)) return 2;
  if (c == '#') return skipToTabOrLine(in) == -1 ? -1 : 2;
  readTokenFrom(in, c, ',');
  return 0;
}

int readGpsLineStart(GpsTextInput& in) {
  const int c = skipToToken(in);
  clearToken();
  if (c == EOF) return -1;
  if (isLineEnd(c)) return 2;
  if (c == 'T') {
    readTokenFrom(in, c, NO_STOP);
    return 3;
  }
  return skipToTabOrLine(in);
}

int skipGpsLine(GpsTextInput& in) {
  for (;;) {
    const int c = in.get();
    if (c == EOF) return -1;
    if (isLineEnd(c)) {
      finishLineEnd(in, c);
      return 2;
    }
  }
}
