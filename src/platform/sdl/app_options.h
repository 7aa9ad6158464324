#pragma once
// The window build's command line, parsed without touching SDL so it can be checked on its own.
#include <optional>
#include <span>
#include <string>

namespace platform {

struct AppOptions {
  int width = 720, height = 1280;
  bool softwareRenderer = false;
  std::string screenshot;  // empty: play in a window
  int frames = 60;         // frames rendered before the screenshot
  std::string script;      // non-empty: play these scripted steps, then exit
  std::string dataDir;     // empty: the store's default folder
  std::string contentDir;  // empty: the built-in content folder
  std::string scene;       // empty: "Start" when the content has it, else "Demo"
  bool verbose = false;    // the console shows the debug lines too
  bool help = false;
};

struct AppOptionsResult {
  std::optional<AppOptions> options;  // empty on error
  std::string error;                  // one line naming the flag
};

AppOptionsResult ParseAppOptions(std::span<const char* const> args);
const char* AppUsage();

}  // namespace platform
