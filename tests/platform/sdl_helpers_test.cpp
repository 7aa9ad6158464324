#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/sprite_textures.h"

namespace {

TEST(FitInto, ShrinksKeepingTheShapeAndNeverGrows) {
  struct Case {
    int w, h, areaW, areaH;
    platform::WindowSize expected;
  } cases[] = {
      {720, 1280, 1920, 1032, {580, 1032}},  // a 1080p desktop
      {720, 1280, 2560, 1392, {720, 1280}},  // room to spare
      {720, 1280, 500, 2000, {500, 888}},    // narrow area
      {720, 1280, 0, 0, {720, 1280}},        // no display information
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::FitInto(c.w, c.h, c.areaW, c.areaH), c.expected) << c.areaW << "x" << c.areaH;
}

TEST(SvgRasterSize, StepsUpByAQuarterOctaveWithinLimits) {
  struct Case {
    float pixels;
    int expected;
  } cases[] = {{0, 8}, {8, 8}, {9, 10}, {100, 108}, {107.6f, 108}, {108.5f, 128}, {4000, 4096}, {1e6f, 4096}};
  for (const Case& c : cases) EXPECT_EQ(platform::SvgRasterSize(c.pixels), c.expected) << c.pixels;
}

TEST(LruCache, DropsTheLeastRecentlyUsedBeyondTheBudget) {
  platform::LruCache<std::string, int> cache(3);
  cache.Insert("a", 1, 1);
  cache.Insert("b", 2, 1);
  cache.Insert("c", 3, 1);
  ASSERT_NE(cache.Find("a"), nullptr);  // now b is the oldest
  cache.Insert("d", 4, 1);
  EXPECT_EQ(cache.Find("b"), nullptr);
  EXPECT_EQ(*cache.Find("a"), 1);
  EXPECT_EQ(cache.size(), 3u);
  // One entry above the whole budget stays: it is the one being drawn.
  cache.Insert("huge", 5, 10);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(*cache.Find("huge"), 5);
}

TEST(LruCache, MakesRoomBeforeAnEntryIsMade) {
  platform::LruCache<std::string, int> cache(5);
  cache.Insert("a", 1, 2);
  cache.Insert("b", 2, 2);
  cache.MakeRoom(3);  // only b may stay beside three more
  EXPECT_EQ(cache.Find("a"), nullptr);
  EXPECT_EQ(cache.cost(), 2u);
  cache.MakeRoom(6);  // more than the budget: all go
  EXPECT_EQ(cache.size(), 0u);
}

// What the frame being drawn has used stays however big it is (a backdrop larger than the
// screen): dropping it would load it again in the same frame, and in every frame after.
TEST(LruCache, MakingRoomSparesTheEntriesItIsToldToKeep) {
  platform::LruCache<std::string, int> cache(5);
  cache.Insert("old", 0, 1);
  cache.Insert("backdrop", 1, 4);  // drawn in this frame
  cache.MakeRoom(2, [](int used) { return used == 1; });
  EXPECT_EQ(cache.Find("old"), nullptr);
  ASSERT_NE(cache.Find("backdrop"), nullptr);
  cache.InsertOnly("glow", 1, 2);  // over the budget, and nothing this frame drew goes
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.cost(), 6u);
}

}  // namespace
