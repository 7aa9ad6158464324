#include "sim_json.h"

#include "engine/json.h"

namespace sim {
namespace {

using Out = nlohmann::ordered_json;

// An absent value becomes null and its key stays, so an id of 0 and no id at all remain distinct.
template <class T>
Out OrNull(const std::optional<T>& v) {
  return v ? Out(*v) : Out(nullptr);
}

const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::Win: return "win";
    case Outcome::Lose: return "lose";
    case Outcome::Playing: break;
  }
  // Playing leaves the switch by its break and gets its name here.
  return "playing";
}

Out CellOut(const CellState& c) {
  Out o = Out::object();
  o["chip"] = OrNull(c.chip);
  o["id"] = OrNull(c.id);
  o["powerId"] = c.powerId;
  o["block"] = OrNull(c.block);
  o["level"] = OrNull(c.level);
  o["jelly"] = c.jelly;
  o["wood"] = c.wood;
  o["gold"] = c.gold;
  return o;
}

Out Board(const BoardState& b) {
  Out rows = Out::array();
  for (const auto& row : b.rows) {
    Out cells = Out::array();
    for (const auto& cell : row) cells.push_back(cell ? CellOut(*cell) : Out(nullptr));
    rows.push_back(std::move(cells));
  }
  Out o = Out::object();
  o["width"] = b.width;
  o["height"] = b.height;
  o["rows"] = std::move(rows);
  return o;
}

// The entries come sorted and unique, so they go straight onto the ordered object's list;
// its own insert searches the whole list for each key, and a million keys never finished.
Out Store(const std::vector<engine::KeyValueStore::Entry>& entries) {
  Out o = Out::object();
  auto& list = static_cast<Out::object_t::Container&>(o.get_ref<Out::object_t&>());
  list.reserve(entries.size());
  for (const auto& [key, value] : entries) {
    if (const int* i = std::get_if<int>(&value))
      list.emplace_back(key, *i);
    else
      list.emplace_back(key, std::get<std::string>(value));
  }
  return o;
}

}  // namespace

std::string ToJson(const PlayResult& r) {
  Out o = Out::object();
  o["level"] = r.level;
  o["seed"] = r.seed;
  o["colorMask"] = r.colorMask;
  o["outcome"] = OutcomeName(r.outcome);
  o["stars"] = r.stars;
  o["score"] = r.score;
  o["movesLeft"] = OrNull(r.movesLeft);
  o["timeLeft"] = OrNull(r.timeLeft);
  o["movesMade"] = r.movesMade;
  o["swapsRejected"] = r.swapsRejected;
  o["eventCount"] = r.eventCount;
  o["frames"] = r.frames;
  o["seconds"] = r.seconds;
  o["board"] = Board(r.board);
  o["pages"] = r.pages;
  o["sounds"] = r.sounds;
  o["store"] = Store(r.store);
  o["log"] = r.log;
  // Log lines may carry any bytes a broken file held; they are replaced, never thrown on.
  return o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sim
