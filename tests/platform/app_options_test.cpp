/*
 * Checks the command-line parser by handing it argument lists that carry no program name and
 * reading back a result with optional options and an error text. Accepted lists must fill the
 * options, with defaults for flags not given. Rejected lists must leave them empty and explain why
 * in a single line that names the flag.
 */
#include "platform/sdl/app_options.h"

#include <gtest/gtest.h>

#include <vector>

using platform::ParseAppOptions;

namespace {

platform::AppOptionsResult Parse(std::vector<const char*> args) { return ParseAppOptions(args); }

TEST(AppOptions, DefaultsToAPortraitWindowAndTheDefaultScene) {
  auto r = Parse({});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->width, 720);
  EXPECT_EQ(r.options->height, 1280);
  EXPECT_FALSE(r.options->softwareRenderer);
  EXPECT_TRUE(r.options->scene.empty());
  EXPECT_TRUE(r.options->screenshot.empty());
}

TEST(AppOptions, ReadsEveryFlag) {
  auto r = Parse({"--screenshot", "out.png", "--frames", "10", "--renderer", "software", "--data-dir", "/tmp/d",
                  "--content", "/tmp/c", "--scene", "Demo", "--size", "540x960"});
  ASSERT_TRUE(r.options) << r.error;
  const auto& o = *r.options;
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.frames, 10);
  EXPECT_TRUE(o.softwareRenderer);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.contentDir, "/tmp/c");
  EXPECT_EQ(o.scene, "Demo");
  EXPECT_EQ(o.width, 540);
  EXPECT_EQ(o.height, 960);
  // A repeated flag is accepted and the later value wins, so software followed by auto ends with
  // the software renderer off.
  EXPECT_FALSE(Parse({"--renderer", "software", "--renderer", "auto"}).options->softwareRenderer);
  EXPECT_TRUE(Parse({"--help"}).options->help);
  EXPECT_FALSE(o.verbose);
  EXPECT_TRUE(Parse({"--verbose"}).options->verbose);
}

TEST(AppOptions, RejectsBadInputWithOneLineNamingTheFlag) {
  // The sizes fail in different ways: 720 has no height, 4x4 is well formed but still refused, and
  // 720x-1 has a negative height.
  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  } cases[] = {
      {{"--fullscreen"}, "--fullscreen"},
      {{"--frames"}, "--frames"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--renderer", "vulkan"}, "--renderer"},
      {{"--size", "720"}, "--size"},
      {{"--size", "4x4"}, "--size"},
      {{"--size", "720x-1"}, "--size"},
      {{"--scene", "../../etc/passwd"}, "--scene"},
      {{"--scene", ""}, "--scene"},
      {{"--screenshot", ""}, "--screenshot"},
  };
  for (const Case& c : cases) {
    auto r = Parse(c.args);
    EXPECT_FALSE(r.options) << c.mentions;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
}

}  // namespace
