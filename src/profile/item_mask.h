#pragma once
// Shows its direct children only while the player's count of one item passes a test, so a
// page can swap a count badge for a "buy more" badge at zero without code of its own.
#include <string>

#include "engine/component.h"

enum class ComparisonOperator { Less = 0, Greater = 1, Equal = 2, EqualLess = 3, EqualGreater = 4 };

bool Compare(int count, ComparisonOperator op, int value);

class ItemMask : public engine::Component {
 public:
  std::string itemID;
  ComparisonOperator mustBe = ComparisonOperator::Greater;
  int value = 0;

  void Refresh();
  void SetVisible(bool visible);

  void Start() override;
  void OnEnable() override;
};
