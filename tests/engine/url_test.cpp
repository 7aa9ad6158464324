/*
 * Checks which links Application::OpenURL passes on and which it refuses. A UrlRecorder collects
 * what reaches the platform and a Log::Capture holds the log, so both halves of a decision are
 * asserted: an allowed link arrives unchanged and logs nothing, a refused one arrives nowhere and
 * logs a single short line. Both objects must exist before the call they observe.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/url.h"
#include "platform/headless/url_recorder.h"

using namespace engine;

namespace {

TEST(OpenUrl, PassesOnlyWebAndStoreLinks) {
  struct Case {
    std::string url;
    bool opens;
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.example.game", true},
      {"http://example.com", true},
      {"market://details?id=com.example.game", true},
      {"itms-apps://itunes.apple.com/app/id1", true},
      {"HTTPS://EXAMPLE.COM", true},  // schemes ignore case
      {"", false},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"httpsx://example.com", false},
      {"market:details?id=x", false},
      {"/usr/bin/xterm", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com\n; rm -rf ~", false},
      {std::string("https://ex\0ample.com", 20), false},
  };
  for (const auto& c : cases) {
    platform::UrlRecorder browser;
    Log::Capture log;
    EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    if (c.opens) {
      EXPECT_THAT(browser.OpenedUrls(), ::testing::ElementsAre(c.url));
      EXPECT_TRUE(log.lines().empty());
    } else {
      EXPECT_TRUE(browser.OpenedUrls().empty()) << c.url;
      // Stops the test here if the count is wrong, because lines()[0] is read below.
      ASSERT_EQ(log.lines().size(), 1u) << c.url;
      EXPECT_TRUE(log.Contains("OpenURL refused"));
      EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos) << "the refusal stays on one line";
    }
  }
}

TEST(OpenUrl, RefusalOfALongLinkIsCutShort) {
  platform::UrlRecorder browser;
  Log::Capture log;
  EXPECT_FALSE(Application::OpenURL("data:" + std::string(5000, 'x')));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_LT(log.lines()[0].size(), 300u);
}

TEST(OpenUrl, WithoutAHandlerAnAllowedLinkGoesNowhere) {
  Application::SetUrlHandler(nullptr);
  Log::Capture log;
  // True means the link passed the check, not that something opened it.
  EXPECT_TRUE(Application::OpenURL("https://example.com"));
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
