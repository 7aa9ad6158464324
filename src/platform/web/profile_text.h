#pragma once
// The profile as one JSON text, so the browser can keep it under one key and replace it in
// one write: {"chipfall-profile": 1, "keys": {"name": 12, "other": "text"}}.
#include <string>
#include <vector>

#include "engine/result.h"
#include "engine/store.h"

namespace platform {

struct ProfileRead {
  std::vector<engine::KeyValueStore::Entry> entries;
  int ignored = 0;  // keys whose value is neither an integer in range nor a text
};

std::string ProfileText(const std::vector<engine::KeyValueStore::Entry>& entries);
// The error names `source` and the first fault: broken JSON, another format, a newer version.
engine::Result<ProfileRead> ParseProfileText(const std::string& text, const std::string& source);

}  // namespace platform
