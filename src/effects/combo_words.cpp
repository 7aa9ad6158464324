/*
 * Counts waves of matches into a chain and pops words over the board. A match goes to Wave, which
 * raises chain_ and shows a word from the third wave on; a new piece goes straight to Show and
 * only reads chain_, for its size and chime. Update destroys words whose clip has ended, then
 * resets the chain once the board has rested long enough.
 */
#include "effects/combo_words.h"

#include <algorithm>

#include "board/board_events.h"
#include "board/cell.h"
#include "board/field_assistant.h"
#include "board/play_state.h"
#include "effects/effect_colors.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "services/audio_assistant.h"

using engine::Vec2;

namespace {

constexpr float kChainEnds = 0.35f;  // seconds of a still board

// Keeps a word's middle inside the board's columns, so a word at the edge is still whole.
Vec2 OverTheBoard(Vec2 at) {
  float left = at.x, right = at.x;
  for (const auto& entry : Cell::all())
    if (const Cell* c = entry.second.get()) {
      left = std::min(left, c->transform().position().x);
      right = std::max(right, c->transform().position().x);
    }
  // Cell centres from 0 to 4.2 give middle 2.1 and room 0.9, so a word asked for at 0 lands at
  // 1.2. If the centres span 2.4 or less, room is 0 and each word sits in the middle.
  const float middle = (left + right) / 2, room = std::max(0.0f, (right - left) / 2 - 1.2f);
  return {std::clamp(at.x, middle - room, middle + room), at.y + 0.35f};
}

}  // namespace

std::string ComboWords::PieceWord(int powerId) {
  switch (powerId) {
    case 1: return "Bomb!";
    case 2: return "Line blast!";
    case 3: return "Colour bomb!";
    case 4: return "Rainbow!";
    case 5: return "Ladybird!";
    default: return {};
  }
}

// Wave 3 gives 1, wave 5 gives 1.2, and wave 8 or later stays at 1.5. Piece words shown earlier in
// a chain clamp to 1.
float ComboWords::Growth(int chain) { return 1 + 0.1f * static_cast<float>(std::clamp(chain - kFirstWordWave, 0, 5)); }

void ComboWords::Awake() {
  BoardEvents::matched().Add(*this, [this](int, Vec2 at) {
    if (engine::RenderingEnabled()) Wave(at);
  });
  BoardEvents::pieceMade().Add(*this, [this](Vec2 at, int powerId, int colour) {
    if (!engine::RenderingEnabled()) return;
    const std::string text = PieceWord(powerId);
    if (text.empty()) return;
    Show(text, at, effects::Whiter(effects::Glow(colour), 0.25f));
    // The lower bound matters when a piece arrives while chain_ is still 0: it plays Combo1.
    AudioAssistant::Shot("Combo" + std::to_string(std::clamp(chain_, 1, kChimes)));
  });
}

void ComboWords::Wave(Vec2 at) {
  const double now = engine::Time::unscaledTime();
  // lastWave_ moves only when a wave is counted, so the gap runs from the first match of a pass. A
  // negative value means the chain has no wave yet.
  if (lastWave_ >= 0 && now - lastWave_ < waveGap) return;
  lastWave_ = now;
  ++chain_;
  if (chain_ < kFirstWordWave || chainWords.empty()) return;
  // Wave 3 takes the first word; waves past the end of the list repeat the last one.
  const size_t index = std::min(static_cast<size_t>(chain_ - kFirstWordWave), chainWords.size() - 1);
  Show(chainWords[index], at, {1, 0.93f, 0.55f, 1});
  AudioAssistant::Shot("Combo" + std::to_string(std::min(chain_, kChimes)));
}

void ComboWords::Show(const std::string& text, Vec2 at, engine::Color colour) {
  if (!word) return;
  engine::Result<engine::Object*> made = engine::Templates::Instantiate(word.name, Cell::folder().get());
  if (!made) {
    engine::Log::Warning("ComboWords: " + made.error());
    word = {};  // once is enough
    return;
  }
  engine::Object* o = *made;
  o->transform.SetPosition(OverTheBoard(at));
  const float grow = Growth(chain_);
  o->transform.localScale = {grow, grow};
  if (auto* label = o->GetInChildren<engine::Text>(true)) {
    label->text = text;
    label->color = colour;
  }
  if (auto* clip = o->Get<engine::Animation>()) clip->Play();
  shown_.emplace_back(o);
}

void ComboWords::Update() {
  std::erase_if(shown_, [](const engine::Ref<engine::Object>& o) {
    engine::Object* word = o.get();
    if (!word) return true;
    const auto* clip = word->Get<engine::Animation>();
    if (clip && clip->IsPlaying()) return false;
    engine::Scene::Destroy(word);
    return true;
  });
  // This return comes after the clean-up above, so words still get destroyed when no chain is
  // running.
  if (chain_ == 0) return;
  const PlayState* session = PlayState::Current();
  // One frame in which the board is busy sets the timer back to 0, so the rest must be unbroken.
  still_ = session && session->CanIWait() ? still_ + engine::Time::unscaledDeltaTime() : 0;
  if (still_ >= kChainEnds) {
    chain_ = 0;
    still_ = 0;
    lastWave_ = -1;
  }
}
