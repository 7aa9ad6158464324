/*
 * Reads a descriptor to its end in 64 KB chunks and gives up once the input passes the ceiling.
 * Partial text is never returned: read.text is filled only on success.
 */
#include "engine/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

// Leaves fd open; closing it is up to the caller, as ReadTextFile does.
TextRead ReadTextFrom(int fd, size_t maxBytes) {
  TextRead read;
  // A regular file says its size; anything else (or a descriptor that cannot say, as standard
  // input under Node.js) grows as it comes.
  struct stat info {};
  const bool known = fstat(fd, &info) == 0;
  if (known && S_ISDIR(info.st_mode)) {
    read.reason = std::strerror(EISDIR);
    return read;
  }
  const bool regular = known && S_ISREG(info.st_mode);
  // Refuses an oversized file before reading any of it. The check in the loop is still needed, as
  // a file can grow meanwhile and a pipe states no size.
  if (regular && static_cast<uintmax_t>(info.st_size) > maxBytes) {
    read.status = TextRead::Status::TooLarge;
    return read;
  }
  std::string text;
  if (regular) text.reserve(static_cast<size_t>(info.st_size));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal interrupted the read before any data came, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      read.reason = std::strerror(errno);
      return read;
    }
    if (n == 0) break;
    if (text.size() + static_cast<size_t>(n) > maxBytes) {
      read.status = TextRead::Status::TooLarge;
      return read;
    }
    text.append(chunk, static_cast<size_t>(n));
  }
  read.status = TextRead::Status::Ok;
  read.text = std::move(text);
  return read;
}

TextRead ReadTextFile(const std::string& path, size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    TextRead read;
    read.reason = std::strerror(errno);
    return read;
  }
  TextRead read = ReadTextFrom(fd, maxBytes);
  ::close(fd);
  return read;
}

std::string ByteSize(size_t bytes) {
  // Only exact multiples are shortened: 1536 stays "1536 bytes", while 2048 gives "2 KB".
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace engine
