#pragma once
// Reading a project file of any stored version into a staging copy. The
// whole file is read and checked before anything of the open document is
// touched; only a staging copy that passed every check is installed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/project_records.h"

enum ProjectReadResult {
  PROJECT_READ_OK = 0,
  PROJECT_CANNOT_OPEN,
  PROJECT_BAD_MAGIC,
  PROJECT_BAD_VERSION,
  PROJECT_SHORT,        // the file ends inside a section
  PROJECT_OVER_LIMIT,   // a count outside its table
  PROJECT_NO_MEMORY,
};

// Where the bytes come from: a file or a block of memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads exactly size bytes; false when the source ends first.
  virtual bool read(void* dest, std::size_t size) = 0;
  virtual bool skip(std::size_t size) = 0;
};

class FileByteSource : public ByteSource {
 public:
  explicit FileByteSource(std::FILE* file) : file_(file) {}
  bool read(void* dest, std::size_t size) override;
  bool skip(std::size_t size) override;

 private:
  std::FILE* file_;
};

class MemoryByteSource : public ByteSource {
 public:
  MemoryByteSource(const void* data, std::size_t size)
      : data_(static_cast<const std::uint8_t*>(data)), size_(size) {}
  bool read(void* dest, std::size_t size) override;
  bool skip(std::size_t size) override;

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

struct StagedSlot {
  int count = 0;
  RoutePoint* points[MAX_POINTS] = {};  // blocks from alignedAlloc, owned until installed
  std::vector<TrackKey> keys[TRACK_COUNT];
};

struct StagedThumbnail {
  int index;
  std::uint8_t* pixels;  // block from alignedAlloc, owned until installed
};

struct ProjectImage {
  ProjectImage() = default;
  ~ProjectImage();
  ProjectImage(const ProjectImage&) = delete;
  ProjectImage& operator=(const ProjectImage&) = delete;

  ProjectHeader header;
  std::vector<ObjectRecord> objects;
  std::vector<TextRecord> texts;
  StagedSlot slots[SLOT_COUNT];  // older files gain slot 10 from route 1
  std::vector<StagedThumbnail> thumbnails;
};

// Reads the whole project (or only its header) into image. The image's
// blocks are freed by its destructor unless they were handed over.
ProjectReadResult readProjectImage(ByteSource& source, ProjectImage& image, bool headerOnly);
// The same from a file.
ProjectReadResult readProjectImageFile(const std::string& path, ProjectImage& image, bool headerOnly);

// The checks of a header after its version's defaults were applied: the
// counts that size the sections must fit their tables. Other numbers out of
// range are repaired when the header is read (record_sanitize).
bool projectHeaderIsSound(const ProjectHeader& header);
