/*
 * Compares the screen's width and height on enable and at each announced resize.
 */
#include "ui/screen_orientation_mask.h"

#include <vector>

#include "engine/object.h"
#include "services/ui_assistant.h"

using namespace engine;

void ScreenOrientationMask::Awake() {
  UIAssistant::onScreenResize().Add(*this, [this] { UpdateContent(); });
}

void ScreenOrientationMask::UpdateContent() {
  const bool landscape = Screen::width() > Screen::height();
  const bool show = landscape == (screenOrientation == ScreenOrientation::Landscape);
  // Loops over a copy, so switching a child may change the child list.
  for (Object* child : std::vector<Object*>(transform().children())) child->SetActive(show);
}
