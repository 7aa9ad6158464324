#pragma once
// Diagnostics: one line each, with a level and the place in the code that wrote it. The console
// (stderr) shows info and above unless asked for more; tests capture lines instead of reading
// stderr, and the headless tools collect them through a sink.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Where a line was written. The web toolchain's standard library has no <source_location>, so
// the compilers' own builtins (GCC and clang both have them) fill in the caller's place.
class SourcePlace {
 public:
  static constexpr SourcePlace current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    return SourcePlace(file, line);
  }
  constexpr const char* file_name() const { return file_; }
  constexpr unsigned line() const { return line_; }

 private:
  constexpr SourcePlace(const char* file, unsigned line) : file_(file), line_(line) {}
  const char* file_;
  unsigned line_;
};

class Log {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
    SourcePlace where;
  };

  // What a developer follows while the game runs; hidden from the console by default.
  static void Debug(std::string_view text, SourcePlace where = SourcePlace::current());
  // Worth knowing, nothing wrong: a fallback the platform needs.
  static void Info(std::string_view text, SourcePlace where = SourcePlace::current());
  // Something is off (bad content, stored data, a refused request) and the game goes on around it.
  static void Warning(std::string_view text, SourcePlace where = SourcePlace::current());
  // Something failed: a start refused, a file not saved, a routine that threw.
  static void Error(std::string_view text, SourcePlace where = SourcePlace::current());
  static void Write(LogLevel level, std::string_view text,
                    SourcePlace where = SourcePlace::current());

  // The lowest level the console shows ("warning: TEXT (FILE.cpp:LINE)"); info unless changed.
  static void SetConsoleLevel(LogLevel lowest);

  // While a capture is alive, lines of every level go to it (and not to the console).
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<Entry>& entries() const { return entries_; }
    bool Contains(std::string_view part) const;
    void Clear() {
      lines_.clear();
      entries_.clear();
    }

   private:
    friend class Log;
    std::vector<std::string> lines_;
    std::vector<Entry> entries_;
    Capture* previous_ = nullptr;
  };

  // An extra sink that sees the text of every line, whatever its level (the headless tools
  // collect the log this way).
  static void SetSink(std::function<void(const std::string&)> sink);
};

}  // namespace engine
