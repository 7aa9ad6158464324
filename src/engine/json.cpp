/*
 * Parses JSON and turns the library's exceptions into an Error that names the file and, for syntax
 * errors, the line and column. LoadJsonFile reads the whole file and hands it to ParseJson with
 * its path as the name.
 */
#include "engine/json.h"

#include <fstream>
#include <sstream>

namespace engine {

Result<Json> ParseJson(const std::string& text, const std::string& file) {
  try {
    return Json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    // The library counts bytes; authors count lines and columns.
    size_t at = e.byte > 0 ? std::min<size_t>(e.byte - 1, text.size()) : 0;
    // Both count from 1. In "{", newline, two spaces and a stray x, the x is byte 5, so four
    // characters are walked and the result is 2:3.
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = e.what();
    // The library's message has its own position up to the colon after "column"; only the text
    // behind it is kept.
    size_t column_mark = what.find("column");
    size_t detail = what.find(": ", column_mark == std::string::npos ? 0 : column_mark);
    if (detail != std::string::npos) what = what.substr(detail + 2);
    return Error{file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": malformed JSON: " + what};
  } catch (const Json::exception& e) {
    // A number beyond a double: the library gives no position for it.
    std::string what = e.what();
    if (size_t id = what.find("] "); id != std::string::npos) what = what.substr(id + 2);
    return Error{file + ": malformed JSON: " + what};
  }
}

Result<Json> LoadJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{path + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), path);
}

std::string DescribeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::null: return "null";
    case Json::value_t::discarded: return "nothing";
    default: {
      std::string text = value.dump();
      // 37 characters plus the dots make 40.
      return text.size() > 40 ? text.substr(0, 37) + "..." : text;
    }
  }
}

}  // namespace engine
