/*
 * Turns JSON text into the action list and the store entries a play starts from, and checks the
 * actions' cells against a level. ParseScript walks the "actions" list and hands each element to a
 * fresh ActionReader, which picks a reader by key and fills one Action. Inside the reader, and in
 * CheckCells, an empty string means success and other text is the error. The parsers add the file
 * name, and for actions the position, then return at the first failure, so no partial list gets
 * out. Board limits need a LevelProfile, which parsing does not have, so CheckCells is a separate
 * step on the parsed list.
 */
#include "sim_script.h"

#include <cmath>
#include <limits>

#include "engine/json.h"

namespace sim {
namespace {

using engine::Error;
using engine::Json;

// True only for a whole number that get<int>() can return unchanged. A number written 3.0 is a
// float in JSON and is refused.
bool IsInt(const Json& v) {
  // Unsigned comes first because is_number_integer() is also true for unsigned values:
  // 18446744073709551615 read as int64_t would turn into -1 and pass the range test below.
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  if (v.is_number_integer())
    return v.get<int64_t>() >= std::numeric_limits<int>::min() && v.get<int64_t>() <= std::numeric_limits<int>::max();
  return false;
}

// A key as JSON writes it, so a line break in it cannot split the error line.
std::string Quoted(const std::string& key) {
  // The replace handler swaps invalid UTF-8 for a substitute character; the default handler would
  // throw while the error line is being built.
  return Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Matching is exact, so "left" gives nullopt, as does a value that is not a string.
std::optional<Side> SideNamed(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  const std::string& s = v.get_ref<const std::string&>();
  if (s == "Left") return Side::Left;
  if (s == "Right") return Side::Right;
  if (s == "Top") return Side::Top;
  if (s == "Bottom") return Side::Bottom;
  return std::nullopt;
}

// Reads one action or says what is wrong with it.
class ActionReader {
 public:
  explicit ActionReader(const Json& v) : v_(v) {}

  // Each branch joins two texts that are empty on success, so the sum is empty only when both the
  // keys and the value are right. The first match decides the kind: with both "swap" and "tap"
  // present, "tap" is reported as the unexpected key.
  std::string Read(Action& out) {
    if (!v_.is_object()) return "expected an object, got " + engine::DescribeJson(v_);
    if (v_.contains("swap")) return Only({"swap"}) + Swap(out);
    if (v_.contains("tap")) return Only({"tap"}) + Tap(out);
    if (v_.contains("wait")) return Only({"wait"}) + Wait(out);
    if (v_.contains("press")) return Only({"press"}) + Press(out);
    if (v_.contains("auto")) return Only({"auto", "moves", "decline"}) + Auto(out);
    // Must come before the line below, since an empty object has no first key to name.
    if (v_.empty()) return "an empty action";
    return "unknown action " + Quoted(v_.begin().key());
  }

 private:
  // The first key besides the allowed ones, as an error; empty when there is none.
  std::string Only(std::initializer_list<const char*> allowed) const {
    for (auto it = v_.begin(); it != v_.end(); ++it) {
      bool known = false;
      for (const char* a : allowed) known = known || it.key() == a;
      if (!known) return "unexpected key " + Quoted(it.key());
    }
    return {};
  }

  // The array and size tests run before v[0] and v[1] are touched. Negative numbers pass here;
  // CheckCells refuses them later.
  std::string ReadCell(const Json& v, size_t size, const char* form, Action& out) const {
    if (!v.is_array() || v.size() != size || !IsInt(v[0]) || !IsInt(v[1]))
      return std::string("expected ") + form + ", got " + engine::DescribeJson(v);
    out.x = v[0].get<int>();
    out.y = v[1].get<int>();
    return {};
  }

  std::string Swap(Action& out) const {
    const Json& v = v_["swap"];
    out.kind = ActionKind::Swap;
    constexpr const char* form = "swap: [x, y, \"Left\"|\"Right\"|\"Top\"|\"Bottom\"]";
    if (std::string e = ReadCell(v, 3, form, out); !e.empty()) return e;
    std::optional<Side> side = SideNamed(v[2]);
    if (!side) return std::string("expected ") + form + ", got side " + engine::DescribeJson(v[2]);
    out.side = *side;
    return {};
  }

  std::string Tap(Action& out) const {
    out.kind = ActionKind::Tap;
    return ReadCell(v_["tap"], 2, "tap: [x, y]", out);
  }

  std::string Wait(Action& out) const {
    const Json& v = v_["wait"];
    out.kind = ActionKind::Wait;
    // Zero is a valid wait. The finite test matters because NaN < 0 is false and would slip past
    // the last condition.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
      return "expected wait: seconds (a number, 0 or more), got " + engine::DescribeJson(v);
    out.seconds = v.get<double>();
    return {};
  }

  std::string Press(Action& out) const {
    const Json& v = v_["press"];
    out.kind = ActionKind::Press;
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
      return "expected press: a button's object name, got " + engine::DescribeJson(v);
    out.name = v.get<std::string>();
    return {};
  }

  std::string Auto(Action& out) const {
    const Json& policy = v_["auto"];
    // Comparing a Json value with text is false for any other type, so a number or null ends in
    // the error branch without a type check.
    if (policy == "best")
      out.kind = ActionKind::AutoBest;
    else if (policy == "random")
      out.kind = ActionKind::AutoRandom;
    else if (policy == "goal")
      out.kind = ActionKind::AutoGoal;
    else
      return "expected auto: \"best\", \"random\" or \"goal\", got " + engine::DescribeJson(policy);
    // The const operator[] must not be used with an absent key, hence contains() first. "decline"
    // may be left out and then keeps the Action's default, false.
    if (!v_.contains("moves")) return "auto needs \"moves\": a count";
    const Json& moves = v_["moves"];
    if (!IsInt(moves) || moves.get<int>() < 0)
      return "expected moves: a count (0 or more), got " + engine::DescribeJson(moves);
    out.moves = moves.get<int>();
    if (v_.contains("decline")) {
      const Json& decline = v_["decline"];
      if (!decline.is_boolean()) return "expected decline: true or false, got " + engine::DescribeJson(decline);
      out.decline = decline.get<bool>();
    }
    return {};
  }

  // Held by reference, so the parsed document has to outlive the reader.
  const Json& v_;
};

}  // namespace

engine::Result<std::vector<Action>> ParseScript(const std::string& text, const std::string& file) {
  TRY(const Json& root, engine::ParseJson(text, file));
  if (!root.is_object() || !root.contains("actions"))
    return Error{file + ": expected {\"actions\": [...]}, got " + engine::DescribeJson(root)};
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "actions") return Error{file + ": unexpected key " + Quoted(it.key())};
  const Json& list = root["actions"];
  if (!list.is_array()) return Error{file + ": actions: expected a list, got " + engine::DescribeJson(list)};

  std::vector<Action> actions;
  for (size_t i = 0; i < list.size(); ++i) {
    // A new Action for each element, so fields its kind does not set keep their defaults instead
    // of the previous action's values.
    Action a;
    if (std::string e = ActionReader(list[i]).Read(a); !e.empty())
      return Error{file + ": action " + std::to_string(i + 1) + ": " + e};
    actions.push_back(std::move(a));
  }
  return actions;
}

engine::Result<std::vector<engine::KeyValueStore::Entry>> ParseStoreJson(const std::string& text,
                                                                         const std::string& file) {
  TRY(const Json& root, engine::ParseJson(text, file));
  if (!root.is_object()) return Error{file + ": expected an object of keys, got " + engine::DescribeJson(root)};
  std::vector<engine::KeyValueStore::Entry> entries;
  for (auto it = root.begin(); it != root.end(); ++it) {
    const Json& v = it.value();
    if (IsInt(v))
      entries.emplace_back(it.key(), v.get<int>());
    else if (v.is_string())
      entries.emplace_back(it.key(), v.get<std::string>());
    else if (v.is_number_integer())
      return Error{file + ": " + Quoted(it.key()) + ": " + engine::DescribeJson(v) + " does not fit a 32-bit integer"};
    else
      return Error{file + ": " + Quoted(it.key()) + ": expected an integer or a text, got " + engine::DescribeJson(v)};
  }
  return entries;
}

std::string CheckCells(const std::vector<Action>& actions, const LevelProfile& level) {
  for (size_t i = 0; i < actions.size(); ++i) {
    const Action& a = actions[i];
    // Other kinds carry no cell; their x and y are just the default 0.
    if (a.kind != ActionKind::Swap && a.kind != ActionKind::Tap) continue;
    // On a 9 x 9 board 0 to 8 pass and 9 fails. Only the named cell is tested, not the neighbour a
    // swap points to, nor whether the rectangle has a hole there.
    if (a.x >= 0 && a.x < level.width && a.y >= 0 && a.y < level.height) continue;
    return "action " + std::to_string(i + 1) + ": cell (" + std::to_string(a.x) + ", " + std::to_string(a.y) +
           ") is outside the " + std::to_string(level.width) + " x " + std::to_string(level.height) + " board of level " +
           std::to_string(level.level);
  }
  return {};
}

}  // namespace sim
