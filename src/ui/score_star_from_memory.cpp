/*
 * Counts the thresholds that the best score has passed and shows the picture for that count.
 * Refresh runs on each enable and fills whichever of the two renderers Awake found.
 */
#include "ui/score_star_from_memory.h"

#include "board/level.h"
#include "engine/object.h"
#include "profile/profile_assistant.h"

int ScoreStarFromMemory::HowManyStars(int level) {
  auto found = Level::all().find(level);
  if (found == Level::all().end()) return 0;
  const LevelProfile& record = found->second;
  ProfileAssistant* profiles = ProfileAssistant::main();
  // Without a profile the best score counts as 0, which passes no threshold of 0 or more.
  int best = profiles && profiles->localProfile ? profiles->localProfile->GetScore(level) : 0;
  // Strictly above: a best score equal to a threshold does not earn that star on the map.
  return (best > record.firstStarScore ? 1 : 0) + (best > record.secondStarScore ? 1 : 0) +
         (best > record.thirdStarScore ? 1 : 0);
}

void ScoreStarFromMemory::Awake() {
  image = Get<engine::Image>();
  srenderer = Get<engine::SpriteRenderer>();
}

void ScoreStarFromMemory::Refresh() {
  engine::SpriteRef picture;
  switch (HowManyStars()) {
    case 1: picture = oneStar; break;
    case 2: picture = twoStar; break;
    case 3: picture = threeStar; break;
    default: break;
  }
  // With no stars the picture is empty, and the image is switched off instead of drawing a blank.
  if (engine::Image* i = image.get()) {
    i->SetEnabled(static_cast<bool>(picture));
    i->sprite = picture;
  }
  if (engine::SpriteRenderer* s = srenderer.get()) s->sprite = picture;
}
