#pragma once
// A read-only JSON tree over one text, laid out flat in one pass. The level pack holds
// hundreds of 18 x 18 grids and is read at every start and by the checker; a node per
// value in one vector reads it several times faster than a general JSON document.
// Accepts what the content loader accepts: strict JSON plus // and /* */ comments.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonTree {
 public:
  enum class Kind : uint8_t { Null, False, True, Integer, Float, String, Array, Object };
  struct Node {
    Kind kind = Kind::Null;
    bool wide = false;     // an integer outside the 32-bit range (integer is then 0)
    int32_t integer = 0;
    uint32_t begin = 0;    // the value's text, [begin, end)
    uint32_t end = 0;
    uint32_t after = 0;    // index of the node after this value and everything inside it
    uint32_t count = 0;    // elements of an array, key/value pairs of an object
  };

  // The tree keeps a view of `text`, which must outlive it. On malformed text the tree is
  // empty, error() reads "malformed JSON: what" and errorPosition() "LINE:COLUMN".
  static JsonTree Parse(std::string_view text);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& errorPosition() const { return errorPosition_; }
  static constexpr uint32_t root = 0;
  const Node& operator[](uint32_t i) const { return nodes_[i]; }
  // Children: an array's elements follow it; an object's keys and values alternate.
  static uint32_t FirstChild(uint32_t i) { return i + 1; }
  uint32_t Next(uint32_t i) const { return nodes_[i].after; }

  std::string_view Raw(uint32_t i) const;
  std::string String(uint32_t i) const;  // a string's value, escapes decoded
  double Number(uint32_t i) const;       // Integer or Float
  // A short form for error lines: 3.0, "Moves", true, null, a list, an object.
  std::string Describe(uint32_t i) const;

 private:
  friend class JsonTreeParser;
  std::string_view text_;
  std::vector<Node> nodes_;
  std::string error_;
  std::string errorPosition_;
};
