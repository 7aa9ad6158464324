/*
 * Finds the selected item's name in names and shows the icon at the same index.
 */
#include "boosters/selected_booster_icon.h"

#include <algorithm>

#include "boosters/booster_button.h"
#include "engine/object.h"

void SelectedBoosterIcon::Refresh() {
  const StoreAssistant::ItemInfo* item = BoosterButton::SelectedItem();
  const std::string name = item ? item->name : std::string();
  if (!image) image = Get<engine::Image>();
  engine::Image* picture = image.get();
  if (!picture) return;
  // Lists of unequal length are cut to the shorter: 5 icons and 4 names leave 4 pairs to search.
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
