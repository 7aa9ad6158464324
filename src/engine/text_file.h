#pragma once
// Reading a whole input into memory with a ceiling: a hostile or endless one (/dev/zero, a
// pipe that never closes, a file far larger than any real one) is refused at the ceiling
// instead of taking all memory. Every reader of authored or tool input goes through here.
#include <cstddef>
#include <string>

namespace engine {

struct TextRead {
  enum class Status { Ok, Unreadable, TooLarge };
  Status status = Status::Unreadable;
  std::string text;    // the whole input when Ok
  std::string reason;  // Unreadable: the system's words ("No such file or directory")

  bool ok() const { return status == Status::Ok; }
};

// A regular file, a device or a pipe; a folder is unreadable.
TextRead ReadTextFile(const std::string& path, size_t maxBytes);
// An open descriptor read to its end (standard input).
TextRead ReadTextFrom(int fd, size_t maxBytes);
// "64 MB", "512 KB", "100 bytes": the ceiling as the refusal line gives it.
std::string ByteSize(size_t bytes);

}  // namespace engine
