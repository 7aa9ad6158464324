/*
 * Hands each line to the sink, if set, and then to the innermost live capture or, without one, to
 * stderr.
 */
#include "engine/log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Capture* g_capture = nullptr;
std::function<void(const std::string&)> g_sink;
}  // namespace

void Log::Line(std::string_view text) {
  std::string line(text);
  if (g_sink) g_sink(line);
  if (g_capture) {
    g_capture->lines_.push_back(std::move(line));
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::SetSink(std::function<void(const std::string&)> sink) { g_sink = std::move(sink); }

// Captures form a stack through previous_, so they must be destroyed in reverse order of creation.
Log::Capture::Capture() : previous_(g_capture) { g_capture = this; }
Log::Capture::~Capture() { g_capture = previous_; }

bool Log::Capture::Contains(std::string_view part) const {
  for (const auto& l : lines_)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace engine
