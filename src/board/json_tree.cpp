/*
 * Parses JSON text into one flat vector of nodes by recursive descent, then answers queries by
 * slicing the text again. Parse hands the text to JsonTreeParser, whose Value picks a method by
 * the first character. Containers push their node before their children, so the children lie
 * directly behind it and after skips past them all. An array first tries Packed and falls back to
 * one node per element. The first failure empties the node list, and the parse unwinds by
 * returning false. Strings and floats are decoded only when asked for.
 */
#include "board/json_tree.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kMaxDepth = 256;  // deeper nesting is refused instead of exhausting the stack

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits the code point into six-bit groups behind a lead byte that tells the length: 0x1F600
// becomes F0 9F 98 80.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads exactly four digits without a check; the parser has already refused escapes with anything
// else.
uint32_t Hex4(const char* p) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v * 16 + static_cast<uint32_t>(HexValue(p[i]));
  return v;
}

}  // namespace

// One-shot parser that moves p_ through [start_, end_) and writes into tree_ as a friend. Apart
// from Full and Packed, a parsing method that returns false has already recorded an error through
// Fail, so its caller passes false up without a message of its own.
class JsonTreeParser {
 public:
  JsonTreeParser(std::string_view text, uint32_t maxNodes, JsonTree& tree)
      : start_(text.data()), p_(text.data()), end_(text.data() + text.size()), maxNodes_(maxNodes), tree_(tree) {}

  void Run() {
    // A UTF-8 byte order mark is stepped over; start_ stays before it, so node offsets still count
    // from the text's first byte.
    if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;
    if (tree_.text_.size() >= std::numeric_limits<uint32_t>::max()) {
      Fail("the text is too long");
    } else if (SkipSpace() && Value(0) && SkipSpace() && p_ != end_) {
      Fail("text after the end of the value");
    }
  }

 private:
  using Kind = JsonTree::Kind;

  // Records the first error only, with the line and column of p_, both counted from 1: an x after
  // one newline and one space is at 2:2. It drops the nodes, so callers must return at once and
  // not touch an index they hold.
  bool Fail(const std::string& what, const char* prefix = "malformed JSON: ") {
    if (!tree_.error_.empty()) return false;
    size_t line = 1, column = 1;
    for (const char* c = start_; c < p_ && c < end_; ++c) {
      if (*c == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    tree_.error_ = prefix + what;
    tree_.errorPosition_ = std::to_string(line) + ":" + std::to_string(column);
    tree_.nodes_.clear();
    return false;
  }

  uint32_t Offset(const char* c) const { return static_cast<uint32_t>(c - start_); }

  // Whitespace and comments.
  bool SkipSpace() {
    for (;;) {
      while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
      if (p_ + 1 < end_ && p_[0] == '/' && p_[1] == '/') {
        while (p_ < end_ && *p_ != '\n') ++p_;
      } else if (p_ + 1 < end_ && p_[0] == '/' && p_[1] == '*') {
        // Starts behind both opening characters, so their star cannot serve again as the closing
        // one.
        const char* close = p_ + 2;
        while (close + 1 < end_ && !(close[0] == '*' && close[1] == '/')) ++close;
        if (close + 1 >= end_) return Fail("unterminated comment");
        p_ = close + 2;
      } else {
        return true;
      }
    }
  }

  // Returns an index, not a reference, because the vector may move its nodes as it grows.
  uint32_t Push(Kind kind, const char* begin) {
    JsonTree::Node n;
    n.kind = kind;
    n.begin = Offset(begin);
    tree_.nodes_.push_back(n);
    return static_cast<uint32_t>(tree_.nodes_.size() - 1);
  }

  // Runs once p_ has passed the value's last character and its children are in. For [[], 7], after
  // is 3 for the outer array, 2 for the empty one and 3 for the 7.
  void Close(uint32_t index) {
    JsonTree::Node& n = tree_.nodes_[index];
    n.end = Offset(p_);
    n.after = static_cast<uint32_t>(tree_.nodes_.size());
  }

  // True means the limit is reached and the error is already recorded, as Fail returns false and
  // is negated. It has to be asked before a node is added.
  bool Full() {
    if (tree_.nodes_.size() < maxNodes_) return false;
    return !Fail("more than " + std::to_string(maxNodes_) + " values", "");
  }

  bool Value(int depth) {
    if (p_ == end_) return Fail("unexpected end of text, expected a value");
    if (Full()) return false;
    switch (*p_) {
      case '[': return Array(depth);
      case '{': return Object(depth);
      case '"': return String();
      case 't': return Literal("true", Kind::True);
      case 'f': return Literal("false", Kind::False);
      case 'n': return Literal("null", Kind::Null);
      default:
        if (*p_ == '-' || IsDigit(*p_)) return Number();
        return Fail("expected a value");
    }
  }

  bool Literal(std::string_view word, Kind kind) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
      return Fail("expected a value");
    uint32_t i = Push(kind, p_);
    p_ += word.size();
    Close(i);
    return true;
  }

  // Checks the JSON grammar and computes a value only for integers; a float keeps just its text
  // for JsonTree::Number.
  bool Number() {
    const char* begin = p_;
    bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !IsDigit(*p_)) return Fail("expected a digit");
    uint64_t magnitude = 0;
    bool wide = false;
    // A leading zero ends the integer part, so 012 stops at the 1 and the caller refuses the rest.
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ < end_ && IsDigit(*p_)) {
        // Stops adding digits above 2^32. The last step taken gives at most 2^32 * 10 + 9, far
        // inside 64 bits, and wide alone records that the number is larger.
        if (magnitude > (1ull << 32))
          wide = true;
        else
          magnitude = magnitude * 10 + static_cast<uint64_t>(*p_ - '0');
        ++p_;
      }
    }
    bool isFloat = false;
    if (p_ < end_ && *p_ == '.') {
      isFloat = true;
      ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return Fail("expected a digit after '.'");
      while (p_ < end_ && IsDigit(*p_)) ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      isFloat = true;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return Fail("expected a digit in the exponent");
      while (p_ < end_ && IsDigit(*p_)) ++p_;
    }
    uint32_t i = Push(isFloat ? Kind::Float : Kind::Integer, begin);
    if (!isFloat) {
      auto value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
      JsonTree::Node& n = tree_.nodes_[i];
      // Catches what the digit loop let through: 2147483648 is wide, -2147483648 is not.
      n.wide = wide || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max();
      n.integer = n.wide ? 0 : static_cast<int32_t>(value);
    }
    Close(i);
    return true;
  }

  // Checks the string without decoding it. The node spans both quotes, and an accepted escape is
  // complete, which JsonTree::String depends on.
  bool String() {
    uint32_t i = Push(Kind::String, p_);
    ++p_;
    for (;;) {
      if (p_ == end_) return Fail("unterminated string");
      char c = *p_;
      if (c == '"') break;
      if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
      if (c == '\\') {
        ++p_;
        if (p_ == end_) return Fail("unterminated string");
        switch (*p_) {
          case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': break;
          case 'u':
            if (end_ - p_ < 5 || HexValue(p_[1]) < 0 || HexValue(p_[2]) < 0 || HexValue(p_[3]) < 0 ||
                HexValue(p_[4]) < 0)
              return Fail("expected four hex digits after \\u");
            p_ += 4;
            break;
          default: return Fail("invalid escape in a string");
        }
      }
      ++p_;
    }
    ++p_;
    Close(i);
    return true;
  }

  // A flat array of plain integers or of booleans goes to the packed store. Anything else,
  // malformed text included, leaves no trace and takes the general path.
  bool Packed() {
    const char* open = p_;
    // Elements from first on belong to this attempt; undo cuts them off and puts p_ back, so Array
    // can parse the same text again.
    size_t first = tree_.packed_.size();
    auto undo = [&] {
      p_ = open;
      tree_.packed_.resize(first);
      return false;
    };
    JsonTree::Packing packing = JsonTree::Packing::None;
    ++p_;
    for (;;) {
      while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
      if (p_ == end_) return undo();
      JsonTree::Packing kind;
      int32_t value;
      if (*p_ == 't' || *p_ == 'f') {
        std::string_view word = *p_ == 't' ? "true" : "false";
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return undo();
        p_ += word.size();
        kind = JsonTree::Packing::Booleans;
        value = word[0] == 't';
      } else {
        bool negative = *p_ == '-';
        if (negative) ++p_;
        // Any other start gives up here: a nested list, a string, a comment, or the closing
        // bracket of an empty array.
        if (p_ == end_ || !IsDigit(*p_)) return undo();
        int64_t magnitude = 0;
        const char* digits = p_;
        // Ten digits are enough to know it does not pack; more would overflow.
        while (p_ < end_ && IsDigit(*p_) && p_ - digits < 10) magnitude = magnitude * 10 + (*p_++ - '0');
        // At most nine digits pack, and 999999999 fits in 32 bits. 2147483647 has ten, so its
        // array is kept as nodes although the number fits. Leading zeros such as 07 go to the
        // general path for their error.
        if (p_ - digits > 9 || (*digits == '0' && p_ - digits > 1)) return undo();
        if (p_ < end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return undo();
        kind = JsonTree::Packing::Integers;
        value = static_cast<int32_t>(negative ? -magnitude : magnitude);
      }
      if (packing != JsonTree::Packing::None && packing != kind) return undo();
      packing = kind;
      tree_.packed_.push_back(value);
      while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
      if (p_ < end_ && *p_ == ',') {
        ++p_;
        continue;
      }
      if (p_ < end_ && *p_ == ']') break;
      return undo();
    }
    ++p_;
    // Pushed only after success, so a failed attempt adds no node.
    uint32_t i = Push(Kind::Array, open);
    JsonTree::Node& n = tree_.nodes_[i];
    n.packing = packing;
    n.packed = static_cast<uint32_t>(first);
    n.count = static_cast<uint32_t>(tree_.packed_.size() - first);
    Close(i);
    return true;
  }

  bool Array(int depth) {
    // depth counts the containers around this one, so 256 nested levels pass and the 257th is
    // refused.
    if (depth >= kMaxDepth) return Fail("nested too deeply");
    if (Packed()) return true;
    uint32_t i = Push(Kind::Array, p_);
    ++p_;
    uint32_t count = 0;
    if (!SkipSpace()) return false;
    if (p_ < end_ && *p_ == ']') {
      ++p_;
    } else {
      for (;;) {
        if (!Value(depth + 1) || !SkipSpace()) return false;
        ++count;
        if (p_ < end_ && *p_ == ',') {
          ++p_;
          if (!SkipSpace()) return false;
          continue;
        }
        if (p_ < end_ && *p_ == ']') {
          ++p_;
          break;
        }
        return Fail(p_ == end_ ? "unexpected end of text, expected ',' or ']'" : "expected ',' or ']'");
      }
    }
    tree_.nodes_[i].count = count;
    Close(i);
    return true;
  }

  bool Object(int depth) {
    if (depth >= kMaxDepth) return Fail("nested too deeply");
    uint32_t i = Push(Kind::Object, p_);
    ++p_;
    uint32_t count = 0;
    if (!SkipSpace()) return false;
    if (p_ < end_ && *p_ == '}') {
      ++p_;
    } else {
      for (;;) {
        if (p_ == end_ || *p_ != '"') return Fail("expected a key in quotes");
        // A key does not go through Value, so the limit is checked here too. Keys are nodes as
        // well, so a pair costs at least two.
        if (Full() || !String() || !SkipSpace()) return false;
        if (p_ == end_ || *p_ != ':') return Fail("expected ':'");
        ++p_;
        if (!SkipSpace() || !Value(depth + 1) || !SkipSpace()) return false;
        ++count;
        if (p_ < end_ && *p_ == ',') {
          ++p_;
          if (!SkipSpace()) return false;
          continue;
        }
        if (p_ < end_ && *p_ == '}') {
          ++p_;
          break;
        }
        return Fail(p_ == end_ ? "unexpected end of text, expected ',' or '}'" : "expected ',' or '}'");
      }
    }
    tree_.nodes_[i].count = count;
    Close(i);
    return true;
  }

  const char* start_;
  const char* p_;
  const char* end_;
  uint32_t maxNodes_;
  JsonTree& tree_;
};

JsonTree JsonTree::Parse(std::string_view text, uint32_t maxNodes) {
  JsonTree tree;
  tree.text_ = text;
  tree.nodes_.reserve(std::min<size_t>(text.size() / 64, maxNodes));
  // A packed element takes at least two characters, a digit and a comma or bracket, so this store
  // never has to grow.
  tree.packed_.reserve(text.size() / 2);
  JsonTreeParser(text, maxNodes, tree).Run();
  return tree;
}

std::string_view JsonTree::Raw(uint32_t i) const {
  const Node& n = nodes_[i];
  return text_.substr(n.begin, n.end - n.begin);
}

std::string JsonTree::String(uint32_t i) const {
  std::string_view raw = Raw(i);
  if (raw.size() < 2) return {};
  raw = raw.substr(1, raw.size() - 2);
  std::string out;
  out.reserve(raw.size());
  for (size_t k = 0; k < raw.size(); ++k) {
    char c = raw[k];
    if (c != '\\') {
      out += c;
      continue;
    }
    char e = raw[++k];  // the parser saw a complete escape
    switch (e) {
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        uint32_t cp = Hex4(raw.data() + k + 1);
        k += 4;
        // k is on the last hex digit here, so a full second escape needs k + 6 to be a valid
        // index.
        bool pairFollows = k + 6 < raw.size() && raw[k + 1] == '\\' && raw[k + 2] == 'u';
        if (cp >= 0xD800 && cp < 0xDC00 && pairFollows) {
          uint32_t low = Hex4(raw.data() + k + 3);
          if (low >= 0xDC00 && low < 0xE000) {
            // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            k += 6;
          }
        }
        AppendUtf8(out, cp);
        break;
      }
      default: out += e; break;  // " \ /
    }
  }
  return out;
}

// Integers in range come from the node. Wide ones and floats are read from the text, copied
// because strtod needs a terminating zero that a view lacks.
double JsonTree::Number(uint32_t i) const {
  const Node& n = nodes_[i];
  if (n.kind == Kind::Integer && !n.wide) return n.integer;
  return std::strtod(std::string(Raw(i)).c_str(), nullptr);
}

std::string JsonTree::Describe(const Item& item) const {
  // Node 0 is the root and cannot be an element, so it marks a packed element, which is an integer
  // or a boolean.
  if (item.node != 0) return Describe(item.node);
  if (item.kind == Kind::Integer) return std::to_string(item.integer);
  return item.kind == Kind::True ? "true" : "false";
}

std::string JsonTree::Describe(uint32_t i) const {
  switch (nodes_[i].kind) {
    case Kind::Array: return "a list";
    case Kind::Object: return "an object";
    default: {
      std::string_view raw = Raw(i);
      return raw.size() > 40 ? std::string(raw.substr(0, 37)) + "..." : std::string(raw);
    }
  }
}
