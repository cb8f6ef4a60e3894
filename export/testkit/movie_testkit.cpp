/*
 * Examines movies in two ways: ffmpeg and ffprobe are run and their output parsed, or the file's
 * own bytes are walked atom by atom. The probing functions hand an argument list to probe and
 * split its text into a map or a list. The atom readers load the whole file, let findAtom locate
 * one table and decode its big-endian fields. Nothing is kept between calls. A failed tool or an
 * absent atom comes back as an empty result, false or -1, which the calling test has to check.
 */
#include "export/testkit/movie_testkit.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "export/testkit/dv_testkit.h"

namespace movietest {

namespace {

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Splits at the first '=', so "TAG:title=a=b" gives the key "TAG:title" and the value "a=b". Lines
// without '=' are dropped, and emplace keeps the first value when a key comes twice.
std::map<std::string, std::string> keyValues(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) values.emplace(line.substr(0, eq), line.substr(eq + 1));
  }
  return values;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && line.back() == ',') line.pop_back();  // ffprobe's empty side-data column
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

// A failing ffprobe and one that prints nothing both give an empty string, so callers cannot tell
// the two apart.
std::string probe(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {"ffprobe", "-v", "error"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::string out, err;
  return dvtest::runCapture(argv, out, err) == 0 ? out : std::string();
}

// Each byte passes through uint8_t first: where char is signed, a byte from 0x80 up would
// otherwise spread its sign over the higher bits. The caller makes sure that four bytes exist at
// the position.
uint32_t be32(const std::string& b, std::size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
         uint8_t(b[at + 3]);
}

// The position of the content of the first atom of a type inside [begin,
// end), searching containers on the way; npos when there is none.
std::size_t findAtom(const std::string& b, std::size_t begin, std::size_t end, const char* type) {
  static const char* const CONTAINERS[] = {"moov", "trak", "mdia", "minf", "stbl", "stsd"};
  std::size_t at = begin;
  while (at + 8 <= end) {
    uint64_t size = be32(b, at);
    std::size_t header = 8;
    // A 32-bit size of 1 announces a 64-bit size after the type, which makes the header 16 bytes
    // long; a size of 0 means that the atom runs to the end of its surroundings.
    if (size == 1 && at + 16 <= end) {
      size = uint64_t(be32(b, at + 8)) << 32 | be32(b, at + 12);
      header = 16;
    } else if (size == 0) {
      size = end - at;
    }
    // Stops at a size that would not move forward or would leave the enclosing range, so broken
    // bytes can neither loop for ever nor be read past the end.
    if (size < header || size > end - at) return std::string::npos;
    const std::string name = b.substr(at + 4, 4);
    if (name == type) return at + header;
    for (const char* c : CONTAINERS) {
      if (name != c) continue;
      // A sample description holds its entry count, then entries whose
      // children start after the fixed video entry fields (78 bytes).
      std::size_t inner = at + header;
      // The two eights are version, flags and entry count, then the first entry's own size and
      // type. With an 8-byte header the children start 102 bytes into the atom; if that lies past
      // its end, the recursive call finds nothing.
      if (name == "stsd") inner += 8 + 8 + 78;
      const std::size_t found = findAtom(b, inner, at + size, type);
      if (found != std::string::npos) return found;
    }
    at += size;
  }
  return std::string::npos;
}

}  // namespace

Frames sourceFrames(const std::string& source, int width, int height, int count) {
  Frames f;
  std::string out, err;
  const std::string filter = source + "=size=" + sizeText(width, height) + ":rate=25";
  if (dvtest::runCapture({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", filter, "-frames:v", std::to_string(count),
                          "-pix_fmt", "bgr24", "-f", "rawvideo", "-"},
                         out, err) != 0)
    return f;
  // The size is set only after ffmpeg succeeded, so count() is 0 for a failed run.
  f.width = width;
  f.height = height;
  f.bytes.assign(out.begin(), out.end());
  return f;
}

Frames decodeMovie(const std::string& path) {
  Frames f;
  // Raw video carries no dimensions, so they are taken from ffprobe; without them the decoded
  // bytes could not be divided into frames.
  const auto stream = probeStream(path);
  if (stream.empty()) return f;
  std::string out, err;
  if (dvtest::runCapture({"ffmpeg", "-v", "error", "-i", path, "-pix_fmt", "bgr24", "-f", "rawvideo", "-"}, out,
                         err) != 0)
    return f;
  f.width = std::atoi(stream.at("width").c_str());
  f.height = std::atoi(stream.at("height").c_str());
  f.bytes.assign(out.begin(), out.end());
  return f;
}

bool writeRawFrames(const Frames& frames, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(frames.bytes.data()), std::streamsize(frames.bytes.size()));
  return bool(out);
}

double moviePsnrY(const std::string& path, const Frames& reference) {
  dvtest::TempDir tmp;
  const std::string raw = tmp.path() + "/reference.bgr";
  if (!writeRawFrames(reference, raw)) return -1;
  std::string out, err;
  // The psnr filter prints its summary to the log at info level, hence the level here and the
  // search in err rather than out. The raw reference has no header, so its format and size must
  // precede its -i.
  const int rc = dvtest::runCapture(
      {"ffmpeg", "-v", "info", "-nostats", "-i", path, "-f", "rawvideo", "-pix_fmt", "bgr24", "-s",
       sizeText(reference.width, reference.height), "-i", raw, "-lavfi",
       "[0:v]format=yuv444p[a];[1:v]format=yuv444p[b];[a][b]psnr", "-f", "null", "-"},
      out, err);
  const auto at = err.find("PSNR y:");
  if (rc != 0 || at == std::string::npos) return -1;
  // Takes the text between the 7 characters of "PSNR y:" and the next space: "PSNR y:38.21 u:..."
  // gives 38.21.
  const std::string value = err.substr(at + 7, err.find(' ', at + 7) - at - 7);
  return value == "inf" ? 99.0 : std::atof(value.c_str());
}

std::map<std::string, std::string> probeStream(const std::string& path) {
  // nw=1 leaves out the section lines around the values, so that only "key=value" lines remain.
  return keyValues(probe({"-select_streams", "v:0", "-show_streams", "-of", "default=nw=1", path}));
}

std::map<std::string, std::string> probeFormat(const std::string& path) {
  return keyValues(probe({"-show_format", "-of", "default=nw=1", path}));
}

std::vector<std::string> probePackets(const std::string& path, const std::string& entry) {
  // p=0 drops the leading section name, which leaves the bare value on each line.
  return lines(probe({"-select_streams", "v:0", "-show_entries", "packet=" + entry, "-of", "csv=p=0", path}));
}

std::vector<std::string> probeFrames(const std::string& path, const std::string& entry) {
  return lines(probe({"-select_streams", "v:0", "-show_entries", "frame=" + entry, "-of", "csv=p=0", path}));
}

std::vector<uint32_t> movieSampleDurations(const std::string& path) {
  std::vector<uint32_t> durations;
  const std::string b = fileBytes(path);
  const std::size_t at = findAtom(b, 0, b.size(), "stts");
  if (at == std::string::npos || at + 8 > b.size()) return durations;
  const uint32_t entries = be32(b, at + 4);
  // After version, flags and entry count come pairs of 4-byte numbers, a sample count and a
  // duration. The pair (5, 40) adds 40 five times. The size test ends the loop when the entry
  // count promises more than the file holds.
  for (uint32_t i = 0; i < entries && at + 16 + 8 * i <= b.size(); ++i) {
    const uint32_t count = be32(b, at + 8 + 8 * i), duration = be32(b, at + 12 + 8 * i);
    durations.insert(durations.end(), count, duration);
  }
  return durations;
}

bool movieTrackSize(const std::string& path, double& width, double& height) {
  const std::string b = fileBytes(path);
  const std::size_t at = findAtom(b, 0, b.size(), "tkhd");
  if (at == std::string::npos) return false;
  // Version 1 headers store two times and the duration in 8 bytes instead of 4, which moves the
  // size fields 12 bytes further on.
  const std::size_t fields = at + (b[at] == 1 ? 88 : 76);
  if (fields + 8 > b.size()) return false;
  // The fields are 16.16 fixed point: a stored 47185920 is 720 pixels.
  width = be32(b, fields) / 65536.0;
  height = be32(b, fields + 4) / 65536.0;
  return true;
}

bool movieFieldInfo(const std::string& path, int& count, int& detail) {
  const std::string b = fileBytes(path);
  const std::size_t at = findAtom(b, 0, b.size(), "fiel");
  if (at == std::string::npos || at + 2 > b.size()) return false;
  count = uint8_t(b[at]);
  detail = uint8_t(b[at + 1]);
  return true;
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace movietest
