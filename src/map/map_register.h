#pragma once
// Registers the level map types (LevelMap, MapLocation, CommingSoon, the clouds, LevelButton,
// StarLevelButton, LevelButtonLocker) for templates and scenes. Safe to call more than once.
void RegisterMap();
