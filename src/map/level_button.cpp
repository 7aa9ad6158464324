/*
 * Sets a map button's look from its level and the profile's, and opens the level on a tap.
 * Initialize does the whole refresh and ends in Lock or Unlock, which swap the background and show
 * or hide the details. Nothing here watches the profile, so Initialize has to run again for new
 * progress to show.
 */
#include "map/level_button.h"

#include "board/level.h"
#include "map/map_location.h"
#include "profile/profile_assistant.h"

int LevelButton::CurrentLevel() {
  ProfileAssistant* p = ProfileAssistant::main();
  return p && p->localProfile ? p->localProfile->currentLevel : 1;
}

const engine::MessageTable* LevelButton::Messages() const {
  static const engine::MessageTable table =
      engine::MessageTable::Of<LevelButton>(engine::On("OnClick", &LevelButton::OnClick));
  return &table;
}

void LevelButton::Awake() { anim = Get<engine::Animation>(); }

void LevelButton::Initialize() {
  if (ScoreStarFromMemory* s = stars.get()) {
    s->level = level;
    s->Refresh();
  }
  const std::string number = std::to_string(level);
  for (const engine::Ref<engine::Text>& label : {levelNumber, levelNumberShadow, levelNumberShadow2})
    if (engine::Text* t = label.get()) t->text = number;
  // With the profile at level 5, button 5 is marked and open, button 4 is open but unmarked, and
  // button 6 is locked.
  const bool current = level == CurrentLevel();
  if (engine::Object* marker = targetObj.get()) marker->SetActive(current);
  if (engine::Object* bg = transform().Find("BG")) bg->transform.localScale = {1, 1};
  if (engine::Animation* a = anim.get()) {
    if (current)
      a->Play();
    else
      a->Stop();
  }
  if (IsLocked())
    Lock();
  else
    Unlock();
}

void LevelButton::ShowDetails(bool visible) {
  // The stars go as a whole object, while the labels only have their text component switched off.
  if (ScoreStarFromMemory* s = stars.get()) s->object().SetActive(visible);
  for (const engine::Ref<engine::Text>& label : {levelNumber, levelNumberShadow, levelNumberShadow2})
    if (engine::Text* t = label.get()) t->SetEnabled(visible);
}

void LevelButton::Lock() {
  if (engine::SpriteRenderer* b = background.get()) b->sprite = lockedSprite;
  ShowDetails(false);
}

void LevelButton::Unlock() {
  if (engine::SpriteRenderer* b = background.get()) b->sprite = sprite;
  ShowDetails(true);
}

void LevelButton::OnClick() {
  // The board takes this page's background whether or not the level is open.
  if (engine::Object* parent = transform().parent())
    if (MapLocation* page = parent->GetInParent<MapLocation>()) page->ApplyBackground();
  // Worked out afresh, so the profile at the time of the tap decides, not the look last drawn.
  if (!IsLocked()) Level::LoadLevel(level);
}
