/*
 * Streams bytes into a temporary file that commit renames over the target. The order is begin, any
 * number of writes, then commit; a failed write is remembered in failed_ until the next begin.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

AtomicFileWriter::~AtomicFileWriter() { abandon(); }

int AtomicFileWriter::begin(const std::string& target) {
  // A writer can be used again: what an unfinished earlier run left is removed first.
  abandon();
  target_ = target;
  // Kept in the target's directory, because rename cannot cross file systems. mkstemp fills in the
  // X's in place.
  temporary_ = target + ".tmp-XXXXXX";
  failed_ = false;
  fd_ = ::mkstemp(&temporary_[0]);
  if (fd_ < 0) {
    failed_ = true;
    temporary_.clear();
    return -1;
  }
  ::fchmod(fd_, 0644);
  return 0;
}

int AtomicFileWriter::write(const void* data, std::size_t size) {
  if (fd_ < 0 || failed_) return -1;
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd_, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      return -1;
    }
    p += n;
    size -= std::size_t(n);
  }
  return 0;
}

int AtomicFileWriter::commit() {
  if (fd_ < 0 || failed_) {
    abandon();
    return -1;
  }
  // Synced before the rename, so that the target's name does not move to data still unwritten.
  bool ok = ::fsync(fd_) == 0;
  ok = (::close(fd_) == 0) && ok;
  // Cleared even when close failed, so abandon cannot close the number twice.
  fd_ = -1;
  if (ok) ok = ::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
    failed_ = true;
    return -1;
  }
  temporary_.clear();
  return 0;
}

void AtomicFileWriter::abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

int writeFileAtomically(const std::string& path, const void* data, std::size_t size) {
  AtomicFileWriter writer;
  if (writer.begin(path) != 0) return -1;
  if (writer.write(data, size) != 0) return -1;
  return writer.commit();
}

int readWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return -1;
  std::ostringstream s;
  // An empty file sets the fail bit on s, not on in, and so reads as empty bytes.
  s << in.rdbuf();
  if (in.bad()) return -1;
  bytes = s.str();
  return 0;
}
