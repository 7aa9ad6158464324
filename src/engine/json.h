#pragma once
// The one place that includes nlohmann/json, and reading a JSON file into one error line
// (file, line, column) when it is broken.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/json_fwd.h"
#include "engine/result.h"

namespace engine {

// Nesting deeper than this is refused: copying or printing a value recurses once a level.
inline constexpr int kMaxJsonDepth = 1000;
// No content or result file comes near it; a larger one is refused unread.
inline constexpr size_t kMaxJsonFileBytes = 64u << 20;

Result<Json> LoadJsonFile(const std::string& path, size_t maxBytes = kMaxJsonFileBytes);
// text is named by `file` in the error line.
Result<Json> ParseJson(const std::string& text, const std::string& file);
// A short form of a value for error lines: "fast", 12, an array, an object.
std::string DescribeJson(const Json& value);

}  // namespace engine
