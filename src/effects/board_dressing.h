#pragma once
// What a board shows of its own rules, so a player sees why chips move as they do: the
// picture of the level's map page behind it, an arrow on the edge of every cell whose chips
// fall some other way than down, a ring of one colour on each teleport's mouth and its way
// out, and a bar along every border. Made when a board is built, under the board so it goes
// with it; nothing at all while frames are not drawn.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/resources.h"

namespace engine {
class Object;
}

class BoardDressing : public engine::Component {
 public:
  // The pictures behind the boards of the map's pages, bottom to top, for a level whose page
  // is not on the map yet; they repeat past the last.
  std::vector<engine::SpriteRef> pageBackgrounds;
  std::vector<engine::Color> teleportColors;  // a colour per teleport pair, repeating

  // The picture for a level: that of the live map page holding its button, else the
  // authored one for its page number.
  engine::SpriteRef BackgroundOf(int level) const;
  // The markers made for the board now up.
  int markers() const { return markers_; }

  void Awake() override;

 private:
  void Dress();
  void Mark(engine::Object& under, const std::string& sprite, engine::Vec2 at, engine::Vec2 size, float rotation,
            engine::Color color, int order);
  int markers_ = 0;
};
