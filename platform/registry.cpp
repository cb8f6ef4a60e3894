#include "platform/registry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/known_folders.h"
#include "platform/paths.h"

const char* const MAREVIA_REGISTRY_KEY = "SOFTWARE\\Lumenfabrik\\Marevia 9 Lirvo";

namespace {
std::mutex registryMutex;
std::vector<std::string> overrideFiles;

std::string lowered(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string trimmed(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// A key path in its own spelling, with one kind of separator and none at the
// ends.
std::string spelledKey(const std::string& keyPath) {
  std::string k = trimmed(keyPath);
  for (char& c : k)
    if (c == '/') c = '\\';
  while (!k.empty() && k.back() == '\\') k.pop_back();
  while (!k.empty() && k.front() == '\\') k.erase(k.begin());
  return k;
}

// Key paths compare without case.
std::string keyOf(const std::string& keyPath) { return lowered(spelledKey(keyPath)); }

// The unnamed (default) value of a key is written "@", as registry exports do.
std::string valueName(const std::string& name) {
  std::string n = lowered(trimmed(name));
  return n.empty() ? "@" : n;
}

struct Line {
  std::string text;
  std::string section;  // keyOf of the section this line belongs to
  bool isHeader = false;
  std::string name;     // keyOf-style lower-cased value name, for value lines
};

std::vector<Line> readLines(const std::string& file) {
  std::vector<Line> lines;
  std::ifstream in(file);
  if (!in) return lines;
  std::string raw, section;
  while (std::getline(in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line line;
    line.text = raw;
    std::string t = trimmed(raw);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      section = keyOf(t.substr(1, t.size() - 2));
      line.isHeader = true;
    } else if (!t.empty() && t[0] != ';' && t[0] != '#') {
      std::size_t eq = t.find('=');
      if (eq != std::string::npos) line.name = valueName(t.substr(0, eq));
    }
    line.section = section;
    lines.push_back(line);
  }
  return lines;
}

std::string valueOf(const Line& line) {
  std::size_t eq = line.text.find('=');
  return eq == std::string::npos ? std::string() : trimmed(line.text.substr(eq + 1));
}

bool isBelow(const std::string& section, const std::string& key) {
  return section == key || (section.size() > key.size() && section.compare(0, key.size(), key) == 0 &&
                            section[key.size()] == '\\');
}

int writeLines(const std::string& file, const std::vector<Line>& lines) {
  std::string content;
  for (const Line& l : lines) content += l.text + "\n";
  if (makeFolders(folderOf(file)) != 0) return -1;
  return writeFileAtomically(file, content.data(), content.size());
}
}  // namespace

std::vector<std::string> registryFiles() {
  {
    std::lock_guard<std::mutex> lock(registryMutex);
    if (!overrideFiles.empty()) return overrideFiles;
  }
  return {joinPath(userConfigFolder(), "registry.ini"), joinPath(programFolder(), "registry.ini"),
          "/etc/xdg/Lumenfabrik/registry.ini"};
}

void setRegistryFiles(const std::vector<std::string>& files) {
  std::lock_guard<std::mutex> lock(registryMutex);
  overrideFiles = files;
}

int readRegistryValue(const std::string& keyPath, const std::string& name, std::string& value) {
  const std::string key = keyOf(keyPath);
  const std::string wanted = valueName(name);
  for (const std::string& file : registryFiles()) {
    for (const Line& line : readLines(file)) {
      if (!line.isHeader && line.section == key && line.name == wanted) {
        value = valueOf(line);
        return 0;
      }
    }
  }
  return -1;
}

std::vector<std::string> listRegistrySubkeys(const std::string& keyPath) {
  const std::string key = keyOf(keyPath);
  std::vector<std::string> names, seen;
  for (const std::string& file : registryFiles()) {
    for (const Line& line : readLines(file)) {
      if (!line.isHeader || line.section == key || !isBelow(line.section, key)) continue;
      // keyOf only lower-cases, so the header in its own spelling lines up
      // with the normalised section name.
      std::string header = trimmed(line.text);
      header = spelledKey(header.substr(1, header.size() - 2));
      std::string rest = header.substr(key.size() + 1);
      std::string child = trimmed(rest.substr(0, rest.find('\\')));
      std::string lower = lowered(child);
      if (child.empty() || std::find(seen.begin(), seen.end(), lower) != seen.end()) continue;
      seen.push_back(lower);
      names.push_back(child);
    }
  }
  return names;
}

namespace {
// What a NAME=value line can carry so that it reads back as written: a name
// without '=' that does not begin like a comment or a section header (a
// "[name=value]" line reads as a header), a value without leading or
// trailing white space (reading trims it), and neither with a line break.
// Key paths are written into a header, so they hold no brackets.
bool fitsTheFileForm(const std::string& keyPath, const std::string& name, const std::string& value) {
  const std::string n = trimmed(name);
  if (!n.empty() && (n[0] == '#' || n[0] == ';' || n[0] == '[')) return false;
  if (trimmed(value) != value) return false;
  return name.find_first_of("=\n\r") == std::string::npos && value.find_first_of("\n\r") == std::string::npos &&
         keyPath.find_first_of("[]\n\r") == std::string::npos;
}
}  // namespace

int writeRegistryValue(const std::string& keyPath, const std::string& name, const std::string& value) {
  if (!fitsTheFileForm(keyPath, name, value)) return -1;
  const std::string file = registryFiles().front();
  std::vector<Line> lines = readLines(file);
  const std::string key = keyOf(keyPath);
  const std::string wanted = valueName(name);
  Line entry;
  entry.text = (trimmed(name).empty() ? std::string("@") : trimmed(name)) + "=" + value;
  entry.section = key;
  entry.name = wanted;

  std::size_t lastOfSection = std::string::npos;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].section != key) continue;
    if (!lines[i].isHeader && lines[i].name == wanted) {
      lines[i] = entry;
      return writeLines(file, lines);
    }
    lastOfSection = i;
  }
  if (lastOfSection == std::string::npos) {
    Line header;
    header.text = "[" + keyPath + "]";
    header.section = key;
    header.isHeader = true;
    lines.push_back(header);
    lines.push_back(entry);
  } else {
    lines.insert(lines.begin() + long(lastOfSection) + 1, entry);
  }
  return writeLines(file, lines);
}

int deleteRegistryKey(const std::string& keyPath) {
  const std::string file = registryFiles().front();
  if (!fileExists(file)) return 0;
  std::vector<Line> lines = readLines(file);
  const std::string key = keyOf(keyPath);
  std::vector<Line> kept;
  bool removed = false;
  for (const Line& l : lines) {
    if (isBelow(l.section, key)) {
      removed = true;
      continue;
    }
    kept.push_back(l);
  }
  return removed ? writeLines(file, kept) : 0;
}
