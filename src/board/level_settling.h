#pragma once
// Levels that load and play but never come to rest the way a player needs: a ring of
// gravity (and teleports) that hands chips round for ever, one or two colours whose refills
// keep matching, a board without generators on which no move can ever be made. Each is a
// warning of the pack reader, in record coordinates.
#include <string>
#include <vector>

#include "board/level_pack.h"
#include "board/level_profile.h"

// The warnings about `level` (read from `file`, numbered level.level). A board whose size is
// itself at fault is not looked at.
std::vector<LevelPackLine> UnsettledWarnings(const LevelProfile& level, const std::string& file);
