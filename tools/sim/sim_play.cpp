#include "sim_play.h"

#include <algorithm>
#include <cmath>

#include "blockers/block.h"
#include "blockers/chest.h"
#include "blockers/jelly.h"
#include "blockers/weed_gold.h"
#include "blockers/wood_block.h"
#include "board/block_interface.h"
#include "board/cell.h"
#include "board/chip.h"
#include "board/field_assistant.h"
#include "board/game_camera.h"
#include "board/game_utils.h"
#include "board/level.h"
#include "board/score_bubble.h"
#include "engine/clock.h"
#include "engine/component_registry.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/ui_selectable.h"
#include "game/gameplay_setup.h"
#include "platform/headless/audio_recorder.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/scripted_input.h"
#include "services/audio_assistant.h"
#include "services/panel.h"
#include "services/ui_assistant.h"
#include "session/animation_assistant.h"
#include "session/board_copy.h"
#include "session/board_invariants.h"
#include "session/session_assistant.h"

namespace sim {
namespace {

using engine::Vec2;
using platform::ScriptPoint;

constexpr int kFps = 60;
constexpr int kDragFrames = 6;
constexpr double kStillWait = 30;   // "run until the board is still" gives up after this
constexpr double kPressWait = 10;   // a button has this long to become pressable
constexpr double kShuffleWait = 10; // auto: an empty move list has this long to refill
constexpr double kIdle = 3;         // a still board this long with no ending: the player's turn
constexpr int kSceneFrames = 600;   // the interface's first page must show within this
// Gravity and generators leave the odd frame, up to a generator's pause (0.15 s), in which
// every chip rests before the next one falls; the board counts as still once it has stayed
// so this long, as the game's own shuffle waits.
constexpr double kSettle = 0.2;

// Saturating: a budget or a wait of any finite length is a count of frames, never an
// overflow (40,000,000 s once wrapped round to a budget of no frame at all).
int64_t FramesOf(double seconds) {
  constexpr double kMost = 1e15;  // about 500,000 years of game time
  const double frames = std::round(seconds * kFps);
  if (!(frames > 0)) return 0;
  return frames >= kMost ? static_cast<int64_t>(kMost) : static_cast<int64_t>(frames);
}

bool HasPage(const std::vector<std::string>& pages, const char* name) {
  return std::ranges::find(pages, name) != pages.end();
}

// One play, from the scene load to the collected result.
class Runner {
 public:
  explicit Runner(const PlayOptions& options)
      : options_(options), clock_(options.now), budget_(FramesOf(options.maxSeconds)) {}

  engine::Result<PlayResult> Go();

 private:
  void Setup();
  void Teardown();
  // One frame; false once the time budget is spent (and no frame ran).
  bool Step();
  bool Spent() const { return frames_ >= budget_ || !error_.empty(); }
  // Frames until pred holds, at most maxFrames (and never past the budget); whether it held.
  template <class Pred>
  bool RunUntil(Pred pred, int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      if (!Step()) return false;
    }
    return pred();
  }
  void Run(int64_t frames) {
    for (int64_t i = 0; i < frames && Step(); ++i) {
    }
  }

  bool StartLevel();
  bool StartSequenceOver() const;
  bool Ended() const { return HasPage(pages_, "YouWin") || HasPage(pages_, "YouLose"); }
  // Whether the session plays with no animation, no piece at work and no chip moving or
  // being destroyed; counted at every frame's end.
  bool AtRest() const;
  // At rest for the settle time, every chip on its cell and no match left to resolve, or
  // the level over.
  bool BoardStill() const;
  bool EndingUnderWay() const;
  bool OfferOpen() const { return SessionAssistant::main() && SessionAssistant::main()->state.wait; }
  // One of the board's own pages is up (the goal's panel of the level's start has gone by
  // then) and nothing moves.
  static bool OnTheBoard() {
    const UIAssistant* ui = UIAssistant::main();
    return Panel::uiAnimation() == 0 && ui && (ui->currentPage == "Field" || ui->currentPage == "TargetPanel");
  }

  // Each false when the play cannot go on (an error is set, or the time is up).
  bool Act(const Action& a);
  void Drag(int x, int y, Side side);
  void Tap(int x, int y);
  bool Press(const std::string& name);
  void Auto(const Action& a);
  static size_t LookAhead(const std::vector<Move>& moves);
  void RunUntilStill() { RunUntil([this] { return BoardStill(); }, FramesOf(kStillWait)); }
  void Finish();
  // Sets the error when the board breaks one of its rules.
  void CheckInvariants();

  // Where the centre of cell (x, y) is, also for a position the board has no cell at.
  std::optional<Vec2> CellCentre(int x, int y) const;
  static engine::Button* PressableButton(const std::string& name);

  PlayResult Collect() const;
  double Left(const SessionAssistant& s) const;
  // The board in play; before one is built, the level's rectangle without cells.
  BoardState Board() const;

  const PlayOptions& options_;
  engine::MemoryStore store_;
  engine::FixedClock clock_;
  engine::Log::Capture capture_;
  std::optional<platform::HeadlessPlatform> hp_;
  std::optional<platform::ScriptedInput> input_;
  std::optional<platform::AudioRecorder> recorder_;
  int pageListener_ = 0;

  int64_t budget_;
  long frames_ = 0;
  long restFrames_ = 0;  // consecutive frames that ended with the board at rest
  int movesMade_ = 0;
  std::optional<double> leftAtGoal_;
  std::vector<std::string> pages_;
  std::vector<std::string> sounds_;
  std::string error_;
};

engine::Result<PlayResult> Runner::Go() {
  auto level = Level::all().find(options_.level);
  if (level == Level::all().end())
    return engine::Error{"level " + std::to_string(options_.level) + " is not in the pack"};
  if (std::string e = CheckCells(options_.actions, level->second); !e.empty()) return engine::Error{e};

  Setup();
  bool going = StartLevel();
  for (const Action& a : options_.actions) {
    if (!going) break;
    going = Act(a);
  }
  if (going) Finish();
  std::optional<PlayResult> result;
  if (error_.empty()) result = Collect();
  Teardown();
  if (!result) return engine::Error{error_};
  return std::move(*result);
}

void Runner::Setup() {
  RegisterGameplay();
  engine::SetRenderingEnabled(options_.drawn);  // no window: nothing is drawn, unless asked
  ScoreBubble::shown() = options_.drawn;  // a bubble is only there to be seen
  if (options_.store)
    store_.Load(*options_.store);
  else
    store_.SetInt("Profile_current_level", options_.level);
  engine::KeyValueStore::SetCurrent(&store_);
  engine::Clock::Set(&clock_);
  engine::Random::Seed(options_.seed);
  engine::Screen::SetSize(options_.screenWidth, options_.screenHeight);
  Panel::uiAnimation() = 0;
  AudioAssistant::mixBuffer().clear();
  hp_.emplace(1.0f / kFps);
  input_.emplace(platform::ScriptDevice::Mouse);
  recorder_.emplace();
  pageListener_ = UIAssistant::onShowPage().Add([this](const std::string& page) { pages_.push_back(page); });
  AudioAssistant::onShot() = [this](std::string_view group) { sounds_.emplace_back(group); };
}

// The caller's world outlives the play (a bot thread plays thousands in one), so the play
// leaves it as it found it.
void Runner::Teardown() {
  engine::Runtime::Shutdown();
  engine::SetRenderingEnabled(true);
  ScoreBubble::shown() = true;
  UIAssistant::onShowPage().Remove(pageListener_);
  AudioAssistant::onShot() = nullptr;
  AudioAssistant::mixBuffer().clear();
  Panel::uiAnimation() = 0;
  LevelProfile::main() = nullptr;
  recorder_.reset();
  input_.reset();
  hp_.reset();
  engine::Clock::Set(nullptr);
  engine::KeyValueStore::SetCurrent(nullptr);
}

bool Runner::Step() {
  if (Spent()) return false;
  // A swap that stands costs its move while the player may swap; the moves burnt into
  // bombs after a win go while input is off.
  const SessionAssistant* s = SessionAssistant::main();
  const bool playerMoves = s && AnimationAssistant::main() && AnimationAssistant::main()->swapsAllowed;
  const int movesBefore = s ? s->state.movesCount : 0;
  hp_->Step();
  clock_.Advance(1.0 / kFps);
  ++frames_;
  restFrames_ = AtRest() ? restFrames_ + 1 : 0;
  if (playerMoves && SessionAssistant::main() == s && s->state.movesCount < movesBefore) movesMade_ += movesBefore - s->state.movesCount;
  if (s && SessionAssistant::main() == s && s->state.reachedTheTarget && !leftAtGoal_) leftAtGoal_ = Left(*s);
  if (options_.checkInvariants) CheckInvariants();
  if (options_.afterFrame) options_.afterFrame();
  return true;
}

void Runner::CheckInvariants() {
  // After a win the pieces set off fly over the board, so "still" means still in play; a
  // chip on its way out has left its cell, so the board is still once none is leaving.
  bool still = !Ended() && BoardStill();
  if (const engine::Object* board = Cell::folder().get(); still && board)
    for (const Chip* chip : board->GetAllInChildren<Chip>(/*includeInactive=*/true))
      still = still && !chip->destroying;
  const std::string broken = CheckBoardInvariants(still);
  if (broken.empty() || !error_.empty()) return;
  error_ = "level " + std::to_string(options_.level) + ", seed " + std::to_string(options_.seed) + ", frame " +
           std::to_string(frames_) + ": broken invariant: " + broken;
}

// The scene "Game", its first page, then the level as a tap on its map button starts it.
bool Runner::StartLevel() {
  if (!engine::Scene::LoadNow("Game")) {
    error_ = "the scene \"Game\" did not load";
    return false;
  }
  std::string first;
  if (UIAssistant* ui = UIAssistant::main())
    for (const UIAssistant::Page& p : ui->pages)
      if (p.defaultPage && first.empty()) first = p.name;
  const bool shown = RunUntil([&] { return UIAssistant::main() && !first.empty() && UIAssistant::main()->currentPage == first; },
                              kSceneFrames);
  if (!shown) {
    if (!Spent()) error_ = "the scene \"Game\" never showed its first page";
    return false;
  }
  // On the frame after the first page the game sends a new player into level 1 by itself;
  // when that is the level to play, a tap would only start it a second time.
  if (frames_ < 2) Step();
  const LevelProfile* wanted = &Level::all().at(options_.level);
  if (LevelProfile::main() != wanted) {
    // A tap on a map button gets through only while no panel animates.
    if (!RunUntil([] { return Panel::uiAnimation() == 0; }, budget_)) return false;
    Level::LoadLevel(options_.level);
  }
  return RunUntil([this] { return StartSequenceOver(); }, budget_);
}

// Playing, the camera in its place, the goal panel shown and hidden again, no panel
// moving: a press now reaches the board's cell under it.
bool Runner::StartSequenceOver() const {
  const SessionAssistant* s = SessionAssistant::main();
  const GameCamera* cam = GameCamera::main();
  const UIAssistant* ui = UIAssistant::main();
  if (!s || !s->state.isPlaying || !cam || !cam->playing || !ui || Panel::uiAnimation() > 0) return false;
  const engine::Vec3 place = cam->PlayingPlace();
  if (cam->transform().position() != Vec2{place.x, place.y}) return false;
  if (!HasPage(pages_, "TargetPanel")) return false;
  for (const engine::Ref<Panel>& ref : ui->panels)
    if (const Panel* panel = ref.get(); panel && panel->object().name == "TargetPanel")
      return !panel->object().activeSelf() && !panel->isPlaying();
  return true;  // a scene without the panel has nothing to wait for
}

bool Runner::AtRest() const {
  const SessionAssistant* s = SessionAssistant::main();
  return s && s->state.animate == 0 && s->state.matching() == 0 && s->state.CanIAnimate();
}

// A match left at one frame's end is resolved in the next, which ends the rest, so the
// search (and the look at where each chip stands) is needed only once the rest has lasted.
bool Runner::BoardStill() const {
  if (Ended()) return true;
  if (restFrames_ < FramesOf(kSettle) || !AtRest()) return false;
  for (const auto& entry : Cell::all()) {
    const Cell* cell = entry.second.get();
    const Chip* chip = cell ? cell->GetChip() : nullptr;
    if (chip && !chip->InPlace()) return false;
  }
  return SessionAssistant::main()->matches.FindSolutions().empty();
}

bool Runner::EndingUnderWay() const {
  const SessionAssistant* s = SessionAssistant::main();
  return s && (s->state.reachedTheTarget || s->state.outOfLimit || s->state.targetRoutineIsOver || s->state.limitationRoutineIsOver);
}

bool Runner::Act(const Action& a) {
  switch (a.kind) {
    case ActionKind::Swap: Drag(a.x, a.y, a.side); break;
    case ActionKind::Tap: Tap(a.x, a.y); break;
    case ActionKind::Wait: Run(FramesOf(a.seconds)); break;
    case ActionKind::Press:
      if (!Press(a.name)) return false;
      break;
    case ActionKind::AutoBest:
    case ActionKind::AutoRandom:
    case ActionKind::AutoGoal: Auto(a); break;
  }
  return !Spent();
}

std::optional<Vec2> Runner::CellCentre(int x, int y) const {
  if (const Cell* cell = Cell::GetCell(x, y)) return cell->transform().position();
  // A missing cell sits where the board's lattice puts it.
  const float step = FieldAssistant::main() ? FieldAssistant::main()->cellOffset : 0;
  for (const auto& entry : Cell::all())
    if (const Cell* cell = entry.second.get())
      return cell->transform().position() + Vec2{static_cast<float>(x - cell->x) * step, static_cast<float>(y - cell->y) * step};
  return std::nullopt;
}

// From the cell's centre one cell's distance towards the side over 6 frames, then the release.
void Runner::Drag(int x, int y, Side side) {
  std::optional<Vec2> from = CellCentre(x, y);
  if (!from || !FieldAssistant::main()) return;
  const float step = FieldAssistant::main()->cellOffset;
  const Vec2 to = *from + Vec2{GameUtils::SideOffsetX(side) * step, GameUtils::SideOffsetY(side) * step};
  input_->Drag(ScriptPoint::World(*from), ScriptPoint::World(to), kDragFrames);
  Run(kDragFrames + 2);
  RunUntilStill();
}

void Runner::Tap(int x, int y) {
  std::optional<Vec2> at = CellCentre(x, y);
  if (!at) return;
  input_->Tap(ScriptPoint::World(*at));
  Run(2);
  RunUntilStill();
}

engine::Button* Runner::PressableButton(const std::string& name) {
  for (engine::Button* b : engine::Scene::FindAll<engine::Button>())
    if (b->object().name == name && b->isActiveAndEnabled() && b->IsInteractable()) return b;
  return nullptr;
}

bool Runner::Press(const std::string& name) {
  if (!RunUntil([&] { return PressableButton(name) != nullptr; }, FramesOf(kPressWait))) {
    if (!Spent()) error_ = "press: no active, interactable button \"" + name + "\" within 10 s";
    return false;
  }
  PressableButton(name)->Press();
  return true;
}

void Runner::Auto(const Action& a) {
  for (int made = 0; made < a.moves; ++made) {
    // A drag lands on the board only once no page lies or moves over it (the offer going,
    // say): under a page it would press that page's buttons.
    auto ready = [this] { return (BoardStill() && OnTheBoard()) || OfferOpen(); };
    if (Ended() || !RunUntil(ready, FramesOf(kStillWait)) || Ended()) return;
    // No drag lands while the game offers more; an automatic player never buys. An offer
    // whose page never lets its button be pressed is left open, and the play ends there.
    if (OfferOpen()) {
      auto decline = [] { return PressableButton("NoThanksButton"); };
      if (!a.decline || !RunUntil([&] { return decline() != nullptr; }, FramesOf(kPressWait))) return;
      decline()->Press();
      --made;
      continue;
    }
    std::vector<Move> moves = SessionAssistant::main()->moves.FindMoves();
    if (moves.empty()) {
      auto refilled = [&] {
        if (Ended() || !BoardStill() || SessionAssistant::main()->state.isShuffle) return false;
        moves = SessionAssistant::main()->moves.FindMoves();
        return !moves.empty();
      };
      if (!RunUntil(refilled, FramesOf(kShuffleWait))) return;
    }
    size_t pick = 0;
    if (a.kind == ActionKind::AutoRandom) {
      pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(moves.size())));
    } else if (a.kind == ActionKind::AutoGoal) {
      pick = LookAhead(moves);
    } else {
      for (size_t i = 1; i < moves.size(); ++i)
        if (moves[i].goalValue > moves[pick].goalValue) pick = i;
    }
    const Move& m = moves[pick];
    Drag(m.fromX, m.fromY, m.toX > m.fromX ? Side::Right : Side::Top);
  }
}

// The move whose whole cascade, played in a copy of the board, rates highest; among equals
// the one whose own matches rate highest, then the first.
size_t Runner::LookAhead(const std::vector<Move>& moves) {
  const BoardCopy copy = BoardCopy::OfLiveBoard();
  size_t pick = 0;
  int best = -1;
  for (size_t i = 0; i < moves.size(); ++i) {
    const int value = copy.Play(moves[i]);
    if (value > best || (value == best && moves[i].goalValue > moves[pick].goalValue)) {
      best = value;
      pick = i;
    }
  }
  return pick;
}

// Until the level has ended, the offer of more moves or time is open, or the board has been
// still for 3 s with no ending under way, or the time is up.
void Runner::Finish() {
  const int64_t idle = FramesOf(kIdle);
  int idleFrames = 0;
  while (!Ended() && !OfferOpen()) {
    idleFrames = BoardStill() && !EndingUnderWay() ? idleFrames + 1 : 0;
    if (idleFrames > idle) return;
    if (!Step()) return;
  }
}

double Runner::Left(const SessionAssistant& s) const {
  if (Level::all().at(options_.level).limitation == Limitation::Time) return s.state.timeLeft;
  return s.state.movesCount;
}

PlayResult Runner::Collect() const {
  PlayResult r;
  r.level = options_.level;
  r.seed = options_.seed;
  if (const SessionAssistant* s = SessionAssistant::main()) {
    r.colorMask = s->state.colorMask;
    r.stars = s->state.stars;
    r.score = s->state.score;
    r.eventCount = s->state.eventCount;
    const LevelProfile* level = &Level::all().at(options_.level);
    if (level->limitation == Limitation::Time)
      r.timeLeft = s->state.timeLeft;
    else
      r.movesLeft = s->state.movesCount;
  }
  for (const std::string& page : pages_) {
    if (page == "YouWin" || page == "YouLose") {
      r.outcome = page == "YouWin" ? Outcome::Win : Outcome::Lose;
      break;
    }
  }
  r.movesMade = movesMade_;
  r.leftAtGoal = leftAtGoal_;
  r.swapsRejected = static_cast<int>(std::ranges::count(sounds_, "SwapFailed"));
  r.frames = frames_;
  r.seconds = static_cast<double>(frames_) / kFps;
  r.board = Board();
  r.pages = pages_;
  r.sounds = sounds_;
  r.store = store_.Entries();
  r.log = capture_.lines();
  return r;
}

BoardState Runner::Board() const {
  BoardState b;
  const Field* f = FieldAssistant::CurrentField();
  const LevelProfile& level = Level::all().at(options_.level);
  b.width = f ? f->width : level.width;
  b.height = f ? f->height : level.height;
  for (int y = b.height - 1; y >= 0; --y) {
    std::vector<std::optional<CellState>>& row = b.rows.emplace_back();
    for (int x = 0; x < b.width; ++x) {
      const Cell* cell = Cell::GetCell(x, y);
      if (!cell) {
        row.emplace_back();
        continue;
      }
      CellState c;
      if (const Chip* chip = cell->GetChip()) {
        c.chip = chip->chipType;
        c.id = chip->id;
        c.powerId = chip->powerId;
      }
      if (const BlockInterface* block = cell->block.get()) {
        const engine::ComponentType* type = engine::ComponentType::Find(typeid(*block));
        c.block = type ? type->name() : "BlockInterface";
        if (const auto* crate = dynamic_cast<const Block*>(block)) c.level = crate->level;
        if (const auto* chest = dynamic_cast<const Chest*>(block)) c.level = chest->level;
      }
      c.jelly = cell->jelly ? 1 : 0;
      if (const WoodBlock* wood = cell->wood.get()) c.wood = wood->level;
      c.gold = static_cast<bool>(cell->weedGold);
      row.push_back(std::move(c));
    }
  }
  return b;
}

}  // namespace

engine::DateTime PlayOptions::DefaultNow() {
  return engine::DateTime::ParseIso8601("2026-01-01T00:00:00Z").value_or(engine::DateTime());
}

engine::Result<std::vector<std::string>> LoadPack(const std::string& path) {
  Level::Reset();
  engine::Log::Capture capture;
  if (!Level::LoadPack(path)) {
    for (const std::string& line : capture.lines())
      if (line.find(": warning: ") == std::string::npos) return engine::Error{line};
    return engine::Error{path + ": the pack was refused"};
  }
  return capture.lines();
}

engine::Result<PlayResult> Play(const PlayOptions& options) { return Runner(options).Go(); }

}  // namespace sim
