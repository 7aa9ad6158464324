#pragma once
// A text label filled from live game values: its authored text is a positional format
// ("Level {0}") and each placeholder takes the word named by the matching key. Every label
// shares one table of words; other code may read a word through the table too.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "engine/world.h"

class LiveLabel : public engine::Component {
 public:
  using Word = std::function<std::string()>;

  static inline engine::PerWorld<std::map<std::string, Word, std::less<>>> words;
  static inline engine::PerWorld<bool> initialized{false};

  engine::Ref<engine::Text> label;  // the text on this object, found when created
  std::string text;                 // the format
  float updateDelay = 0;            // seconds of unscaled time between refreshes; 0: none
  float lastTime = 0;
  std::vector<std::string> keys;    // key i fills placeholder i

  // Fills the word table once.
  static void Initialize();
  // The word's text now; empty for a key the table does not have, and for a word whose
  // source (the level, the session, the store entry) is absent.
  static std::string GetWord(std::string_view key);
  // {0}, {1}, ... replaced by args (empty past their end); {{ and }} are literal braces.
  static std::string Format(std::string_view format, const std::vector<std::string>& args);
  // Chests on the board that hold nothing.
  static int GetListChest();

  void UpdateLabel();

  void Awake() override;
  void OnEnable() override { UpdateLabel(); }
  void Update() override;
};
