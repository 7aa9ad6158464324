/*
 * Checks how SortingLayers loads its list of names from JSON: the shipped file must load without a
 * log line and in drawing order, and a bad file must leave the current list in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/sorting_layers.h"
#include "support/temp_folder.h"

using engine::Log;
using engine::SortingLayers;

namespace {

class SortingLayersFile : public ::testing::Test {
 protected:
  // The layer list is static and outlives a test, so it is emptied here to keep one test's names
  // out of the next.
  void TearDown() override { SortingLayers::Set({}); }
  void Write(const std::string& text) { folder.Write("layers.json", text); }
  test_support::TempFolder folder;
  std::string path = (folder / "layers.json").string();
};

TEST_F(SortingLayersFile, TheShippedLayersHoldEveryNameTheGameDrawsOn) {
  Log::Capture capture;
  ASSERT_TRUE(SortingLayers::LoadFile(std::string(CHIPFALL_CONTENT_DIR) + "/sorting_layers.json"));
  EXPECT_LT(SortingLayers::IndexOf("Default"), SortingLayers::IndexOf("Foreground"));
  EXPECT_LT(SortingLayers::IndexOf("Foreground"), SortingLayers::IndexOf("UI"));
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SortingLayersFile, ABrokenFileKeepsTheLayersWithOneLineNamingIt) {
  SortingLayers::Set({"Default", "Top"});
  // In turn: an entry that is not a string, no sortingLayers key, and JSON cut short.
  for (const char* text : {"{\"sortingLayers\": [\"A\", 3]}", "{\"layers\": []}", "[1"}) {
    Write(text);
    Log::Capture capture;
    EXPECT_FALSE(SortingLayers::LoadFile(path)) << text;
    ASSERT_EQ(capture.lines().size(), 1u) << text;
    EXPECT_NE(capture.lines()[0].find(path), std::string::npos) << capture.lines()[0];
    EXPECT_EQ(SortingLayers::names(), (std::vector<std::string>{"Default", "Top"}));
  }
  EXPECT_TRUE(SortingLayers::LoadFile(path + ".missing"));  // no file: nothing to set
}

}  // namespace
