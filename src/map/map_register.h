#pragma once
// Registers the level map types (LevelMap, MapLocation, ComingSoonSign, the clouds, LevelButton,
// StarLevelButton, LevelButtonLocker) for templates and scenes. Safe to call more than once.
void RegisterMap();
