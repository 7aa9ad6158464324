/*
 * Fills a map of level records by number, from holders in a scene or from a pack, and selects one
 * by pointing LevelProfile::main at its map entry. A std::map keeps entries in place as others are
 * added, so that pointer holds until Reset clears the map and unsets it.
 */
#include "board/level.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"

bool Level::Register(LevelProfile&& record) {
  // Copied out first, since try_emplace may move from record; when the number is taken it leaves
  // record untouched.
  int number = record.level;
  auto [it, added] = all().try_emplace(number, std::move(record));
  if (!added) engine::Log::Warning("Level: level " + std::to_string(number) + " is already registered");
  return added;
}

void Level::LoadLevel(int key) {
  if (panelAnimating() && panelAnimating()()) return;
  auto it = all().find(key);
  if (it == all().end()) return;
  LevelProfile::main() = &it->second;
  if (onLevelSelected()) onLevelSelected()();
}

std::string Level::PackPath() { return engine::Resources::root() + "/levels/levels.json"; }

bool Level::LoadPack(const std::string& path, const LevelPackOptions& options) {
  LevelPack pack = LoadLevelPack(path, options);
  for (const LevelPackLine& line : pack.lines)
    engine::Log::Write(line.warning ? engine::LogLevel::Warning : engine::LogLevel::Error, line.Text());
  if (!pack.ok()) return false;
  bool registered = true;
  // Register stands left of && so that each record is tried even after a clash.
  for (LevelProfile& record : pack.levels) registered = Register(std::move(record)) && registered;
  return registered;
}

void Level::Reset() {
  all().clear();
  LevelProfile::main() = nullptr;
  panelAnimating() = nullptr;
  onLevelSelected() = nullptr;
}

void Level::Awake() {
  profile.level = transform().GetSiblingIndex() + 1;
  // A holder whose number is taken stays, so the clash is visible in the scene.
  if (Register(std::move(profile))) engine::Scene::Destroy(object());
}
