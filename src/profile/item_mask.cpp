/*
 * Compares the item's current count with a set value and switches the direct children on or off to
 * match, at start, on enabling and at each shared counter refresh.
 */
#include "profile/item_mask.h"

#include "engine/object.h"
#include "profile/item_counter.h"

bool Compare(int count, ComparisonOperator op, int value) {
  switch (op) {
    case ComparisonOperator::Less: return count < value;
    case ComparisonOperator::Greater: return count > value;
    case ComparisonOperator::Equal: return count == value;
    case ComparisonOperator::EqualLess: return count <= value;
    case ComparisonOperator::EqualGreater: return count >= value;
  }
  return false;
}

void ItemMask::Start() {
  Refresh();
  ItemCounter::refresh().Add(*this, [this] { Refresh(); });
}

void ItemMask::OnEnable() { Refresh(); }

void ItemMask::Refresh() { SetVisible(Compare(ItemCounter::Count(itemID), mustBe, value)); }

// Switches the children and not the mask's own object, so hiding them does not disable the mask
// itself.
void ItemMask::SetVisible(bool visible) {
  for (engine::Object* child : transform().children()) child->SetActive(visible);
}
