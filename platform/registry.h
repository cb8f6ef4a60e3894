#pragma once
// The configuration store that stands in for the system registry: text files
// named registry.ini, searched in order
//   $XDG_CONFIG_HOME/Lumenfabrik/registry.ini   (per user, the only one written)
//   <program folder>/registry.ini               (written by staging or installing)
//   /etc/xdg/Lumenfabrik/registry.ini
// Sections carry the full key path, "[SOFTWARE\Lumenfabrik\Marevia 9 Lirvo\DataBase]",
// lines are NAME=value in UTF-8 ("@" names a key's unnamed value). Key paths
// and value names ignore case.
#include <string>
#include <vector>

extern const char* const MAREVIA_REGISTRY_KEY;  // SOFTWARE\Lumenfabrik\Marevia 9 Lirvo

// The files in look-up order (they need not exist).
std::vector<std::string> registryFiles();
// Replaces the look-up order (tests, and hosts that keep their own store).
// An empty list restores the default order.
void setRegistryFiles(const std::vector<std::string>& files);

// Reads the value NAME of key keyPath from the first file that has it.
// 0 and value set when found, -1 otherwise.
int readRegistryValue(const std::string& keyPath, const std::string& name, std::string& value);
// The names of the direct sub-keys of keyPath over all files, each once, in
// the order first seen.
std::vector<std::string> listRegistrySubkeys(const std::string& keyPath);

// Writes (or replaces) one value in the first file of the look-up order, the
// per-user one; the file is rewritten through a temporary file. 0, or -1 when
// the file cannot be written or the line would not read back as written (a
// name with '=' or beginning with '#', ';' or '[', a value with white space
// at either end, a line break anywhere, brackets in the key path).
int writeRegistryValue(const std::string& keyPath, const std::string& name, const std::string& value);
// Removes a key, its values and every key below it from the per-user file.
// 0 also when there was nothing to remove; -1 when the file cannot be written.
int deleteRegistryKey(const std::string& keyPath);
