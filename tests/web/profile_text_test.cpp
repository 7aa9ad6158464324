/*
 * Round-trips store entries through ProfileText and ParseProfileText, then gives the parser
 * hand-written texts. A parse ends either in an error or in a ProfileRead, which lists the entries
 * that could be kept and counts those that could not. One unfit value costs only its own key,
 * while a fault in the frame around the keys refuses the whole text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/web/profile_text.h"

namespace platform {
namespace {

using Entries = std::vector<engine::KeyValueStore::Entry>;

TEST(ProfileTextTest, EveryIntegerAndTextComesBackAsItWas) {
  // The result is compared as a vector, so order counts as well as content; the names stand in
  // ascending byte order, capitals before small letters.
  const Entries entries{{"", std::string("empty key")},
                        {"Profile_current_level", 12},
                        {"highest", INT_MAX},
                        {"lowest", INT_MIN},
                        {"quotes and lines", std::string("a \"b\"\n\\c\td")},
                        {"unicode", std::string("Lévèl 🍬")},
                        {"zero text", std::string()}};
  engine::Result<ProfileRead> read = ParseProfileText(ProfileText(entries), "slot");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->entries, entries);
  EXPECT_EQ(read->ignored, 0);
}

TEST(ProfileTextTest, AnEmptyProfileReadsAsEmpty) {
  engine::Result<ProfileRead> read = ParseProfileText(ProfileText({}), "slot");
  ASSERT_TRUE(read) << read.error();
  EXPECT_TRUE(read->entries.empty());
}

TEST(ProfileTextTest, ValuesTheStoreCannotHoldAreCountedAndLeftOut) {
  // "big" and "small" lie one past either end of a 32-bit int, and "half", "yes", "none" and
  // "list" are neither whole numbers nor texts: six of the eight keys, which leaves "kept" and
  // "text".
  engine::Result<ProfileRead> read = ParseProfileText(
      R"({"chipfall-profile": 1, "keys": {"big": 2147483648, "small": -2147483649, "half": 1.5,
          "yes": true, "none": null, "list": [1], "kept": 7, "text": "t"}})",
      "slot");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->entries, (Entries{{"kept", 7}, {"text", std::string("t")}}));
  EXPECT_EQ(read->ignored, 6);
}

TEST(ProfileTextTest, TextsThatAreNoProfileAreRefusedNamingTheSlotAndTheFault) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
      {"", "malformed JSON"},
      {R"({"chipfall-profile": 1, "keys": {"a": 1)", "malformed JSON"},
      {"[1, 2]", "not a chipfall profile"},
      {R"({"keys": {}})", "not a chipfall profile"},
      {R"({"chipfall-profile": 2, "keys": {}})", "version 2"},
      {R"({"chipfall-profile": "1", "keys": {}})", "version \"1\""},
      {R"({"chipfall-profile": 1})", "$.keys"},
      {R"({"chipfall-profile": 1, "keys": [["a", 1]]})", "$.keys"},
  };
  for (const Case& c : cases) {
    engine::Result<ProfileRead> read = ParseProfileText(c.text, "localStorage 'p'");
    ASSERT_FALSE(read) << c.text;
    EXPECT_NE(read.error().find("localStorage 'p'"), std::string::npos) << read.error();
    EXPECT_NE(read.error().find(c.fault), std::string::npos) << c.text << " → " << read.error();
  }
}

}  // namespace
}  // namespace platform
