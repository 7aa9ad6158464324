/*
 * Turns a text of steps into checked ScriptStep values and then plays them against an open window.
 * ParseInputScript rejects unknown verbs, wrong counts and malformed numbers, and RunInputScript
 * relies on that when it reads values by position. To play a step, names, cells and levels are
 * first resolved to window points, then SDL events are pushed for them and the window is stepped
 * so that frames pass between the events. Both functions stop at the first fault and describe it
 * in the error string.
 */
#include "app/input_script.h"

#include <SDL.h>
#include <sys/resource.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <sstream>

#include "board/cell.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/ui_rect.h"
#include "map/level_button.h"
#include "platform/sdl/sdl_window.h"
#include "services/ui_assistant.h"

namespace {

constexpr int kPressFrames = 3;  // a tap is held this long
// A drag lasts twelve frames in all: one for the press, these ten for the movement and one for the
// release.
constexpr int kDragFrames = 10;

// Holds the exact number of values for each verb, and so doubles as the list of known verbs. A new
// verb needs an entry here and a branch in RunInputScript, which passes over a verb it has no
// branch for without an error; if its value is text, it must also be exempted from the number
// check in ParseInputScript.
const std::map<std::string, size_t>& Arity() {
  static const std::map<std::string, size_t> arity{{"wait", 1},  {"shot", 1},  {"click", 2}, {"touch", 2},
                                                   {"drag", 4},  {"press", 1}, {"swap", 4},  {"key", 1},
                                                   {"size", 2}, {"level", 1}, {"page", 1}, {"fps", 1},
                                                   {"live", 1},  {"print", 1}};
  return arity;
}

// The whole text must be one int: "12" and "-3" pass, while "+3", "1.5", an empty text and a
// number too big for an int fail. For "12px" the result is false although out already holds 12, so
// out counts only when true is returned.
bool Number(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

struct Point {
  float x, y;  // window points, y down
};

// Fills the motion or the button part of the event according to the type. The casts drop the
// fraction, so 10.9 becomes 10. SDL copies the event into its queue, which lets it live on the
// stack here.
void PushMouse(Uint32 type, Point p) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(p.x);
    e.motion.y = static_cast<Sint32>(p.y);
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(p.x);
    e.button.y = static_cast<Sint32>(p.y);
  }
  SDL_PushEvent(&e);
}

// SDL gives finger positions as fractions of the window, so x 400 in a window 800 wide is sent as
// 0.5; the size must not be zero. The fixed ids make the down and the up belong to the same
// finger.
void PushFinger(Uint32 type, Point p, const platform::WindowSize& size) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 1;
  e.tfinger.x = p.x / static_cast<float>(size.width);
  e.tfinger.y = p.y / static_cast<float>(size.height);
  e.tfinger.pressure = 1;
  SDL_PushEvent(&e);
}

// Each event gets a frame of its own, so the press is seen before any movement. The count starts
// at 1 because the press already stands at the start, and at i = 10 t is 1, which lands on the
// target: from x 100 to x 200 the motions fall at 110, 120 and so on up to 200.
void Drag(platform::SdlWindow& window, Point from, Point to) {
  PushMouse(SDL_MOUSEBUTTONDOWN, from);
  window.Step(1);
  for (int i = 1; i <= kDragFrames; ++i) {
    float t = static_cast<float>(i) / kDragFrames;
    PushMouse(SDL_MOUSEMOTION, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    window.Step(1);
  }
  PushMouse(SDL_MOUSEBUTTONUP, to);
  window.Step(1);
}

// The game's pixels (y up) as a window point; the offscreen and Xvfb windows have no high-DPI
// scale, so points and pixels agree.
Point FromPixel(engine::Vec2 pixel, const platform::WindowSize& size) {
  // The extra 1 maps rows onto rows: in a window 600 high, pixel row 0 becomes point 599 and row
  // 599 becomes point 0.
  return {pixel.x, static_cast<float>(size.height) - 1 - pixel.y};
}

// Works only for objects with a RectTransform; on failure out keeps its old value.
bool ObjectCentre(const std::string& name, const platform::WindowSize& size, Point& out) {
  engine::Object* object = engine::Scene::Find(name);
  auto* rect = object ? object->Get<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  out = FromPixel(rect->ScreenRect().center(), size);
  return true;
}

// User and system time added up for the whole process since it started, so a caller takes the
// difference of two readings. A timeval of 2 s and 500000 us counts as 2.5.
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The cell's world position goes through the main camera to a pixel and is then flipped to a
// window point. Without a cell or a camera it returns false and leaves out alone.
bool CellCentre(int x, int y, const platform::WindowSize& size, Point& out) {
  Cell* cell = Cell::GetCell(x, y);
  engine::Camera* camera = engine::Camera::main();
  if (!cell || !camera) return false;
  out = FromPixel(camera->WorldToScreenPoint(cell->object().transform.position()), size);
  return true;
}

// The first button with this level decides the result. Its centre must lie inside the window,
// since a tap elsewhere could not reach it; out is written even when that test fails, so use it
// only on true.
bool LevelButtonCentre(int level, const platform::WindowSize& size, Point& out) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  for (LevelButton* button : engine::Scene::FindAll<LevelButton>()) {
    if (button->level != level) continue;
    out = FromPixel(camera->WorldToScreenPoint(button->object().transform.position()), size);
    return out.x >= 0 && out.y >= 0 && out.x < static_cast<float>(size.width) && out.y < static_cast<float>(size.height);
  }
  return false;
}

// What a player reads there now: the current page for "page", otherwise the text of the
// named object (or of the first text under it), "-" when it is not on screen.
std::string Reading(const std::string& name) {
  // This name is taken before any lookup, so an object called "page" cannot be read with print.
  if (name == "page") return UIAssistant::main() ? UIAssistant::main()->GetCurrentPage() : "-";
  engine::Object* object = engine::Scene::Find(name);
  engine::Text* text = object ? object->GetInChildren<engine::Text>() : nullptr;
  return text ? text->text : "-";
}

}  // namespace

// Appends to steps without clearing it, and on a fault the steps read before the bad line stay in
// it.
bool ParseInputScript(const std::string& text, const std::string& fileName, std::vector<ScriptStep>& steps,
                      std::string& error) {
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Counted before blank lines and comments are skipped, so the number in an error matches the
    // line in the file.
    ++number;
    std::istringstream words(line);
    ScriptStep step;
    step.line = number;
    // A blank line yields no verb and is skipped. A '#' starts a comment only at the first word:
    // "wait 5 # pause" has three values and is refused by the count check.
    if (!(words >> step.verb) || step.verb[0] == '#') continue;
    // Values are split at white space, so a name or path containing a space arrives as two values
    // and fails the count check.
    for (std::string w; words >> w;) step.args.push_back(w);
    auto arity = Arity().find(step.verb);
    std::string where = fileName + ":" + std::to_string(number) + ": ";
    if (arity == Arity().end()) {
      error = where + "unknown step '" + step.verb + "'";
      return false;
    }
    if (step.args.size() != arity->second) {
      error = where + step.verb + " takes " + std::to_string(arity->second) + " values";
      return false;
    }
    // The verbs listed here take text. For the others each value must pass Number, which is what
    // lets RunInputScript index n up to the verb's count.
    bool numeric = step.verb != "shot" && step.verb != "press" && step.verb != "key" &&
                   step.verb != "page" && step.verb != "print";
    for (const std::string& a : step.args) {
      int unused = 0;
      if (numeric && !Number(a, unused)) {
        error = where + step.verb + " expects whole numbers, got '" + a + "'";
        return false;
      }
    }
    if (step.verb == "key" && step.args[0] != "escape") {
      error = where + "key knows only escape";
      return false;
    }
    steps.push_back(std::move(step));
  }
  return true;
}

// Expects steps that passed ParseInputScript. Steps before a failing one have already taken
// effect, and those after it are not played.
bool RunInputScript(platform::SdlWindow& window, const std::vector<ScriptStep>& steps, std::string& error) {
  for (const ScriptStep& step : steps) {
    std::vector<int> n;
    // Values that are not numbers are left out, so n is usually empty for the text verbs.
    for (const std::string& a : step.args) {
      int v = 0;
      if (Number(a, v)) n.push_back(v);
    }
    // Read again for every step, because a size step changes the mapping from pixels to points for
    // those after it.
    platform::WindowSize size = window.pixelSize();
    std::string where = "script line " + std::to_string(step.line) + ": ";
    if (step.verb == "wait") {
      window.Step(n[0]);
    } else if (step.verb == "shot") {
      if (!window.Shot(step.args[0])) {
        error = where + "cannot save " + step.args[0];
        return false;
      }
    } else if (step.verb == "click" || step.verb == "press" || step.verb == "level") {
      // For click this is the final point. For press and level it is only a placeholder, as in 7,0
      // for "level 7", which the lookups below replace with the target's centre.
      Point p{static_cast<float>(n.empty() ? 0 : n[0]), static_cast<float>(n.size() < 2 ? 0 : n[1])};
      if (step.verb == "press" && !ObjectCentre(step.args[0], size, p)) {
        error = where + "no active object '" + step.args[0] + "' on screen";
        return false;
      }
      if (step.verb == "level" && !LevelButtonCentre(n[0], size, p)) {
        error = where + "the button of level " + step.args[0] + " is not on screen";
        return false;
      }
      // The pointer moves to the spot before the press. Pushing only queues an event, so the frame
      // after the release lets it be handled before the next step begins.
      PushMouse(SDL_MOUSEMOTION, p);
      PushMouse(SDL_MOUSEBUTTONDOWN, p);
      window.Step(kPressFrames);
      PushMouse(SDL_MOUSEBUTTONUP, p);
      window.Step(1);
    } else if (step.verb == "touch") {
      Point p{static_cast<float>(n[0]), static_cast<float>(n[1])};
      PushFinger(SDL_FINGERDOWN, p, size);
      window.Step(kPressFrames);
      PushFinger(SDL_FINGERUP, p, size);
      window.Step(1);
    } else if (step.verb == "drag") {
      Drag(window, {static_cast<float>(n[0]), static_cast<float>(n[1])},
           {static_cast<float>(n[2]), static_cast<float>(n[3])});
    } else if (step.verb == "swap") {
      // Both cells are resolved before any input is pushed, so a missing second cell does not
      // leave a drag half done.
      Point from{}, to{};
      if (!CellCentre(n[0], n[1], size, from) || !CellCentre(n[2], n[3], size, to)) {
        error = where + "no board cell there";
        return false;
      }
      Drag(window, from, to);
    } else if (step.verb == "key") {
      // One event is reused for both halves of the key stroke, and both are queued before the
      // single frame runs.
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.state = SDL_PRESSED;
      e.key.keysym.sym = SDLK_ESCAPE;
      e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      SDL_PushEvent(&e);
      e.type = SDL_KEYUP;
      e.key.state = SDL_RELEASED;
      SDL_PushEvent(&e);
      window.Step(1);
    } else if (step.verb == "fps") {
      double seconds = window.DrawnSteps(n[0]);
      std::fprintf(stderr, "fps: %d frames drawn in %.3f s, %.1f frames a second\n", n[0], seconds,
                   seconds > 0 ? n[0] / seconds : 0.0);
    } else if (step.verb == "live") {
      // Every thread of the process counts, the mixer's too.
      const long presented = window.presentedFrames();
      const double processor = ProcessorSeconds();
      const Uint64 begin = SDL_GetPerformanceCounter();
      window.Play(n[0]);
      const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - begin) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
      const double used = ProcessorSeconds() - processor;
      std::fprintf(stderr, "live: %d frames in %.3f s, %ld drawn, %.3f s of processor time, %.2f %% of a core\n", n[0],
                   seconds, window.presentedFrames() - presented, used, seconds > 0 ? 100 * used / seconds : 0.0);
    } else if (step.verb == "page") {
      if (!UIAssistant::main()) {
        error = where + "no pages in this scene";
        return false;
      }
      UIAssistant::main()->ShowPage(step.args[0]);
      window.Step(1);
    } else if (step.verb == "print") {
      std::printf("%s: %s\n", step.args[0].c_str(), Reading(step.args[0]).c_str());
      // Flushed so that the line is out before later steps run, even when stdout is a pipe and
      // buffered in blocks.
      std::fflush(stdout);
    } else if (step.verb == "size") {
      window.Resize(n[0], n[1]);
      window.Step(1);
    }
  }
  return true;
}
