#pragma once
// Direction arithmetic for the board grid, the "held long enough" wait that timed game
// logic uses, and a few small text helpers.
#include <any>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "board/side.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/world.h"

class GameUtils {
 public:
  // Callers visit directions in these orders; the order is part of the game's behaviour.
  static constexpr std::array<Side, 8> allSides{Side::Top,    Side::TopRight,   Side::Right, Side::BottomRight,
                                                Side::Bottom, Side::BottomLeft, Side::Left,  Side::TopLeft};
  static constexpr std::array<Side, 4> straightSides{Side::Top, Side::Bottom, Side::Right, Side::Left};
  static constexpr std::array<Side, 4> slantedSides{Side::TopLeft, Side::TopRight, Side::BottomRight,
                                                    Side::BottomLeft};

  static int SideOffsetX(Side s);
  static int SideOffsetY(Side s);  // Top is +1
  static Side MirrorSide(Side s);
  static Side SideHorizontal(Side s);
  static Side SideVertical(Side s);
  // Eighth turns clockwise; negative steps turn anticlockwise, Null counts as one step
  // before Top.
  static Side RotateSide(Side side, int steps);

  // Ends on the first resumption after `condition` has been true on consecutive frames
  // whose scaled time steps add up to more than `delay`; one false frame restarts the count.
  static engine::Routine WaitFor(std::function<bool()> condition, float delay);

  // Seconds rounded up, as m:ss, or h:mm:ss from an hour on.
  static std::string ToTimerFormat(float t);
  static std::string StringReplaceAt(std::string value, int index, char c);
  // Letters and digits from a clock-seeded generator; not for anything secret.
  static std::string GenerateKey(int length);
  // An empty std::any when the key is absent.
  static std::any GetDataValueForKey(const std::map<std::string, std::any>& data, const std::string& key);
  static engine::Vec2 Vector3to2(engine::Vec3 v) { return {v.x, v.y}; }

  // Shown by the waiting-status label while a connection comes and goes; empty at start.
  static inline engine::PerWorld<std::string> waitingStatus;
};
