#pragma once
// One named text the browser keeps for the page (a localStorage key). A text is read and
// written whole: a write either replaces the old text or leaves it as it was, so a page
// closed in the middle of a write still finds the last whole text.
#include <optional>
#include <string>

namespace platform {

class TextSlot {
 public:
  virtual ~TextSlot() = default;

  // For log lines, e.g. "localStorage 'chipfall.profile'".
  virtual std::string name() const = 0;
  // Nothing stored gives an empty optional; false when the storage itself cannot be read.
  virtual bool Read(std::optional<std::string>& text, std::string& failure) = 0;
  virtual bool Write(const std::string& text, std::string& failure) = 0;
  // Stores a copy under a name of its own that later writes never touch; that name, or an
  // empty optional (with the reason) when it could not be kept.
  virtual std::optional<std::string> KeepAside(const std::string& text, std::string& failure) = 0;
};

}  // namespace platform
