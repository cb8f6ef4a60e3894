#pragma once
// The resource files of the object library's categories: the texts (the
// names of the category, its type groups, objects and styles, in four
// languages) and the thumbnails. Each file is read whole and checked when it
// is loaded; a file that is missing or fails a check gives no module.
//
// DLLApplyEffect answers an id with data the module owns, valid until the
// module is freed: a zero-terminated UTF-16 text in the current interface
// language (English where that one is empty), or a thumbnail of
// POOL_THUMB_WIDTH x POOL_THUMB_HEIGHT pixels of red, green, blue and alpha,
// rows from the top; none for an unknown id or a missing module.
#include <cstdint>
#include <string>

struct PoolResourceModule;

enum PoolResourceKind { POOL_TEXT_RESOURCES, POOL_THUMB_RESOURCES };

// Loads one file; none (with a line on standard error when the file exists
// but is refused).
PoolResourceModule* loadPoolResourceModule(const std::string& path, PoolResourceKind kind);
// The same on bytes already in memory (the fuzzer, the tests).
PoolResourceModule* parsePoolResourceModule(const std::string& bytes, PoolResourceKind kind);
void freePoolResourceModule(PoolResourceModule* module);

const void* DLLApplyEffect(const PoolResourceModule* module, std::int32_t id);
