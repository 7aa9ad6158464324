// The level pack reader on arbitrary text: it must never crash, every fault must come out
// as one line, and a pack it accepts must hold only what the board builder can build.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string_view>

#include "board/level_pack.h"

namespace {

// Aborts so that the fuzzer records the input as a crash; unlike assert, it also works in builds
// with NDEBUG.
void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "accepted pack breaks: %s\n", what);
  std::abort();
}

// The codes have gaps: 7 and 8, for example, are refused although 6 and 9 pass.
bool IsChipCode(int code) { return (code >= -1 && code <= 6) || code == 9 || code == 99; }

void CheckAccepted(const LevelProfile& r) {
  Require(r.width >= 1 && r.width <= LevelProfile::maxSize, "width");
  Require(r.height >= 1 && r.height <= LevelProfile::maxSize, "height");
  Require(r.chipCount >= 1 && r.chipCount <= 6, "chipCount");
  Require(static_cast<int>(r.target) >= 0 && static_cast<int>(r.target) <= 8, "target");
  Require(r.limitation == Limitation::Moves || r.limitation == Limitation::Time, "limitation");
  // Reads as "if limited by moves, then at least one move"; a time-limited level may hold any
  // moveCount.
  Require(r.limitation != Limitation::Moves || r.moveCount >= 1, "moveCount");
  Require(r.limitation != Limitation::Time || r.duration >= 1, "duration");
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      Require(IsChipCode(r.GetChip(x, y)), "chip code");
      Require(r.GetBlock(x, y) >= 0 && r.GetBlock(x, y) <= 9, "block code");
      int teleport = r.GetTeleport(x, y);
      Require(teleport >= 0 && teleport <= LevelProfile::cellCount, "teleport number");
      if (teleport > 0 && r.GetCell(x, y)) {  // a missing cell's teleport is never used
        // Teleport numbers start at 1 and count in rows of maxSize, not of the level's width:
        // maxSize + 2 gives tx = 1, ty = 1.
        int tx = (teleport - 1) % LevelProfile::maxSize, ty = (teleport - 1) / LevelProfile::maxSize;
        // The bounds come first, so GetCell is asked only about cells inside the level.
        Require(tx < r.width && ty < r.height && r.GetCell(tx, ty), "teleport target");
      }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  LevelPack pack = ReadLevelPack(text, "fuzz.json");
  // Findings are checked for refused and accepted packs alike.
  for (const LevelPackLine& line : pack.lines) {
    std::string shown = line.Text();
    Require(shown.find('\n') == std::string::npos, "a finding spans lines");
  }
  if (pack.ok()) {
    for (size_t i = 0; i < pack.levels.size(); ++i) {
      // Levels must be numbered 1, 2, 3 and so on in pack order, without gaps or repeats.
      Require(pack.levels[i].level == static_cast<int>(i) + 1, "level numbers");
      CheckAccepted(pack.levels[i]);
    }
  }
  return 0;
}
