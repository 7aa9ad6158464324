#pragma once
// Opening an external link (the store page behind the rate prompt). Only web and app-store
// links leave the game; anything else is refused here, so no other caller needs to check.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Application {
 public:
  // Passes the link to the handler when its scheme is http, https, market or itms-apps and
  // it has something after "scheme://"; otherwise logs one line and passes nothing on.
  // Returns whether the link was passed on.
  static bool OpenURL(std::string_view url);
  static bool IsAllowedUrl(std::string_view url);

  using UrlHandler = std::function<void(const std::string& url)>;
  // The platform's way of opening a link; with none set, allowed links go nowhere.
  static void SetUrlHandler(UrlHandler handler);
};

}  // namespace engine
