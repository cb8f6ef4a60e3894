// Tokens of the object library's text files: the scrambled category files
// and the plain style description files (info.txt), and the style name of a
// description file.
#include "maps/pool_catalogue.h"
#include "maps/pool_tokens.h"

#include "gui/ui_text.h"
#include "maps/pool_file_format.h"
#include "platform/utf16.h"

namespace {

// One unit of the file; false at its end (an odd last byte is half a unit
// and is dropped). Every value of the unit is text, 0xFFFF too.
bool readUnit(std::FILE* file, char16_t scramble, char16_t* unit) {
  const int low = std::getc(file);
  if (low == EOF) return false;
  const int high = std::getc(file);
  if (high == EOF) return false;
  *unit = char16_t(char16_t(low | high << 8) ^ scramble);
  return true;
}

bool separates(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; }

}  // namespace

PoolToken readPoolTextToken(char16_t* buffer, std::FILE* file, PoolTokenRules rules) {
  const char16_t scramble = rules == POOL_CATEGORY_TOKENS ? POOL_SCRAMBLE : 0;
  PoolToken token;
  buffer[0] = 0;
  char16_t c = 0;
  do {
    if (!readUnit(file, scramble, &c)) {
      token.result = POOL_TOKEN_END;
      return token;
    }
  } while (separates(c));
  if (c == u'\n') {
    token.result = POOL_TOKEN_LINE_END;
    return token;
  }
  token.present = true;
  token.keyword = c == u'#';
  const bool quoted = rules == POOL_STYLE_TOKENS && c == u'"';
  int length = 0;
  auto store = [&](char16_t unit) {
    if (length < POOL_TOKEN_UNITS - 1) buffer[length++] = unit;
  };
  if (!quoted) store(c);
  token.result = token.keyword ? POOL_TOKEN_KEYWORD : POOL_TOKEN_VALUE;
  for (;;) {
    if (!readUnit(file, scramble, &c)) {
      token.result = POOL_TOKEN_END;
      break;
    }
    if (c == u'\t' || c == u'\r' || (c == u' ' && !quoted)) break;
    store(c);
  }
  if (rules == POOL_STYLE_TOKENS && length > 0 && buffer[length - 1] == u'"') --length;
  buffer[length] = 0;
  return token;
}

int readPoolToken(char16_t* buffer, std::FILE* file) {
  return readPoolTextToken(buffer, file, POOL_CATEGORY_TOKENS).result;
}

int readStyleToken(char16_t* buffer, std::FILE* file) {
  return readPoolTextToken(buffer, file, POOL_STYLE_TOKENS).result;
}

const char16_t* readStyleName(std::FILE* file) {
  enum Name { GERMAN, ENGLISH, FRENCH, NAME_COUNT, NONE = NAME_COUNT };
  static char16_t names[NAME_COUNT][POOL_TOKEN_UNITS];
  static char16_t buffer[POOL_TOKEN_UNITS];
  for (auto& name : names) name[0] = 0;
  int selected = NONE;
  for (;;) {
    const PoolToken token = readPoolTextToken(buffer, file, POOL_STYLE_TOKENS);
    if (token.result == POOL_TOKEN_LINE_END) {
      selected = NONE;
      continue;
    }
    if (token.present && token.keyword) {
      const std::u16string keyword = buffer;
      if (keyword == u"#NAME_GER") selected = GERMAN;
      if (keyword == u"#NAME_ENG") selected = ENGLISH;
      if (keyword == u"#NAME_FRA") selected = FRENCH;
    } else if (token.present) {
      if (selected != NONE) {
        // Without its leading quote (a value that began with one already
        // lost it) and cut at the first quote inside.
        const char16_t* value = buffer[0] == u'"' ? buffer + 1 : buffer;
        std::size_t length = 0;
        while (value[length] && value[length] != u'"') ++length;
        std::u16string(value, length).copy(names[selected], length);
        names[selected][length] = 0;
      }
      selected = NONE;
    }
    if (token.result == POOL_TOKEN_END) break;
  }
  const int language = currentLanguage();
  const int chosen = language == LANGUAGE_GERMAN ? GERMAN : language == LANGUAGE_FRENCH ? FRENCH : ENGLISH;
  return names[chosen][0] ? names[chosen] : names[ENGLISH];
}
