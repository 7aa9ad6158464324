#pragma once
// The three stars of a level and the score each one needs.
class LevelProfile;

enum class StarType : int { First = 0, Second = 1, Third = 2 };

// firstStarScore, secondStarScore or thirdStarScore of the level.
int StarThreshold(const LevelProfile& level, StarType star);
