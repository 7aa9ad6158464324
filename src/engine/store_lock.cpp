#include "engine/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

StoreLock StoreLock::Take(const std::filesystem::path& lockFile) {
  StoreLock lock;
  lock.fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
  if (lock.fd_ < 0) {
    lock.reason_ = "cannot write the lock file " + lockFile.string() + " (" + std::strerror(errno) + ")";
    return lock;
  }
  struct stat info {};
  if (fstat(lock.fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    lock.reason_ = "the lock file " + lockFile.string() + " is not a regular file";
    return lock;
  }
  if (flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      lock.state_ = State::Busy;
      lock.reason_ = "another copy of the game is using it";
    } else {
      lock.reason_ = std::string("cannot lock it (") + std::strerror(errno) + ")";
    }
    return lock;
  }
  // A copy that closed emptied the file; what is left is a pid whose process is gone, as the
  // kernel has let go of its lock.
  char left[32] = {};
  const ssize_t n = ::pread(lock.fd_, left, sizeof left - 1, 0);
  for (ssize_t i = 0; i < n && left[i] >= '0' && left[i] <= '9'; ++i) lock.leftBy_ += left[i];
  if (n > 0 && lock.leftBy_.empty()) lock.leftBy_ = "?";
  const std::string pid = std::to_string(getpid()) + "\n";
  // Should the note not be written, the lock is held all the same.
  const bool noted = ftruncate(lock.fd_, 0) == 0 &&
                     ::pwrite(lock.fd_, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  (void)noted;
  lock.state_ = State::Held;
  return lock;
}

StoreLock::StoreLock(StoreLock&& other) noexcept
    : fd_(other.fd_), state_(other.state_), reason_(std::move(other.reason_)), leftBy_(std::move(other.leftBy_)) {
  other.fd_ = -1;
  other.state_ = State::Unavailable;
}

StoreLock::~StoreLock() {
  if (fd_ < 0) return;
  // Emptied before it is let go: an empty file is the sign of a copy that closed.
  const bool emptied = state_ == State::Held && ftruncate(fd_, 0) == 0;
  (void)emptied;
  ::close(fd_);
}

}  // namespace engine
