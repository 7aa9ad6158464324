#pragma once
// Headless stand-in for the system browser: lists the links the game opened, so tests and
// tools can check them. Installs itself as the link handler while it lives (and leaves none
// behind).
#include <string>
#include <vector>

namespace platform {

class UrlRecorder {
 public:
  UrlRecorder();
  ~UrlRecorder();
  UrlRecorder(const UrlRecorder&) = delete;
  UrlRecorder& operator=(const UrlRecorder&) = delete;

  const std::vector<std::string>& OpenedUrls() const { return opened_; }
  void Clear() { opened_.clear(); }

 private:
  std::vector<std::string> opened_;
};

}  // namespace platform
