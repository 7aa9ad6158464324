#include "boosters/selected_booster_icon.h"

#include <algorithm>

#include "engine/object.h"
#include "ui/live_label.h"

void SelectedBoosterIcon::Refresh() {
  const std::string name = LiveLabel::GetWord("BoosterSelectedName");
  if (!image) image = Get<engine::Image>();
  engine::Image* picture = image.get();
  if (!picture) return;
  const size_t n = std::min(icons.size(), names.size());
  for (size_t i = 0; i < n; ++i)
    if (names[i] == name) {
      picture->sprite = icons[i];
      picture->SetEnabled(true);
      return;
    }
  // No booster presented: no picture, rather than some other booster's.
  picture->SetEnabled(false);
}
