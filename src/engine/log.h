#pragma once
// Diagnostics are plain lines, no levels. Tests capture them instead of reading stderr.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  static void Line(std::string_view text);

  // While a capture is alive, lines go to it (and not to stderr).
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view part) const;
    void Clear() { lines_.clear(); }

   private:
    friend class Log;
    std::vector<std::string> lines_;
    Capture* previous_ = nullptr;
  };

  // An extra sink that sees every line (the headless tools collect the log this way).
  static void SetSink(std::function<void(const std::string&)> sink);
};

}  // namespace engine
