#pragma once
// Writing a file so that the target is either the old file or the whole new
// one: the bytes go to a temporary file beside it, which replaces the target
// only when every write and the close succeeded.
#include <cstddef>
#include <string>

int writeFileAtomically(const std::string& path, const void* data, std::size_t size);

// A temporary file beside a target, for writers that stream their output.
// begin opens it; commit closes and renames it over the target; abandon (or
// the destructor, when not committed) removes it.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  int begin(const std::string& target);
  // Writes all bytes; after a failure every later write and commit fail too.
  int write(const void* data, std::size_t size);
  int commit();
  void abandon();
  bool failed() const { return failed_; }

 private:
  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  bool failed_ = false;
};

// Reads a whole file into bytes. 0, or -1 when it cannot be read.
int readWholeFile(const std::string& path, std::string& bytes);
