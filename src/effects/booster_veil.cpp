/*
 * Looks each frame for the hint whose object is active and, when that hint changes, switches the
 * veil, fills in caption and icon, and plays the ready sound.
 */
#include "effects/booster_veil.h"

#include "engine/renderer.h"
#include "services/audio_assistant.h"

const BoosterVeil::Hint* BoosterVeil::Armed() const {
  for (const Hint& h : hints)
    if (const engine::Object* o = h.armed.get(); o && o->activeInHierarchy()) return &h;
  return nullptr;
}

void BoosterVeil::Start() {
  if (engine::Object* v = veil.get()) v->SetActive(false);
}

void BoosterVeil::Update() {
  if (!engine::RenderingEnabled()) return;  // nothing to see, and its sound would be heard
  const Hint* now = Armed();
  // Hints are compared by address, so the sound plays once per change, not every frame.
  if (now == shown_) return;
  shown_ = now;
  if (engine::Object* v = veil.get()) v->SetActive(now != nullptr);
  if (!now) return;
  if (engine::Text* t = caption.get()) t->text = now->text;
  if (engine::Image* i = icon.get()) i->sprite = now->icon;
  AudioAssistant::Shot("BoosterReady");
}
