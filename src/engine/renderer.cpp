/*
 * Turns the scene into one flat list of draw items, in painting order. The render hook steps the
 * shake and calls RenderFrame, which empties the list and fills it in passes: backdrop canvases,
 * the world, then the other screen canvases. Everything appends to the same vector, so an entry's
 * own items are those from the size noted before it drew. Graphics of screen and world canvases
 * alike go through DrawGraphic.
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
#include "engine/shake.h"
#include "engine/time.h"
#include "engine/tween_sprites.h"
#include "engine/sorting_layers.h"
#include "engine/sprite.h"
#include "engine/ui_canvas.h"
#include "engine/ui_graphic.h"
#include "engine/ui_walk.h"
#include "engine/world.h"

namespace engine {
namespace {
PerWorld<bool> g_rendering{true};

// A world canvas takes its place in the world's draw order like a renderer.
struct WorldEntry {
  int layer, order;
  uint64_t created;
  const WorldRenderer* renderer;
  const Canvas* canvas;
};

// Alpha multiplies down: a tint alpha of 0.8 under a canvas alpha of 0.5 draws at 0.4. The visit
// is const, so the change is made on a copy.
void DrawGraphic(Graphic& g, const UIVisit& v, std::vector<DrawItem>& out) {
  if (v.hidden) return;
  Color tint = v.tint;
  tint.a *= v.alpha;
  g.Draw(v.layout, tint, out);
}

// Edges count as inside: with a screen starting at x = 0, a rect at x = -50 of width 50 still
// passes.
bool OnScreen(const Rect& r, const Rect& screen) {
  return r.x + r.width >= screen.x && r.x <= screen.x + screen.width && r.y + r.height >= screen.y &&
         r.y <= screen.y + screen.height;
}

// Moves the items from index `from` to the end, and leaves what earlier entries drew where it was.
// Points and clip must move along with the centre, or the shape would slide out of its own clip. A
// clip of zero width is left untouched.
void Shift(std::vector<DrawItem>& items, size_t from, Vec2 by) {
  for (size_t i = from; i < items.size(); ++i) {
    DrawItem& item = items[i];
    item.center += by;
    for (Vec2& p : item.points) p += by;
    if (item.clip.width > 0) {
      item.clip.x += by.x;
      item.clip.y += by.y;
    }
  }
}

void RenderWorld(const Camera& camera, std::vector<DrawItem>& out) {
  std::vector<WorldEntry> entries;
  for (const WorldRenderer* r : WorldRenderer::all())
    if (r->isActiveAndEnabled())
      entries.push_back({SortingLayers::IndexOf(r->sortingLayerName), r->sortingOrder, r->creationIndex(), r, nullptr});
  for (const Canvas* c : Canvas::WorldCanvases())
    entries.push_back({SortingLayers::IndexOf(c->sortingLayerName), c->sortOrder, c->creationIndex(), nullptr, c});
  // Creation index comes last, so entries equal in layer and order keep a fixed order from frame
  // to frame although this sort isn't stable.
  std::ranges::sort(entries, {}, [](const WorldEntry& e) { return std::tie(e.layer, e.order, e.created); });
  WorldView view{&camera, camera.pixelsPerUnit(),
                 Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
  // Scaled into pixels, the unit of the items: an offset of 0.1 at 100 pixels per unit moves the
  // picture by 10.
  const Vec2 shake = Shake::Offset() * view.pixelsPerUnit;
  const bool shaking = shake.x != 0 || shake.y != 0;
  for (const WorldEntry& e : entries) {
    const size_t first = out.size();
    if (e.renderer) {
      e.renderer->Draw(view, out);
      if (shaking && !e.renderer->steady) Shift(out, first, shake);
      continue;
    }
    WalkCanvas(*e.canvas, [&](Graphic& g, const UIVisit& v) {
      // The test uses the layout's rect, before any shake is added.
      if (OnScreen(v.layout.rect, view.screen)) DrawGraphic(g, v, out);
    });
    if (shaking) Shift(out, first, shake);
  }
}
}  // namespace

void RenderFrame(DrawList& out) {
  out.items.clear();
  const Camera* camera = Camera::main();
  // Without a main camera the world is skipped, but screen canvases still draw, over a default
  // DrawList's clear colour.
  out.clearColor = camera ? camera->backgroundColor : DrawList{}.clearColor;
  // Screen canvases below order 0 are backdrops: they draw behind the world.
  const std::vector<Canvas*> canvases = Canvas::DrawOrder();
  auto draw = [&](Graphic& g, const UIVisit& v) { DrawGraphic(g, v, out.items); };
  auto behind = [](const Canvas* c) { return c->sortOrder < 0; };
  for (const Canvas* c : canvases)
    if (behind(c)) WalkCanvas(*c, draw);
  if (camera) RenderWorld(*camera, out.items);
  for (const Canvas* c : canvases)
    if (!behind(c)) WalkCanvas(*c, draw);
}

void SetRenderingEnabled(bool enabled) { g_rendering() = enabled; }
bool RenderingEnabled() { return g_rendering(); }

void RegisterDrawing() {
  // The guard covers the whole process. A second hook would step the shake twice in a frame.
  static bool done = false;
  if (done) return;
  done = true;
  Runtime::AddHook(Runtime::Phase::Render, [] {
    // Read anew at each render phase, so switching takes effect at the next one. While off, the
    // shake doesn't advance either.
    if (!g_rendering()) return;
    // Stepped before drawing, so the frame shows this step's offset.
    Shake::Step(Time::unscaledDeltaTime());
    RenderFrame(DrawList::Current());
  });

  ComponentType::Register<WorldRenderer>("WorldRenderer")
      .Field("sortingLayerName", &WorldRenderer::sortingLayerName)
      .Field("sortingOrder", &WorldRenderer::sortingOrder)
      .Field("steady", &WorldRenderer::steady);
  ComponentType::Register<SpriteRenderer>("SpriteRenderer")
      .Inherit<WorldRenderer>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("size", &SpriteRenderer::size);
  ComponentType::Register<TweenSprites>("TweenSprites").Inherit<WorldRenderer>();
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
      .Field("maxParticles", &ParticleEmitter::maxParticles)
      .Field("spin", &ParticleEmitter::spin)
      .Field("gameRandom", &ParticleEmitter::gameRandom);
}

}  // namespace engine
