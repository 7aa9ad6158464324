/*
 * Switches a box between two placements by comparing the screen's width with its height. Apply
 * runs on enable and on screen resize, and saves the upright placement before it first writes to
 * the rect.
 */
#include "ui/orientation_layout.h"

#include "engine/object.h"
#include "engine/screen.h"
#include "engine/ui_rect.h"
#include "services/ui_assistant.h"

void OrientationLayout::Awake() {
  UIAssistant::onScreenResize().Add(*this, [this] { Apply(); });
}

void OrientationLayout::ReadUpright() {
  const auto* rect = Get<engine::RectTransform>();
  // A second read after a landscape Apply would save the wide placement as the upright one.
  if (read_ || !rect) return;
  upright_ = {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition, rect->sizeDelta,
              transform().localScale.x};
  read_ = true;
}

void OrientationLayout::Apply() {
  ReadUpright();
  auto* rect = Get<engine::RectTransform>();
  if (!rect || !read_) return;
  const bool wide = engine::Screen::width() > engine::Screen::height();  // a square screen is portrait
  const Placement& p = wide ? landscape : upright_;
  rect->anchorMin = p.anchorMin;
  rect->anchorMax = p.anchorMax;
  rect->pivot = p.pivot;
  rect->anchoredPosition = p.anchoredPosition;
  rect->sizeDelta = p.sizeDelta;
  transform().localScale = {p.scale, p.scale};
}
