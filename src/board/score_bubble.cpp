/*
 * Takes a label from the catalogue, writes the score on it, moves it under the board's folder on
 * Start and destroys its object once the clip no longer plays.
 */
#include "board/score_bubble.h"

#include <string>

#include "board/cell.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "services/content_assistant.h"

ScoreBubble* ScoreBubble::Bubbling(int score, const engine::Transform& trans, int id) {
  ScoreBubble* bubble = Bubbling(score, trans);
  if (!bubble) return nullptr;
  bubble->colorID = id;
  // The shorter overload wrote the label before colorID was set, so it is written again to take
  // the tint.
  bubble->ShowScore();
  return bubble;
}

ScoreBubble* ScoreBubble::Bubbling(int score, const engine::Transform& trans) {
  if (!shown() || !ContentAssistant::main()) return nullptr;
  auto* bubble = ContentAssistant::main()->GetItem<ScoreBubble>("ScoreBubble", trans.position());
  if (!bubble) return nullptr;
  bubble->score = score;
  bubble->ShowScore();  // now, not on its first frame: one drawn frame of the template's text is a flash of "0"
  return bubble;
}

void ScoreBubble::ShowScore() {
  if (engine::Text* label = text.get()) {
    label->text = std::to_string(score);
    // Ids 0 to 5 pick a tint; any other, such as the default -1, gives white instead of indexing
    // outside the table.
    label->color = colorID >= 0 && colorID < 6 ? colors[static_cast<size_t>(colorID)] : engine::Color::White();
  }
}

void ScoreBubble::Awake() {
  animationc = Get<engine::Animation>();
  if (!text) text = object().GetInChildren<engine::Text>(true);
}

void ScoreBubble::Start() {
  ShowScore();
  // Under the board, so that it follows the board.
  if (engine::Object* board = Cell::folder().get()) transform().SetParent(board);
  if (engine::Animation* a = animationc.get()) a->Play();
}

void ScoreBubble::Update() {
  engine::Animation* a = animationc.get();
  // Without an animation the bubble goes on its first Update.
  if (!a || !a->IsPlaying()) engine::Scene::Destroy(&object());
}
