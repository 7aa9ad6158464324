#pragma once
// A read-only JSON tree over one text, laid out flat in one pass. The level pack holds
// hundreds of 18 x 18 grids and is read at every start and by the checker, so an array of
// plain integers (or of plain booleans) is kept packed, one int per element, instead of a
// node per element; that is what makes it several times faster than a general document.
// Accepts what the content loader accepts: strict JSON plus // and /* */ comments.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonTree {
 public:
  enum class Kind : uint8_t { Null, False, True, Integer, Float, String, Array, Object };
  enum class Packing : uint8_t { None, Integers, Booleans };
  struct Node {
    Kind kind = Kind::Null;
    Packing packing = Packing::None;  // an array whose elements have no nodes of their own
    bool wide = false;     // an integer outside the 32-bit range (integer is then 0)
    int32_t integer = 0;
    uint32_t begin = 0;    // the value's text, [begin, end)
    uint32_t end = 0;
    uint32_t after = 0;    // index of the node after this value and everything inside it
    uint32_t count = 0;    // elements of an array, key/value pairs of an object
    uint32_t packed = 0;   // a packed array's first element in the packed store
  };
  // An array element, packed or not. node is 0 for a packed one.
  struct Item {
    Kind kind = Kind::Null;
    bool wide = false;
    int32_t integer = 0;  // Integer; 1 or 0 for a packed boolean
    uint32_t node = 0;
  };

  // The tree keeps a view of `text`, which must outlive it. On malformed text the tree is
  // empty, error() reads "malformed JSON: what" and errorPosition() "LINE:COLUMN". A text of
  // more than maxNodes values (not counting packed elements) is refused the same way with
  // "more than N values", which bounds the memory at 28 bytes a value.
  static JsonTree Parse(std::string_view text, uint32_t maxNodes = UINT32_MAX);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& errorPosition() const { return errorPosition_; }
  static constexpr uint32_t root = 0;
  const Node& operator[](uint32_t i) const { return nodes_[i]; }
  // Children: an unpacked array's elements follow it; an object's keys and values alternate.
  static uint32_t FirstChild(uint32_t i) { return i + 1; }
  uint32_t Next(uint32_t i) const { return nodes_[i].after; }
  // Calls fn(index, item) for the elements of an array, packed or not.
  template <class Fn>
  void ForEachElement(uint32_t array, Fn fn) const;

  std::string_view Raw(uint32_t i) const;
  std::string String(uint32_t i) const;  // a string's value, escapes decoded
  double Number(uint32_t i) const;       // Integer or Float
  // A short form for error lines: 3.0, "Moves", true, null, a list, an object.
  std::string Describe(uint32_t i) const;
  std::string Describe(const Item& item) const;

 private:
  friend class JsonTreeParser;
  std::string_view text_;
  std::vector<Node> nodes_;
  std::vector<int32_t> packed_;
  std::string error_;
  std::string errorPosition_;
};

template <class Fn>
void JsonTree::ForEachElement(uint32_t array, Fn fn) const {
  const Node& a = nodes_[array];
  if (a.packing != Packing::None) {
    Kind kind = a.packing == Packing::Integers ? Kind::Integer : Kind::False;
    for (uint32_t k = 0; k < a.count; ++k) {
      int32_t v = packed_[a.packed + k];
      fn(k, Item{kind == Kind::Integer ? kind : (v ? Kind::True : Kind::False), false, v, 0});
    }
    return;
  }
  uint32_t e = FirstChild(array);
  for (uint32_t k = 0; k < a.count; ++k, e = Next(e)) {
    const Node& n = nodes_[e];
    fn(k, Item{n.kind, n.wide, n.integer, e});
  }
}
