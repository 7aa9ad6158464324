/*
 * Turns the scene into one flat list of draw items. World renderers and world canvases are
 * gathered together, sorted and drawn through the main camera, and the walk over the interface
 * then appends its graphics after them. RegisterDrawing hooks this into the render phase, where a
 * file-wide flag decides on every run whether the list is rebuilt, and also names the fields of
 * the world drawing components for the component registry.
 */
#include "engine/renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/line.h"
#include "engine/particles.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "engine/sorting_layers.h"
#include "engine/sprite.h"
#include "engine/ui_canvas.h"
#include "engine/ui_graphic.h"
#include "engine/ui_walk.h"

namespace engine {
namespace {
bool g_rendering = true;

// A world canvas takes its place in the world's draw order like a renderer.
struct WorldEntry {
  int layer, order;
  uint64_t created;
  // Exactly one of renderer and canvas is set, and RenderWorld tells the two kinds apart by
  // testing renderer.
  const WorldRenderer* renderer;
  const Canvas* canvas;
};

void DrawGraphic(Graphic& g, const UIVisit& v, std::vector<DrawItem>& out) {
  if (v.hidden) return;
  // The tint is copied before the walk's alpha is multiplied in, so the visit stays unchanged:
  // alpha 0.5 under 0.5 draws at 0.25.
  Color tint = v.tint;
  tint.a *= v.alpha;
  g.Draw(v.layout, tint, out);
}

// Touching edges count as on screen: with a screen 800 wide, a rect starting at x = 800 passes and
// one at 801 does not.
bool OnScreen(const Rect& r, const Rect& screen) {
  return r.x + r.width >= screen.x && r.x <= screen.x + screen.width && r.y + r.height >= screen.y &&
         r.y <= screen.y + screen.height;
}

void RenderWorld(const Camera& camera, std::vector<DrawItem>& out) {
  std::vector<WorldEntry> entries;
  for (const WorldRenderer* r : WorldRenderer::all())
    if (r->isActiveAndEnabled())
      entries.push_back({SortingLayers::IndexOf(r->sortingLayerName), r->sortingOrder, r->creationIndex(), r, nullptr});
  for (const Canvas* c : Canvas::WorldCanvases())
    entries.push_back({SortingLayers::IndexOf(c->sortingLayerName), c->sortOrder, c->creationIndex(), nullptr, c});
  // The sort is not stable, so creation breaks ties; otherwise two entries with equal layer and
  // order could swap places between frames. As {layer, order, created}, {1, 0, 9} comes before {1,
  // 2, 3}.
  std::ranges::sort(entries, {}, [](const WorldEntry& e) { return std::tie(e.layer, e.order, e.created); });
  WorldView view{&camera, camera.pixelsPerUnit(),
                 Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
  for (const WorldEntry& e : entries) {
    if (e.renderer) {
      e.renderer->Draw(view, out);
      continue;
    }
    WalkCanvas(*e.canvas, [&](Graphic& g, const UIVisit& v) {
      if (OnScreen(v.layout.rect, view.screen)) DrawGraphic(g, v, out);
    });
  }
}
}  // namespace

void RenderFrame(DrawList& out) {
  out.items.clear();
  const Camera* camera = Camera::main();
  // Without a main camera the world is left out, the interface is still drawn and the background
  // is a fresh DrawList's default.
  out.clearColor = camera ? camera->backgroundColor : DrawList{}.clearColor;
  if (camera) RenderWorld(*camera, out.items);
  WalkInterface([&](Graphic& g, const UIVisit& v) { DrawGraphic(g, v, out.items); });
}

void SetRenderingEnabled(bool enabled) { g_rendering = enabled; }

void RegisterDrawing() {
  static bool done = false;
  // Adding the hook again would build every frame twice.
  if (done) return;
  done = true;
  Runtime::AddHook(Runtime::Phase::Render, [] {
    if (g_rendering) RenderFrame(DrawList::Current());
  });

  ComponentType::Register<WorldRenderer>("WorldRenderer")
      .Field("sortingLayerName", &WorldRenderer::sortingLayerName)
      .Field("sortingOrder", &WorldRenderer::sortingOrder);
  ComponentType::Register<SpriteRenderer>("SpriteRenderer")
      .Inherit<WorldRenderer>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("size", &SpriteRenderer::size);
  ComponentType::Register<LineRenderer>("LineRenderer")
      .Inherit<WorldRenderer>()
      .Field("points", &LineRenderer::points)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("width", &LineRenderer::width)
      .Field("color", &LineRenderer::color);
  ComponentType::Register<ParticleEmitter>("ParticleEmitter")
      .Inherit<WorldRenderer>()
      .Field("sprite", &ParticleEmitter::sprite)
      .Field("playOnAwake", &ParticleEmitter::playOnAwake)
      .Field("loop", &ParticleEmitter::loop)
      .Field("duration", &ParticleEmitter::duration)
      .Field("rate", &ParticleEmitter::rate)
      .Field("burst", &ParticleEmitter::burst)
      .Field("lifetime", &ParticleEmitter::lifetime)
      .Field("speedMin", &ParticleEmitter::speedMin)
      .Field("speedMax", &ParticleEmitter::speedMax)
      .Field("angle", &ParticleEmitter::angle)
      .Field("spread", &ParticleEmitter::spread)
      .Field("gravity", &ParticleEmitter::gravity)
      .Field("startSize", &ParticleEmitter::startSize)
      .Field("endSize", &ParticleEmitter::endSize)
      .Field("startColor", &ParticleEmitter::startColor)
      .Field("endColor", &ParticleEmitter::endColor)
      .Field("maxParticles", &ParticleEmitter::maxParticles);
}

}  // namespace engine
