/*
 * Walks a canvas's objects depth first and hands each enabled graphic to the visitor with the
 * state gathered on the way down. On each object canvas groups are folded in first, then controls
 * record overrides, then graphics are visited, then children. State is passed by value, so a
 * branch cannot affect its siblings, while the overrides map is shared by the whole walk of one
 * canvas.
 */
#include "engine/ui_walk.h"

#include <unordered_map>

#include "engine/object.h"
#include "engine/ui_group.h"
#include "engine/ui_rect.h"
#include "engine/ui_selectable.h"

namespace engine {
namespace {
struct Override {
  Color tint;
  bool hidden = false;
};

struct Walker {
  const UIVisitor& visit;
  std::unordered_map<const Graphic*, Override> overrides;  // set by controls, read by their graphics

  void Visit(Object& o, UIVisit state, bool root) {
    if (!o.activeInHierarchy()) return;
    if (root) {
      state.layout = o.Get<Canvas>()->RootLayout();
    } else if (const RectTransform* rt = o.Get<RectTransform>()) {
      state.layout = rt->Place(state.layout);
    }
    for (const auto& c : o.components()) {
      if (c->destroying() || !c->enabled()) continue;
      if (auto* g = c->As<CanvasGroup>()) {
        // Nested groups multiply: 0.5 under 0.5 gives 0.25.
        state.alpha *= g->alpha;
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
      }
    }
    // Must come before the graphics pass: an override counts only if it is stored by the time its
    // graphic is visited, on this object or below.
    for (const auto& c : o.components()) {
      if (c->destroying() || !c->enabled()) continue;
      auto* s = c->As<Selectable>();
      if (!s) continue;
      if (Graphic* target = s->target(); target && !(s->interactable && state.interactable))
        overrides[target].tint = s->disabledColor;
      if (auto* t = s->As<Toggle>())
        if (Graphic* g = t->graphic.get()) overrides[g].hidden = !t->isOn();
    }
    for (const auto& c : o.components()) {
      if (c->destroying() || !c->enabled()) continue;
      auto* g = c->As<Graphic>();
      if (!g) continue;
      UIVisit mine = state;
      if (auto it = overrides.find(g); it != overrides.end()) {
        // An entry made only for a toggle's graphic holds the default tint, the same as having no
        // entry.
        mine.tint = it->second.tint;
        mine.hidden = it->second.hidden;
      }
      visit(*g, mine);
    }
    const auto& children = o.transform.children();
    for (size_t i = 0; i < children.size(); ++i) Visit(*children[i], state, false);
  }
};
}  // namespace

void WalkCanvas(const Canvas& canvas, const UIVisitor& visit) {
  Walker walker{visit, {}};
  walker.Visit(canvas.object(), UIVisit{}, true);
}

void WalkInterface(const UIVisitor& visit) {
  for (const Canvas* canvas : Canvas::DrawOrder()) WalkCanvas(*canvas, visit);
}

}  // namespace engine
