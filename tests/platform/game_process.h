#pragma once
// The built game started as a process of its own: with the dummy sound driver, the offscreen
// video driver unless a display is given, and the system libraries' known leaks suppressed
// for sanitizer builds.
#include <cstdlib>
#include <optional>
#include <string>

#include "support/run_program.h"

namespace platform_test {

inline test_support::RunOptions GameRunOptions(bool offscreen = true) {
  test_support::RunOptions options;
  std::string lsan = "suppressions=" + std::string(CHIPFALL_TEST_DATA) + "/system_libraries.lsan";
  if (const char* more = std::getenv("LSAN_OPTIONS")) lsan += ":" + std::string(more);
  options.env["LSAN_OPTIONS"] = lsan;
  options.env["SDL_VIDEODRIVER"] = offscreen ? std::optional<std::string>("offscreen") : std::nullopt;
  options.env["SDL_AUDIODRIVER"] = "dummy";
  return options;
}

}  // namespace platform_test
