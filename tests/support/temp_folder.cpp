/*
 * Gives a test a uniquely named folder that lives as long as its object: the constructor makes it,
 * Write fills it, and the destructor deletes the tree.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace test_support {

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "chipfall-XXXXXX").string();
  // mkdtemp overwrites the X's in this buffer with the name it made, so pattern is the real path
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // Errors land in ec because an exception leaving a destructor ends the program.
  std::error_code ec;
  // A test may have left a folder read-only; it must still go.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

fs::path TempFolder::Write(const fs::path& relative, const std::string& bytes) const {
  const fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  return file;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace test_support
