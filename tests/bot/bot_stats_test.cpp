// The bot's figures from hand-made play records: the interval, the percentiles and the
// per-level summary; the PNG writer's checksums and stored blocks; one bar per level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot_chart.h"
#include "bot_stats.h"
#include "png_writer.h"

namespace {

using bot::End;
using bot::PlayRecord;

// The bounds are those of the 95% interval, z = 1.959964. For no win in ten plays the upper one is
// z² / (n + z²) = 3.841459 / 13.841459 = 0.277533. No plays at all must give the whole range from
// 0 to 1 instead of a division by zero.
TEST(BotStats, WilsonIntervalOnATableOfCounts) {
  struct Case {
    int wins, plays;
    double low, high;
  };
  const Case cases[] = {
      {0, 10, 0, 0.277533},        {5, 10, 0.236593, 0.763407},   {10, 10, 0.722467, 1},
      {1, 1, 0.206549, 1},         {81, 263, 0.255289, 0.366210}, {0, 1000, 0, 0.003827},
      {999, 1000, 0.994357, 0.999823}, {150, 200, 0.685659, 0.804918}, {0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    const bot::Interval i = bot::WilsonInterval(c.wins, c.plays);
    EXPECT_NEAR(i.low, c.low, 1e-6) << c.wins << "/" << c.plays;
    EXPECT_NEAR(i.high, c.high, 1e-6) << c.wins << "/" << c.plays;
  }
}

TEST(BotStats, NearestRankPercentiles) {
  struct Case {
    std::vector<int> values;
    double p;
    int expected;
  };
  // Out of order on purpose, so the function has to sort for itself.
  const std::vector<int> ten{10, 1, 9, 2, 8, 3, 7, 4, 6, 5};
  // The rank is p percent of the count, rounded up: 90% of four values is 3.6, so the fourth of 1,
  // 5, 5, 9, which is 9. A p of 0 still takes the first value, and an empty list gives 0.
  const Case cases[] = {
      {{}, 50, 0},       {{42}, 10, 42},    {{42}, 90, 42},    {ten, 10, 1},     {ten, 50, 5},
      {ten, 90, 9},      {ten, 100, 10},    {ten, 0, 1},       {{3, 1, 2}, 50, 2}, {{5, 5, 1, 9}, 90, 9},
  };
  for (const Case& c : cases) EXPECT_EQ(bot::Percentile(c.values, c.p), c.expected) << c.p;
}

PlayRecord Record(int level, uint64_t seed, End end, int stars, int score, double left, double seconds) {
  PlayRecord r;
  r.task = {level, seed, bot::Policy::Best};
  r.end = end;
  r.stars = stars;
  r.score = score;
  r.left = left;
  r.seconds = seconds;
  return r;
}

TEST(BotStats, SummaryPerLevel) {
  // Levels and seeds are mixed, so the summary has to group the plays and put the levels in order.
  const std::vector<PlayRecord> records{
      Record(2, 3, End::Lose, 0, 100, 0, 20),  Record(1, 1, End::Win, 3, 900, 4, 30),
      Record(1, 2, End::Win, 1, 300, 2, 40),   Record(1, 3, End::Stuck, 0, 50, 0, 90),
      Record(1, 4, End::Lose, 0, 200, 0, 40),  Record(2, 1, End::Stuck, 0, 0, 0, 100),
  };
  const std::vector<bot::LevelStats> s = bot::Summarise(records);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].level, 1);
  EXPECT_EQ(s[0].plays, 4);
  EXPECT_EQ(s[0].wins, 2);
  EXPECT_DOUBLE_EQ(s[0].passRate, 0.5);
  EXPECT_EQ(s[0].stars, (std::array<int, 4>{2, 1, 0, 1}));  // a stuck play and a loss have none
  // Level 1 scored 50, 200, 300 and 900; the ranks 0.4, 2 and 3.6 round up to 1, 2 and 4.
  EXPECT_EQ(s[0].p10, 50);
  EXPECT_EQ(s[0].p50, 200);
  EXPECT_EQ(s[0].p90, 900);
  ASSERT_TRUE(s[0].leftOnWin.has_value());
  // Averaged over the wins only, (4 + 2) / 2 = 3, whereas the seconds below take in every play:
  // (30 + 40 + 90 + 40) / 4 = 50.
  EXPECT_DOUBLE_EQ(*s[0].leftOnWin, 3);
  EXPECT_DOUBLE_EQ(s[0].seconds, 50);
  // Holds the seeds of the stuck plays, not their number, so that each can be played again.
  EXPECT_EQ(s[0].stuck, std::vector<uint64_t>{3});
  EXPECT_EQ(s[1].wins, 0);
  EXPECT_FALSE(s[1].leftOnWin.has_value());
  EXPECT_EQ(s[1].stuck, std::vector<uint64_t>{1});
}

TEST(BotPng, Checksums) {
  const std::string iend = "IEND", wiki = "Wikipedia";
  EXPECT_EQ(bot::Crc32(reinterpret_cast<const uint8_t*>(iend.data()), iend.size()), 0xAE426082u);
  EXPECT_EQ(bot::Adler32(reinterpret_cast<const uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
}

// Reads four bytes with the highest first, as PNG stores its numbers. The cast keeps a byte of
// 0x80 or more from being extended with sign bits.
uint32_t Get32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
  return v;
}

// A picture of more than one stored block comes back byte for byte, each chunk's CRC holds.
TEST(BotPng, StoredBlocksHoldTheRows) {
  // A row is one filter byte and 200 * 3 colour bytes. The 72120 bytes in all exceed the 65535
  // that one stored block can hold.
  bot::Image image(200, 120, {1, 2, 3});  // 120 rows of 601 bytes: two blocks
  // Only the corner pixel of this square lies inside the picture, so the fill must be cut off at
  // the edges.
  image.Fill(199, 119, 5, 5, {250, 128, 7});
  const std::string png = bot::EncodePng(image);
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));

  std::string idat;
  for (size_t at = 8; at < png.size();) {
    const uint32_t len = Get32(png, at);
    const std::string type = png.substr(at + 4, 4);
    // The CRC covers the type and the data but not the length, so the body starts at the type.
    const std::string body = png.substr(at + 4, 4 + len);
    EXPECT_EQ(Get32(png, at + 8 + len), bot::Crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size())) << type;
    if (type == "IHDR") {
      EXPECT_EQ(Get32(png, at + 8), 200u);
      EXPECT_EQ(Get32(png, at + 12), 120u);
    }
    if (type == "IDAT") idat = png.substr(at + 8, len);
    // Length, type and CRC take four bytes each, 12 besides the data.
    at += 12 + len;
  }
  std::string raw;
  // Steps over the two-byte zlib header to the first block.
  size_t at = 2;
  for (bool last = false; !last;) {
    last = idat[at] & 1;
    // A stored block gives its length with the low byte first, followed by the complement of that
    // length, which is checked below.
    const size_t len = static_cast<uint8_t>(idat[at + 1]) | static_cast<uint8_t>(idat[at + 2]) << 8;
    const size_t nlen = static_cast<uint8_t>(idat[at + 3]) | static_cast<uint8_t>(idat[at + 4]) << 8;
    ASSERT_EQ(len ^ 0xffff, nlen);
    raw += idat.substr(at + 5, len);
    at += 5 + len;
  }
  ASSERT_EQ(raw.size(), 120u * 601u);
  // After the last block come the four bytes of the Adler-32, taken over the rows and not over the
  // block headers.
  EXPECT_EQ(Get32(idat, at), bot::Adler32(reinterpret_cast<const uint8_t*>(raw.data()), raw.size()));
  // The length is given because the filter byte is zero and would otherwise end the string at
  // once.
  EXPECT_EQ(raw.substr(0, 4), std::string("\0\1\2\3", 4));
  EXPECT_EQ(raw.substr(raw.size() - 3), "\xfa\x80\x07");
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(BotChart, OneBarAndOneSpreadPerLevel) {
  // One level and 400 are the ends to watch: however narrow the marks get, none may be dropped or
  // merged.
  for (size_t levels : {1u, 3u, 400u}) {
    std::vector<bot::LevelStats> stats(levels);
    for (size_t i = 0; i < levels; ++i) {
      stats[i].level = static_cast<int>(i + 1);
      stats[i].plays = 10;
      // Runs through 0 to 10 wins, so bars of no height and of full height are both drawn.
      stats[i].wins = static_cast<int>(i % 11);
      stats[i].passRate = stats[i].wins / 10.0;
      stats[i].interval = bot::WilsonInterval(stats[i].wins, 10);
      stats[i].p90 = 1000 + static_cast<int>(i);
    }
    EXPECT_EQ(Count(bot::ToSvg(bot::PassRateChart(stats)), "class=\"bar\""), levels);
    EXPECT_EQ(Count(bot::ToSvg(bot::ScoreChart(stats)), "class=\"spread\""), levels);
    const bot::Chart chart = bot::PassRateChart(stats);
    const bot::Image image = bot::ToImage(chart);
    EXPECT_EQ(image.width, chart.width);
    EXPECT_EQ(image.height, chart.height);
  }
}

}  // namespace
