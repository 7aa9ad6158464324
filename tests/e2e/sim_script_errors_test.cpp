// A script or stored-keys file whose keys hold line breaks still gets a one-line error
// (found by fuzzing the readers).
#include <gtest/gtest.h>

#include <string>

#include "sim_script.h"

namespace {

TEST(SimScriptErrors, KeysWithLineBreaksStayOnOneLine) {
  const char* scripts[] = {R"({"actions": [], "acti\ns": []})", R"({"actions": [{"swap": [0, 0, "Left"], "x\ny": 1}]})",
                           R"({"actions": [{"ju\nmp": 1}]})"};
  for (const char* text : scripts) {
    auto script = sim::ParseScript(text, "s.json");
    ASSERT_FALSE(script) << text;
    EXPECT_EQ(script.error().find('\n'), std::string::npos) << script.error();
    EXPECT_NE(script.error().find(R"(\n)"), std::string::npos) << "the key is shown escaped: " << script.error();
  }
  for (const char* text : {R"({"a\nb": 1.5})", R"({"a\nb": 4294967296})"}) {
    auto store = sim::ParseStoreJson(text, "k.json");
    ASSERT_FALSE(store) << text;
    EXPECT_EQ(store.error().find('\n'), std::string::npos) << store.error();
  }
}

}  // namespace
