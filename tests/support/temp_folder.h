#pragma once
// A folder of one's own under the system's temporary folder, removed with everything in it
// when the object goes. Tests never share a fixed name (two checkouts, or ctest running cases
// side by side, would collide) and leave nothing behind.
#include <filesystem>
#include <string>

namespace test_support {

class TempFolder {
 public:
  TempFolder();  // throws when no folder can be made
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }
  // Writes the bytes to a file at that relative path, making its folders; returns the path.
  std::filesystem::path Write(const std::filesystem::path& relative, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// The whole file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace test_support
