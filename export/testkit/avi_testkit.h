#pragma once
// Reading back what the video writers wrote, independently of them: a walk
// over the RIFF chunks of a file, and FFmpeg's command-line tools run on it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace avitest {

struct Chunk {
  std::string id;    // "RIFF", "LIST", "avih", ...
  std::string form;  // of RIFF and LIST: "AVI ", "AVIX", "movi", ...
  std::uint64_t offset = 0;  // of the chunk's header
  std::uint32_t size = 0;    // of its data
  std::uint64_t dataOffset() const { return offset + 8; }
};

// The chunks at the top of the file, or inside a RIFF or LIST chunk. A walk
// stops at the first chunk that does not fit.
std::vector<Chunk> topChunks(const std::string& file);
std::vector<Chunk> childrenOf(const std::string& file, const Chunk& list);
// The first chunk along a path of ids ("LIST:hdrl" names a list by its
// form) below the first RIFF; false when there is none.
bool findChunk(const std::string& file, const std::vector<std::string>& path, Chunk* out);
std::uint32_t u32At(const std::string& file, std::uint64_t offset);
std::uint16_t u16At(const std::string& file, std::uint64_t offset);

std::string readFile(const std::string& path);

// ffprobe's key=value lines for one stream ("v:0", "a:0"), with the packets
// counted (nb_read_packets).
std::map<std::string, std::string> probeStream(const std::string& path, const std::string& stream);
// What ffmpeg warns of while it decodes the whole file ("" when nothing),
// less its notes on a raw DV stream's duration and a PCM stream's layout.
std::string decodeWarnings(const std::string& path);
// The flags of every packet of a stream ("K__", "___", ...).
std::vector<std::string> packetFlags(const std::string& path, const std::string& stream);
// The hash column of ffmpeg's framemd5 of the video stream.
std::vector<std::string> videoFrameHashes(const std::string& path);
// A stream decoded to raw bytes (a pixel format such as "bgr24" for video,
// "s16le" for sound); seconds >= 0 seeks there first and takes one frame.
std::string decodeRaw(const std::string& path, const std::string& stream, const std::string& format,
                      double seconds = -1);

}  // namespace avitest
