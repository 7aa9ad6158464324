#pragma once
// The right to write the profile: an exclusive lock on a small file beside it, held for as
// long as the store is open. A second copy of the game finds it taken and must not save, or
// it would write its older profile over the first copy's progress. The kernel drops the
// lock of a process that dies in any way; the pid it wrote tells a lock left by a killed copy.
#include <filesystem>
#include <string>

namespace engine {

class StoreLock {
 public:
  enum class State { Held, Busy, Unavailable };

  // Tries once, without waiting. The file is opened only as a regular file, never through
  // a link.
  static StoreLock Take(const std::filesystem::path& lockFile);

  StoreLock(StoreLock&& other) noexcept;
  StoreLock& operator=(StoreLock&&) = delete;
  StoreLock(const StoreLock&) = delete;
  ~StoreLock();

  State state() const { return state_; }
  // Busy or Unavailable: why, in a few words.
  const std::string& reason() const { return reason_; }
  // Held: the pid that a copy which did not close (killed, crashed) left in the file.
  const std::string& leftBy() const { return leftBy_; }

 private:
  StoreLock() = default;
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string reason_;
  std::string leftBy_;
};

}  // namespace engine
