#pragma once
// The registry of levels by number, and the holder that puts one authored record into it:
// a holder registers its record under its place among its siblings (the first is level 1)
// and then removes its object. The registry owns the records and is never emptied in play.
#include <functional>
#include <map>
#include <string>

#include "board/level_pack.h"
#include "board/level_profile.h"
#include "engine/component.h"
#include "services/ui_assistant.h"
#include "engine/world.h"

class Level : public engine::Component {
 public:
  explicit Level(LevelProfile record = {}) : profile(std::move(record)) {}

  LevelProfile profile;

  static inline engine::PerWorld<std::map<int, LevelProfile>> all;

  // Two links to parts that live elsewhere, filled by their owners when they start:
  // the interface reports whether a panel is animating (level loading waits for that by
  // being ignored; the interface's own UIAssistant::panelAnimating), and the board builder
  // starts the selected level (FieldAssistant's StartLevel). Until the board builder
  // registers, selecting a level only sets main.
  static std::function<bool()>& panelAnimating() { return UIAssistant::panelAnimating(); }
  static inline engine::PerWorld<std::function<void()>> onLevelSelected;

  // Under profile.level; false, logged and left out when that number is taken.
  static bool Register(LevelProfile&& profile);
  // Makes level `key` LevelProfile::main() and starts it; ignored while a panel animates
  // or when no such level is registered.
  static void LoadLevel(int key);

  // The game's pack, content/levels/levels.json under the content root.
  static std::string PackPath();
  // Registers a pack's levels 1..n. A pack with any fault registers nothing; its lines
  // (and any warnings) go to the log either way. Returns whether it was registered.
  static bool LoadPack(const std::string& path, const LevelPackOptions& options = {});

  // Empties the registry and unsets main and both links (tests and tools only).
  static void Reset();

  void Awake() override;
};
