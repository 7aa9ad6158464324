/*
 * Checks the JSON parser through the tree it builds: small texts go into Parse, and the tests read
 * back either the items or the error with its position. Arrays that the parser packs must read the
 * same as arrays it stores item by item. The other tests cover walking an object by index, the
 * wording and place of syntax errors, and the limits on nesting and on the number of values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/json_tree.h"

namespace {

using Kind = JsonTree::Kind;

// Elements of the root array as "kind:text", the same whether the array was packed or not.
std::vector<std::string> Elements(const JsonTree& tree) {
  std::vector<std::string> out;
  tree.ForEachElement(JsonTree::root, [&](uint32_t, const JsonTree::Item& item) {
    // The "w" keeps an integer wider than 32 bits apart from a narrow one, so a wrong width fails
    // even when the digits agree.
    out.push_back(std::to_string(static_cast<int>(item.kind)) + (item.wide ? "w:" : ":") + tree.Describe(item));
  });
  return out;
}

TEST(JsonTreeTest, PackedAndGeneralArraysReadAlike) {
  // Plain integers or plain booleans pack; a mix, a float or a wide integer does not.
  const std::pair<const char*, const char*> same[] = {
      {"[1, -2, 0, 30]", "[1, -2, 0, 30, null]"},
      {"[true, false]", "[true, false, null]"},
      {"[1, 2.5]", "[1, 2.5, null]"},
      {"[1, 12345678901]", "[1, 12345678901, null]"},
      {"[1, -33333333333333333333]", "[1, -33333333333333333333, null]"},  // more digits than 64 bits hold
      {"[1, /* two */ 2]", "[1, 2, null]"},
  };
  for (auto [packed, general] : same) {
    JsonTree a = JsonTree::Parse(packed), b = JsonTree::Parse(general);
    ASSERT_TRUE(a.ok() && b.ok()) << packed;
    std::vector<std::string> ea = Elements(a), eb = Elements(b);
    // The null in the second text stops that array from packing. Dropping it here leaves the same
    // elements as in the first.
    eb.pop_back();
    EXPECT_EQ(ea, eb) << packed;
  }
  JsonTree wide = JsonTree::Parse("[2147483647, -2147483648, 2147483648]");
  EXPECT_EQ(Elements(wide), (std::vector<std::string>{"3:2147483647", "3:-2147483648", "3w:2147483648"}));
}

TEST(JsonTreeTest, ObjectsStringsAndComments) {
  JsonTree tree = JsonTree::Parse("// a pack\n{\"a\\u00e9\\n\": \"x\\\"y\", \"b\": [], \"c\": {}}");
  ASSERT_TRUE(tree.ok()) << tree.error();
  ASSERT_EQ(tree[JsonTree::root].kind, Kind::Object);
  EXPECT_EQ(tree[JsonTree::root].count, 3u);
  // A key and its value sit side by side, so key + 1 is the value. Next must be called on the
  // value, not the key, to reach the following key.
  uint32_t key = JsonTree::FirstChild(JsonTree::root);
  EXPECT_EQ(tree.String(key), "a\xC3\xA9\n");
  EXPECT_EQ(tree.String(key + 1), "x\"y");
  EXPECT_EQ(tree.Describe(key + 1), R"("x\"y")");
  uint32_t b = tree.Next(key + 1);
  EXPECT_EQ(tree.String(b), "b");
  EXPECT_EQ(tree[b + 1].count, 0u);
  EXPECT_EQ(tree.Describe(tree.Next(b + 1) + 1), "an object");
}

TEST(JsonTreeTest, MalformedTextNamesLineAndColumn) {
  // Lines and columns count from 1. In "[01]" the 0 is already a whole number, so the fault is the
  // 1 at column 3.
  const std::pair<const char*, const char*> cases[] = {
      {"[01]", "1:3: malformed JSON: expected ',' or ']'"},
      {"[1.]", "1:4: malformed JSON: expected a digit after '.'"},
      {"[-]", "1:3: malformed JSON: expected a digit"},
      {"[1,\n 2,\n x]", "3:2: malformed JSON: expected a value"},
      {"{\"a\" 1}", "1:6: malformed JSON: expected ':'"},
      {"{a: 1}", "1:2: malformed JSON: expected a key in quotes"},
      {"\"tab\there\"", "1:5: malformed JSON: control character in a string"},
      {"\"\\q\"", "1:3: malformed JSON: invalid escape in a string"},
      {"[1] 2", "1:5: malformed JSON: text after the end of the value"},
      {"/* open", "1:1: malformed JSON: unterminated comment"},
      {"", "1:1: malformed JSON: unexpected end of text, expected a value"},
  };
  for (auto [text, error] : cases) {
    JsonTree tree = JsonTree::Parse(text);
    EXPECT_FALSE(tree.ok()) << text;
    EXPECT_EQ(tree.errorPosition() + ": " + tree.error(), error) << text;
  }
}

TEST(JsonTreeTest, DeepNestingIsRefusedNotACrash) {
  std::string deep(100000, '[');
  JsonTree tree = JsonTree::Parse(deep);
  EXPECT_FALSE(tree.ok());
  // The brackets are never closed either, so the message is checked to prove the depth limit
  // stopped the parse, not the end of the text.
  EXPECT_NE(tree.error().find("nested too deeply"), std::string::npos);
}

TEST(JsonTreeTest, AValueCountPastTheCeilingIsRefused) {
  // The root, two lists and their three plain values; the packed [1, 2] counts once.
  const std::string text = R"([[1, 2], ["a", true, null]])";
  EXPECT_TRUE(JsonTree::Parse(text, 6).ok());
  JsonTree tree = JsonTree::Parse(text, 5);
  EXPECT_FALSE(tree.ok());
  EXPECT_EQ(tree.error(), "more than 5 values");
  // The object, two keys and two values make 5, one over the limit; without the keys it would be 3
  // and pass.
  EXPECT_FALSE(JsonTree::Parse(R"({"a": 1, "b": 2})", 4).ok()) << "keys are values too";
}

}  // namespace
