/*
 * Decorates a newly built board with a background and with sprite markers for gravity, teleports
 * and borders. Awake subscribes to the board-built event; each event runs Dress, which sets the
 * background and then walks the cells, calling Mark for each sprite. The markers hang under a
 * single object parented to the board's folder.
 */
#include "effects/board_dressing.h"

#include "board/board_events.h"
#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/cell_teleport.h"
#include "board/field_assistant.h"
#include "board/game_utils.h"
#include "board/level_profile.h"
#include "engine/object.h"
#include "engine/portable_math.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "map/level_button.h"
#include "map/level_map.h"
#include "map/map_location.h"
#include "services/ui_assistant.h"
#include "ui/field_background.h"

using engine::Vec2;

namespace {

constexpr int kMarkOrder = 12;  // over the chips (10) and those shrinking away (11)

Vec2 Offset(Side s) { return {static_cast<float>(GameUtils::SideOffsetX(s)), static_cast<float>(GameUtils::SideOffsetY(s))}; }

// Degrees that turn a picture pointing down to point towards `s`.
float TurnTowards(Side s) {
  const Vec2 d = Offset(s);
  // An offset of (0, -1) has the angle -90, so adding 90 leaves the picture unturned; (1, 0) gives
  // 90 and (0, 1) gives 180.
  return engine::Atan2(d.y, d.x) * engine::kRad2Deg + 90;
}

}  // namespace

void BoardDressing::Awake() {
  BoardEvents::boardBuilt().Add(*this, [this] {
    // Checked at each event rather than once at Awake, so a change in rendering takes effect with
    // the next board.
    if (engine::RenderingEnabled()) Dress();
  });
}

engine::SpriteRef BoardDressing::BackgroundOf(int level) const {
  for (LevelButton* button : engine::Scene::FindAll<LevelButton>()) {
    if (button->level != level) continue;
    // A button with no page above it, or a page without a picture, does not end the search; the
    // loop goes on to the next button.
    if (engine::Object* parent = button->transform().parent())
      if (MapLocation* page = parent->GetInParent<MapLocation>(); page && page->background) return page->background;
  }
  // Levels below 1 stop here, since a negative page number cast to size_t would become a huge one.
  if (pageBackgrounds.empty() || level < 1) return {};
  // Levels count from 1, hence the minus one. With 3 pictures, pages 0, 1 and 2 take their own and
  // page 3 shows the first again.
  return pageBackgrounds[static_cast<size_t>((level - 1) / LevelMap::kLevelsPerPage) % pageBackgrounds.size()];
}

void BoardDressing::Mark(engine::Object& under, const std::string& sprite, Vec2 at, Vec2 size, float rotation,
                         engine::Color color, int order) {
  engine::Object& o = engine::Scene::Create("Mark");
  o.transform.SetParent(&under, false);
  o.transform.SetPosition(at);
  o.transform.SetRotation(rotation);
  auto& r = o.Add<engine::SpriteRenderer>();
  r.sprite.name = sprite;
  r.size = size;
  r.color = color;
  r.sortingOrder = order;
  ++markers_;
}

void BoardDressing::Dress() {
  // Reset ahead of the early return, so markers() does not keep the previous board's count.
  markers_ = 0;
  if (LevelProfile::main()) {
    FieldBackground::background() = BackgroundOf(LevelProfile::main()->level);
    UIAssistant::onScreenResize().Invoke();
  }
  engine::Object* board = Cell::folder().get();
  if (!board) return;
  engine::Object& marks = engine::Scene::Create("Dressing");
  marks.transform.SetParent(board, false);
  // Offsets and sizes below are fractions of this spacing. At 0.7 an arrow sits 0.252 from the
  // cell's centre and is 0.294 across.
  const float cell = FieldAssistant::main() ? FieldAssistant::main()->cellOffset : 0.7f;
  const engine::Color arrow{1, 1, 1, 0.85f}, bar{1, 0.93f, 0.7f, 1};
  int pairs = 0;
  for (const auto& entry : Cell::all()) {
    const Cell* c = entry.second.get();
    if (!c) continue;
    const Vec2 at = c->transform().position();
    if (const CellGravity* g = c->cellGravity.get(); g && g->gravityDirection != Side::Bottom && g->gravityDirection != Side::Null)
      Mark(marks, "GravityArrow", at + Offset(g->gravityDirection) * (cell * 0.36f), {cell * 0.42f, cell * 0.42f},
           TurnTowards(g->gravityDirection), arrow, kMarkOrder);
    if (const CellTeleport* t = c->cellTeleport.get()) {
      if (const Cell* to = t->target.get()) {
        // Both ends of a pair share a colour, and a teleport without a target uses none up. With 3
        // colours the fourth pair gets the first again.
        const engine::Color colour = teleportColors.empty()
                                         ? engine::Color::White()
                                         : teleportColors[static_cast<size_t>(pairs++) % teleportColors.size()];
        // The mouth at the side chips leave through, the way out at the side they come in by.
        const Side down = c->cellGravity ? c->cellGravity->gravityDirection : Side::Bottom;
        const Side in = to->cellGravity ? GameUtils::MirrorSide(to->cellGravity->gravityDirection) : Side::Top;
        Mark(marks, "TeleportIn", at + Offset(down) * (cell * 0.45f), {cell * 0.9f, cell * 0.3f}, TurnTowards(down), colour,
             kMarkOrder);
        Mark(marks, "TeleportOut", to->transform().position() + Offset(in) * (cell * 0.45f), {cell * 0.9f, cell * 0.3f},
             TurnTowards(in), colour, kMarkOrder);
      }
    }
    // Each border once: on the right and top sides of the cell that has it.
    for (Side s : {Side::Right, Side::Top}) {
      if (!c->borderMask[static_cast<size_t>(s)]) continue;
      const Cell* beyond = Cell::GetCell(c->x + GameUtils::SideOffsetX(s), c->y + GameUtils::SideOffsetY(s));
      // With no cell beyond, its centre is taken to be one spacing away, so the midpoint still
      // falls on the edge: 0.35 out at a spacing of 0.7.
      const Vec2 far = beyond ? beyond->transform().position() : at + Offset(s) * cell;
      const bool across = s == Side::Right;
      Mark(marks, "BorderBar", (at + far) / 2, {cell * 1.0f, cell * 0.16f}, across ? 90.0f : 0.0f, bar, kMarkOrder);
    }
  }
}
