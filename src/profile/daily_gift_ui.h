#pragma once
// The gift popup: nine day tiles (child 1 the day's name, child 2 its seeds, child 3 the
// claimed mark, a LinearAnimator as the pulse of the day on offer) and the claim button.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "profile/daily_gift.h"

class DailyGiftUI : public engine::Component {
 public:
  engine::Ref<engine::Object> content;  // parent of the tiles
  DailyGift dailyGift;
  engine::Ref<engine::Button> claimBtn;
  bool hasClaim = false;

  // Reads whether a gift may be claimed now, restarts a finished ladder, redraws the tiles.
  void Check();
  // The next rung's seeds, once a calendar day; nothing while waiting.
  void Claim();

  void Awake() override;
  void OnEnable() override;

 private:
  void DrawTile(engine::Object& tile, int day, bool pulse);
};
