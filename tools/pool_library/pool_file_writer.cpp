/*
 * Builds the library's files as byte strings in memory and leaves storing them to the caller.
 * Numbers and UTF-16 units are split by shifts, low byte first, so the result does not depend on
 * the host's byte order.
 */
#include "tools/pool_library/pool_file_writer.h"

#include "maps/pool_file_format.h"

namespace poolfile {

namespace {
void putLe32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}
}  // namespace

// XOR undoes itself, so the same value also unscrambles, and 0 leaves the text plain.
std::string utf16Bytes(const std::u16string& text, char16_t scramble) {
  std::string out;
  for (char16_t unit : text) {
    const char16_t stored = char16_t(unit ^ scramble);
    out.push_back(char(stored & 0xFF));
    out.push_back(char(stored >> 8));
  }
  return out;
}

std::string categoryBytes(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const std::u16string& line : lines) text += line + u"\r\n";
  return utf16Bytes(text, POOL_SCRAMBLE);
}

std::string textsFile(const std::map<std::int32_t, Texts>& texts) {
  std::string out(POOL_TEXTS_MAGIC, sizeof POOL_TEXTS_MAGIC);
  putLe32(out, std::uint32_t(texts.size()));
  std::u16string payload;
  for (const auto& [id, languages] : texts) {
    putLe32(out, std::uint32_t(id));
    for (const std::u16string& text : languages) {
      // Offset and length count UTF-16 units, not bytes, and the length leaves out the closing
      // zero. "Bus", "Bus", "Autobus", "Autobus" as the first entry get offsets 0, 4, 8, 16.
      putLe32(out, std::uint32_t(payload.size()));
      putLe32(out, std::uint32_t(text.size()));
      payload += text;
      payload.push_back(0);
    }
  }
  return out + utf16Bytes(payload, 0);
}

std::string thumbsFile(const std::map<std::int32_t, std::vector<std::uint8_t>>& pictures) {
  std::string out(POOL_THUMBS_MAGIC, sizeof POOL_THUMBS_MAGIC);
  putLe32(out, std::uint32_t(pictures.size()));
  putLe32(out, POOL_THUMB_WIDTH);
  putLe32(out, POOL_THUMB_HEIGHT);
  for (const auto& entry : pictures) putLe32(out, std::uint32_t(entry.first));
  for (const auto& entry : pictures) out.append(entry.second.begin(), entry.second.end());
  return out;
}

}  // namespace poolfile
