#pragma once
// Binds the button on this object to a page request, so authored pages can link to each
// other without code: it shows `page`, or goes back to the previous page when none is named.
#include <string>

#include "engine/component.h"

class PageButton : public engine::Component {
 public:
  std::string page;
  bool immediate = false;

  void Awake() override;
  void OnClick();
};
