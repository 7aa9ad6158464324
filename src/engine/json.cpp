/*
 * Reads JSON from text or a file and turns parse failures into one-line errors. LoadJsonFile hands
 * the file's text to ParseJson, which measures the nesting first and only then calls the library,
 * rewriting its exceptions as Error results. Position converts byte offsets for those messages.
 */
#include "engine/json.h"

#include <algorithm>

#include "engine/text_file.h"

namespace engine {
namespace {

// Both numbers start at 1 and columns count bytes: offset 4 in "ab\ncd" gives 2:2.
std::string Position(const std::string& text, size_t at) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

// Where the first bracket past kMaxJsonDepth opens, looking past strings and comments;
// npos when there is none. Malformed text is left to the parser.
size_t TooDeepAt(const std::string& text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // Brackets inside a string do not count. A backslash skips the next character, so an escaped
      // quote does not end the string.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const size_t close = text.find("*/", i + 2);
      if (close == std::string::npos) return std::string::npos;
      // Stops on the closing slash; the loop's own ++i steps past it.
      i = close + 1;
    } else if (c == '[' || c == '{') {
      // With a limit of 1000, the 1001st open bracket is the one reported.
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

}  // namespace

Result<Json> ParseJson(const std::string& text, const std::string& file) {
  if (size_t deep = TooDeepAt(text); deep != std::string::npos)
    return Error{file + ":" + Position(text, deep) + ": malformed JSON: nested deeper than " +
                 std::to_string(kMaxJsonDepth) + " levels"};
  try {
    return Json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    // The library counts bytes; authors count lines and columns.
    size_t at = e.byte > 0 ? std::min<size_t>(e.byte - 1, text.size()) : 0;
    std::string what = e.what();
    size_t column_mark = what.find("column");
    size_t detail = what.find(": ", column_mark == std::string::npos ? 0 : column_mark);
    if (detail != std::string::npos) what = what.substr(detail + 2);
    return Error{file + ":" + Position(text, at) + ": malformed JSON: " + what};
  } catch (const Json::exception& e) {
    // A number beyond a double: the library gives no position for it.
    std::string what = e.what();
    // Cuts the library's bracketed exception id from the front.
    if (size_t id = what.find("] "); id != std::string::npos) what = what.substr(id + 2);
    return Error{file + ": malformed JSON: " + what};
  }
}

Result<Json> LoadJsonFile(const std::string& path, size_t maxBytes) {
  TextRead read = ReadTextFile(path, maxBytes);
  if (read.status == TextRead::Status::TooLarge) return Error{path + ": is larger than " + ByteSize(maxBytes)};
  if (!read.ok()) return Error{path + ": cannot be read"};
  return ParseJson(read.text, path);
}

std::string DescribeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::null: return "null";
    case Json::value_t::discarded: return "nothing";
    default: {
      std::string text = value.dump();
      // 37 bytes plus three dots keep a shortened text at 40.
      return text.size() > 40 ? text.substr(0, 37) + "..." : text;
    }
  }
}

}  // namespace engine
