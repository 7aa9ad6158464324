#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/log.h"
#include "engine/sorting_layers.h"

using engine::Log;
using engine::SortingLayers;

class SortingLayersFile : public ::testing::Test {
 protected:
  void TearDown() override {
    SortingLayers::Set({});
    std::filesystem::remove(path);
  }
  void Write(const std::string& text) { std::ofstream(path) << text; }
  std::string path = (std::filesystem::temp_directory_path() / ("layers_" + std::to_string(getpid()) + ".json")).string();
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
