/*
 * Takes AVI files apart in two ways: by walking the RIFF chunks of a file held in a string, and by
 * parsing the text or raw bytes that ffmpeg and ffprobe print. The chunk functions share one
 * bounded walk, and findChunk descends by asking for the children of each match in turn. The tool
 * functions start their program through dvtest::runCapture and need both tools on the search path.
 */
#include "export/testkit/avi_testkit.h"

#include <fstream>
#include <sstream>

#include "export/testkit/dv_testkit.h"

namespace avitest {

namespace {

// Lists the chunks lying side by side between from and end, without going into lists; childrenOf
// does that with a narrower range.
std::vector<Chunk> walk(const std::string& f, std::uint64_t from, std::uint64_t end) {
  std::vector<Chunk> chunks;
  std::uint64_t at = from;
  while (at + 8 <= end) {
    Chunk c;
    c.id = f.substr(at, 4);
    c.offset = at;
    c.size = u32At(f, at + 4);
    // A chunk that claims more bytes than the range holds ends the walk, and the chunks before it
    // are still returned.
    if (c.dataOffset() + c.size > end) break;
    if ((c.id == "RIFF" || c.id == "LIST") && c.size >= 4) c.form = f.substr(at + 8, 4);
    chunks.push_back(c);
    // Chunks start on even offsets, so odd data has a pad byte that its size leaves out: a chunk
    // at 0 with size 5 is followed by one at 14.
    at = c.dataOffset() + c.size + (c.size & 1);
  }
  return chunks;
}

// The exit status and the error text are dropped, so a tool that fails shows up as short or empty
// output.
std::string run(const std::vector<std::string>& argv) {
  std::string out, err;
  dvtest::runCapture(argv, out, err);
  return out;
}

}  // namespace

std::uint32_t u32At(const std::string& f, std::uint64_t at) {
  // A read past the end gives 0, which a caller cannot tell from a stored 0.
  if (at + 4 > f.size()) return 0;
  std::uint32_t v = 0;
  // Goes from the highest byte down, as the file stores the low byte first. The cast keeps bytes
  // from 0x80 up from being sign-extended.
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(f[at + i]);
  return v;
}

std::uint16_t u16At(const std::string& f, std::uint64_t at) {
  if (at + 2 > f.size()) return 0;
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(f[at]) |
                                    static_cast<std::uint8_t>(f[at + 1]) << 8);
}

std::vector<Chunk> topChunks(const std::string& f) { return walk(f, 0, f.size()); }

std::vector<Chunk> childrenOf(const std::string& f, const Chunk& list) {
  if (list.form.empty()) return {};
  // The form takes the first 4 data bytes and is counted in the size, so the start moves on but
  // the end does not.
  return walk(f, list.dataOffset() + 4, list.dataOffset() + list.size);
}

bool findChunk(const std::string& f, const std::vector<std::string>& path, Chunk* out) {
  const std::vector<Chunk> top = topChunks(f);
  if (top.empty()) return false;
  Chunk at = top[0];
  // An empty path yields the first top chunk. A step below a chunk without a form finds no
  // children and fails, leaving out untouched.
  for (const std::string& step : path) {
    bool found = false;
    for (const Chunk& c : childrenOf(f, at)) {
      // The step "LIST:movi" needs that form, while a plain "LIST" takes the first list of
      // whatever form.
      const std::string name = c.form.empty() ? c.id : c.id + ":" + c.form;
      if (name == step || c.id == step) {
        at = c;
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  *out = at;
  return true;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::map<std::string, std::string> probeStream(const std::string& path, const std::string& stream) {
  std::map<std::string, std::string> values;
  std::istringstream lines(run({"ffprobe", "-v", "error", "-count_packets", "-select_streams", stream,
                                "-show_streams", "-of", "default=noprint_wrappers=1", path}));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t eq = line.find('=');
    // Splits at the first '=', so a value may contain more of them; a key that comes again
    // replaces the earlier value.
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

std::string decodeWarnings(const std::string& path) {
  std::string out, err;
  dvtest::runCapture({"ffmpeg", "-v", "warning", "-i", path, "-f", "null", "-"}, out, err);
  // Two notes that are no fault of the file: a raw DV stream has no
  // duration but its size, and a plain PCM format names no channel layout
  // (two channels are stereo).
  std::istringstream lines(err);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (line.find("Estimating duration from bitrate") == std::string::npos &&
        line.find("Guessed Channel Layout") == std::string::npos)
      kept += line + "\n";
  return kept;
}

std::vector<std::string> packetFlags(const std::string& path, const std::string& stream) {
  std::vector<std::string> flags;
  std::istringstream lines(run({"ffprobe", "-v", "error", "-select_streams", stream, "-show_entries",
                                "packet=flags", "-of", "csv=p=0", path}));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) flags.push_back(line);
  return flags;
}

std::vector<std::string> videoFrameHashes(const std::string& path) {
  std::vector<std::string> hashes;
  std::istringstream lines(run({"ffmpeg", "-v", "error", "-i", path, "-map", "0:v", "-f", "framemd5", "-"}));
  for (std::string line; std::getline(lines, line);) {
    // framemd5 starts its header lines with '#'; the others are one frame each, with the hash in
    // the last column.
    if (line.empty() || line[0] == '#') continue;
    const std::size_t comma = line.rfind(',');
    std::string hash = line.substr(comma + 1);
    while (!hash.empty() && hash.front() == ' ') hash.erase(hash.begin());
    hashes.push_back(hash);
  }
  return hashes;
}

std::string decodeRaw(const std::string& path, const std::string& stream, const std::string& format,
                      double seconds) {
  std::vector<std::string> argv = {"ffmpeg", "-v", "error"};
  // Placed before -i, -ss seeks in the input instead of decoding and dropping everything up to
  // that time.
  if (seconds >= 0) argv.insert(argv.end(), {"-ss", std::to_string(seconds)});
  argv.insert(argv.end(), {"-i", path, "-map", "0:" + stream});
  if (seconds >= 0) argv.insert(argv.end(), {"-frames:v", "1"});
  // For video, format is a pixel format inside a rawvideo stream; for sound it names the output
  // format itself.
  const bool video = stream[0] == 'v';
  argv.insert(argv.end(), {"-f", video ? "rawvideo" : format});
  if (video) argv.insert(argv.end(), {"-pix_fmt", format});
  argv.push_back("-");
  return run(argv);
}

}  // namespace avitest
