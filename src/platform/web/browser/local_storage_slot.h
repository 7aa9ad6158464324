#pragma once
// A TextSlot over one localStorage key of the page's origin. localStorage replaces a key's
// text in one step, which is what makes the profile's save atomic.
#include <string>

#include "platform/web/text_slot.h"

namespace platform {

class LocalStorageSlot : public TextSlot {
 public:
  explicit LocalStorageSlot(std::string key) : key_(std::move(key)) {}

  std::string name() const override { return "localStorage '" + key_ + "'"; }
  bool Read(std::optional<std::string>& text, std::string& failure) override;
  bool Write(const std::string& text, std::string& failure) override;
  // Under "<key>.unreadable-<n>", the first n not taken.
  std::optional<std::string> KeepAside(const std::string& text, std::string& failure) override;

 private:
  std::string key_;
};

}  // namespace platform
