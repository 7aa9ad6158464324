#pragma once
// Reading a level pack: a JSON list of level records, level 1 first, keys named as the
// record's fields; a grid is `height` rows, top row first, of `width` entries. The game and
// the chipfall-levels checker share this reader, so a pack the checker passes is exactly
// what the game plays, and a pack it faults is one the game refuses.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/int2.h"
#include "board/level_profile.h"

// One finding about a pack, in record coordinates.
struct LevelPackLine {
  std::string file;
  std::string position;  // "LINE:COLUMN" of malformed JSON, else empty
  int level = 0;         // 0: the pack as a whole
  std::string field;     // empty: the record as a whole
  std::optional<int2> cell;
  std::string what;
  bool warning = false;  // legal but odd: the pack is still good

  // "FILE: level N: FIELD (x, y): what", with "warning: " before what for a warning.
  std::string Text() const;
};

struct LevelPackOptions {
  // The levelEditorIDs of the powerup catalogue; a powerup code outside them warns (the
  // board skips it). The default gives one code to each special piece the board builds:
  // SimpleBomb, CrossBombH, CrossBombV, ColorBomb, RainbowHeart, Ladybird.
  std::vector<int> powerupCodes{1, 2, 3, 4, 5, 6};
};

struct LevelPack {
  std::vector<LevelProfile> levels;  // in pack order, `level` set to the place from 1; none when faulty
  std::vector<LevelPackLine> lines;  // faults and warnings, in pack order; the first 200 and a count
  bool ok() const;                   // no fault; warnings allowed
};

// `file` names the text in the lines. A pack holds at most 1,000 levels and a file at most
// 64 MB: memory stays a few times the text's size whatever it holds.
LevelPack ReadLevelPack(std::string_view text, const std::string& file, const LevelPackOptions& options = {});
LevelPack LoadLevelPack(const std::string& path, const LevelPackOptions& options = {});
