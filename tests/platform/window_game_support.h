#pragma once
// The built game played through its window as a player would, by scripted input through SDL's
// event queue on an offscreen display: the harness that runs it and reads its pictures.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sqlite_store.h"
#include "game_process.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "welcome/welcome.h"

namespace window_game {

namespace fs = std::filesystem;

struct Picture {
  int w = 0, h = 0;
  std::vector<Uint8> rgb;  // rows from the top
  bool Loaded() const { return w > 0; }
  const Uint8* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
};

inline Picture Load(const fs::path& png) {
  Picture p;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return p;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return p;
  p.w = rgba->w;
  p.h = rgba->h;
  p.rgb.reserve(static_cast<size_t>(p.w) * p.h * 3);
  for (int y = 0; y < p.h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < p.w; ++x) p.rgb.insert(p.rgb.end(), row + 4 * x, row + 4 * x + 3);
  }
  SDL_FreeSurface(rgba);
  return p;
}

inline size_t Colours(const Picture& p) {
  std::set<Uint32> seen;
  for (size_t i = 0; i + 2 < p.rgb.size(); i += 3)
    seen.insert(Uint32(p.rgb[i]) << 16 | Uint32(p.rgb[i + 1]) << 8 | p.rgb[i + 2]);
  return seen.size();
}

// The new-things card's orange ribbon at (x, y); the board there shows only its backdrop.
inline bool CardRibbonAt(const Picture& p, int x, int y) {
  const Uint8* c = p.At(x, y);
  return c[0] > 200 && c[1] > 110 && c[1] < 200 && c[2] < 110;
}

// The share of pixels inside the box (x0, y0)-(x1, y1), from the top, that clearly changed.
inline double Changed(const Picture& a, const Picture& b, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  if (a.w != b.w || a.h != b.h) return 1;
  if (x1 < 0) x1 = a.w;
  if (y1 < 0) y1 = a.h;
  long changed = 0, all = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++all) {
      const Uint8 *p = a.At(x, y), *q = b.At(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 48) ++changed;
    }
  return all ? static_cast<double>(changed) / static_cast<double>(all) : 0;
}

class WindowGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = fs::path(CHIPFALL_BINARY_DIR) / "chipfall";
    if (!fs::exists(game)) GTEST_SKIP() << "chipfall was not built";
  }

  fs::path Shot(const std::string& name) const { return dir / (name + ".png"); }

  // Plays the script in the game on the offscreen display; the exit status, stderr in `err`,
  // what the script printed in `out`.
  int Play(const std::string& script, std::string& err, const fs::path& content = {},
           const std::vector<std::string>& more = {}) {
    std::vector<std::string> argv{game.string(), "--renderer", "software", "--size", "720x1280",
                                  "--data-dir", (dir / "data").string(), "--script",
                                  dir.Write("script.txt", script).string()};
    if (!content.empty()) argv.insert(argv.end(), {"--content", content.string()});
    argv.insert(argv.end(), more.begin(), more.end());
    test_support::ProgramRun run = test_support::RunProgram(argv, platform_test::GameRunOptions());
    err = run.err;
    out = run.out;
    return run.status;
  }

  // The lines the script printed for `what` ("page", an object's name), in order.
  std::vector<std::string> Printed(const std::string& what) const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(what + ": ", 0) == 0) lines.push_back(line.substr(what.size() + 2));
    return lines;
  }

  fs::path game;
  test_support::TempFolder dir;
  std::string out;
};

// A copy of the shipped content with level 1 changed by `edit`; empty when the pack no longer
// reads as a list of levels.
inline fs::path ContentWithFirstLevel(const test_support::TempFolder& dir,
                                      const std::function<void(nlohmann::json&)>& edit) {
  fs::path content = dir / "content";
  fs::remove_all(content);
  fs::copy(fs::path(CHIPFALL_CONTENT_DIR), content, fs::copy_options::recursive);
  fs::path pack = content / "levels" / "levels.json";
  nlohmann::json levels = nlohmann::json::parse(std::ifstream(pack), nullptr, false);
  if (!levels.is_array() || levels.empty()) return {};
  edit(levels[0]);
  std::ofstream(pack, std::ios::trunc) << levels.dump();
  return content;
}

// The shipped pack with level 1 replaced by another of its levels, changed by `edit`.
template <class Edit>
inline fs::path FirstLevelFrom(const fs::path& dir, const std::string& name, int shipped, Edit edit) {
  fs::path content = dir / name;
  fs::copy(fs::path(CHIPFALL_CONTENT_DIR), content, fs::copy_options::recursive);
  fs::path pack = content / "levels" / "levels.json";
  nlohmann::json levels = nlohmann::json::parse(std::ifstream(pack), nullptr, false);
  if (!levels.is_array() || static_cast<int>(levels.size()) < shipped) return {};
  levels[0] = levels[static_cast<size_t>(shipped - 1)];
  edit(levels[0]);
  std::ofstream(pack, std::ios::trunc) << levels.dump();
  return content;
}

// A player who has seen these parts of the welcome already.
inline void Welcomed(const fs::path& data, const std::string& topics) {
  fs::create_directories(data);
  engine::SqliteStore store(data / "profile.db");
  store.SetString(Welcome::kSeenKey, topics);
  store.Save();
}

}  // namespace window_game
