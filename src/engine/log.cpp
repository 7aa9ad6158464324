/*
 * The level functions all go through Write, which holds one lock while it passes a line on. The
 * sink gets the text first; then the current capture stores the entry, or, with no capture, the
 * console prints it if its level is high enough. Sink and capture are kept per world, the console
 * level once for the process.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>

#include "engine/world.h"

namespace engine {
namespace {
PerWorld<Log::Capture*> g_capture{nullptr};
PerWorld<std::function<void(const std::string&)>> g_sink;
LogLevel g_consoleLevel = LogLevel::Info;

// The file's own name: the build's folders say nothing and differ between machines.
std::string_view FileName(const char* path) {
  std::string_view file(path);
  const size_t slash = file.find_last_of('/');
  // "src/engine/log.cpp" gives "log.cpp"; a path without a slash is returned whole.
  return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

std::string ConsoleLine(const Log::Entry& entry) {
  return std::string(LevelName(entry.level)) + ": " + entry.text + " (" + std::string(FileName(entry.where.file_name())) +
         ":" + std::to_string(entry.where.line()) + ")";
}
}  // namespace

void Log::Debug(std::string_view text, SourcePlace where) { Write(LogLevel::Debug, text, where); }
void Log::Info(std::string_view text, SourcePlace where) { Write(LogLevel::Info, text, where); }
void Log::Warning(std::string_view text, SourcePlace where) { Write(LogLevel::Warning, text, where); }
void Log::Error(std::string_view text, SourcePlace where) { Write(LogLevel::Error, text, where); }

void Log::Write(LogLevel level, std::string_view text, SourcePlace where) {
  // The window game reads its content on a second thread while the display connects.
  static std::mutex writing;
  // Held while the sink runs, and the mutex is not recursive, so a sink must not write to the log
  // itself.
  const std::lock_guard<std::mutex> lock(writing);
  Entry entry{level, std::string(text), where};
  if (g_sink()) g_sink()(entry.text);
  if (g_capture()) {
    // Copies the text before the next line moves the entry away.
    g_capture()->lines_.push_back(entry.text);
    g_capture()->entries_.push_back(std::move(entry));
    return;
  }
  // Relies on LogLevel being declared from least to most severe.
  if (level >= g_consoleLevel) std::fprintf(stderr, "%s\n", ConsoleLine(entry).c_str());
}

void Log::SetConsoleLevel(LogLevel lowest) { g_consoleLevel = lowest; }

void Log::SetSink(std::function<void(const std::string&)> sink) { g_sink() = std::move(sink); }

// Captures nest through previous_, so they must be destroyed in reverse order of creation.
Log::Capture::Capture() : previous_(g_capture()) { g_capture() = this; }
Log::Capture::~Capture() { g_capture() = previous_; }

bool Log::Capture::Contains(std::string_view part) const {
  for (const auto& l : lines_)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace engine
