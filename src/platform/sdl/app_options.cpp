/*
 * Turns the command line into an AppOptions in one pass from left to right, or into a one-line
 * error at the first bad argument. ParseAppOptions matches each flag, takes the argument after it
 * where a value is due, and leaves numbers, sizes and scene names to the small checkers above it.
 * File and folder names are passed on as text; nothing here opens them.
 */
#include "platform/sdl/app_options.h"

#include <charconv>
#include <string_view>

namespace platform {
namespace {

// The whole text has to be the number: from_chars skips no leading spaces, and the end check turns
// down leftovers as in "60x". `out` is written only on success.
bool ParseInt(std::string_view text, int min, int max, int& out) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
  out = v;
  return true;
}

// Scene names become file names under content/scenes.
bool IsSceneName(std::string_view name) {
  // With no dots or slashes let through, a name cannot lead out of that folder.
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

// Splits at the first x, so "720x1280x2" fails on its second half, "1280x2". A bad height leaves w
// already written; the caller then drops the whole options object.
bool ParseSize(std::string_view text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseInt(text.substr(0, x), 16, 16384, w) && ParseInt(text.substr(x + 1), 16, 16384, h);
}

}  // namespace

const char* AppUsage() {
  // The defaults in this text are typed by hand: change them together with those in AppOptions.
  return "usage: chipfall [options]\n"
         "  --scene NAME          first scene (default: Start if the content has it, else Demo)\n"
         "  --content DIR         content folder\n"
         "  --data-dir DIR        folder of the saved profile\n"
         "  --size WxH            window size in pixels (default 720x1280)\n"
         "  --renderer software|auto\n"
         "  --screenshot FILE     render some frames, save the last as PNG and exit\n"
         "  --frames N            frames before the screenshot (default 60)\n"
         "  --script FILE         play scripted input (wait, shot, click, touch, drag, press, swap,\n"
         "                        key escape, size), then exit\n"
         "  --verbose             also print the debug lines\n"
         "  --help\n";
}

AppOptionsResult ParseAppOptions(std::span<const char* const> args) {
  AppOptions o;
  auto fail = [](std::string message) { return AppOptionsResult{std::nullopt, std::move(message)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view flag = args[i];
    // Parsing goes on after this, so a bad option later in the line still gives an error.
    if (flag == "--help" || flag == "-h") {
      o.help = true;
      continue;
    }
    if (flag == "--verbose") {
      o.verbose = true;
      continue;
    }
    // A new flag with a value needs a place both in this list and in the chain below; with only
    // the first, its value would be swallowed without effect.
    bool takesValue = flag == "--screenshot" || flag == "--frames" || flag == "--renderer" ||
                      flag == "--data-dir" || flag == "--content" || flag == "--scene" ||
                      flag == "--size" || flag == "--script";
    if (!takesValue) return fail("chipfall: unknown option '" + std::string(flag) + "' (try --help)");
    if (i + 1 >= args.size()) return fail("chipfall: " + std::string(flag) + " needs a value");
    // Stepping i here keeps the loop from reading the value as a flag. Whatever comes next is
    // taken, even if it starts with dashes.
    std::string_view value = args[++i];
    if (flag == "--screenshot") {
      if (value.empty()) return fail("chipfall: --screenshot needs a file name");
      o.screenshot = value;
    } else if (flag == "--frames") {
      if (!ParseInt(value, 1, 1000000, o.frames))
        return fail("chipfall: --frames expects a positive number, got '" + std::string(value) + "'");
    } else if (flag == "--renderer") {
      if (value != "software" && value != "auto")
        return fail("chipfall: --renderer expects software or auto, got '" + std::string(value) + "'");
      o.softwareRenderer = value == "software";
    } else if (flag == "--script") {
      if (value.empty()) return fail("chipfall: --script needs a file name");
      o.script = value;
    } else if (flag == "--data-dir") {
      // An empty folder is let through, and means the same as leaving the flag out.
      o.dataDir = value;
    } else if (flag == "--content") {
      o.contentDir = value;
    } else if (flag == "--scene") {
      if (!IsSceneName(value))
        return fail("chipfall: --scene expects a name of letters, digits, _ and -, got '" + std::string(value) + "'");
      o.scene = value;
    } else if (flag == "--size") {
      if (!ParseSize(value, o.width, o.height))
        return fail("chipfall: --size expects WxH (16..16384), got '" + std::string(value) + "'");
    }
  }
  return {o, {}};
}

}  // namespace platform
