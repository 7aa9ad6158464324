/*
 * Polls a score at intervals until it reaches the star's threshold, then swaps in the full picture
 * and stops looking. OnEnable sets the star back to empty, so a popup opened again starts over.
 */
#include "ui/score_star.h"

#include "board/level_profile.h"
#include "board/play_state.h"
#include "engine/object.h"
#include "engine/time.h"
#include "profile/profile_assistant.h"

void ScoreStar::Awake() {
  if (!image) image = Get<engine::Image>();
  if (!anim) anim = Get<engine::Animation>();
}

void ScoreStar::OnEnable() {
  lastUpdate = 0;
  filled = false;
  if (engine::Image* i = image.get()) {
    i->sprite = emptyStar;
    i->SetEnabled(static_cast<bool>(emptyStar));
  }
}

void ScoreStar::Update() {
  if (filled) return;
  float now = static_cast<float>(engine::Time::unscaledTime());
  if (now - lastUpdate < updateInterval) return;
  lastUpdate = now;

  const LevelProfile* level = LevelProfile::main();
  if (!level) return;
  int score = 0;
  if (fromCurrentScore) {
    if (!PlayState::Current()) return;
    score = PlayState::Current()->score;
  } else {
    ProfileAssistant* profiles = ProfileAssistant::main();
    if (!profiles || !profiles->localProfile) return;
    score = profiles->localProfile->GetScore(level->level);
  }
  // Reaching the threshold is enough here: 3000 points fill a star that needs 3000.
  filled = StarThreshold(*level, starType) <= score;
  // Each look that leaves the star empty also switches the player off.
  if (engine::Animation* a = anim.get()) a->SetEnabled(filled);
  if (filled)
    if (engine::Image* i = image.get()) {
      i->sprite = fullStar;
      i->SetEnabled(true);
    }
}
