/*
 * Turns the status numbers and malloc'd texts of the page's storage calls into bools and
 * std::strings. Each buffer handed back goes through Take, which frees it. Write and KeepAside
 * share WriteKey and differ only in the key.
 */
#include "platform/web/browser/local_storage_slot.h"

#include <cstdlib>
#include <memory>

#include "platform/web/browser/page_imports.h"

namespace platform {
namespace {

struct Free {
  void operator()(char* p) const { std::free(p); }
};

// Null gives an empty string, so callers need not check whether a text came back.
std::string Take(char* text) {
  std::unique_ptr<char, Free> owned(text);
  return owned ? std::string(owned.get()) : std::string();
}

bool WriteKey(const std::string& key, const std::string& text, std::string& failure) {
  char* reason = nullptr;
  bool written = chipfall_storage_write(key.c_str(), text.c_str(), &reason) == 1;
  failure = Take(reason);
  return written;
}

}  // namespace

bool LocalStorageSlot::Read(std::optional<std::string>& text, std::string& failure) {
  char* value = nullptr;
  int status = chipfall_storage_read(key_.c_str(), &value);
  // Taken before the status is looked at, so the buffer is freed on the failing path too.
  std::string taken = Take(value);
  if (status < 0) {
    failure = taken;
    return false;
  }
  text.reset();
  if (status == 1) text = std::move(taken);
  return true;
}

bool LocalStorageSlot::Write(const std::string& text, std::string& failure) { return WriteKey(key_, text, failure); }

std::optional<std::string> LocalStorageSlot::KeepAside(const std::string& text, std::string& failure) {
  // Tries 1 to 999: with 1 and 2 taken, the copy goes under 3.
  for (int n = 1; n < 1000; ++n) {
    std::string aside = key_ + ".unreadable-" + std::to_string(n);
    if (chipfall_storage_has(aside.c_str())) continue;
    if (!WriteKey(aside, text, failure)) return std::nullopt;
    return aside;
  }
  failure = "too many earlier copies";
  return std::nullopt;
}

}  // namespace platform
