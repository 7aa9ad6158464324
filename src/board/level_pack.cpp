/*
 * Reads a level pack from JSON into LevelProfile records, going on past a faulty value so that one
 * run reports many faults. LoadLevelPack reads the file under a size limit and passes the text to
 * ReadLevelPack, which parses it and runs one RecordReader per list element. A reader finds the
 * fields, then reads the scalars, then the grids. Its lines go through one LineList shared by the
 * records. One fault refuses the pack and no levels are returned; warnings alone do not, and
 * records without faults also get those of UnsettledWarnings.
 */
#include "board/level_pack.h"

#include <algorithm>
#include <array>

#include "board/json_tree.h"
#include "board/level_settling.h"
#include "engine/text_file.h"

namespace {

// Far beyond any real pack (the shipped one is 66 KB); a larger file is refused unread.
constexpr size_t kMaxPackBytes = 64u << 20;
// A level takes some 13 KB in memory however short its record ("{}" is one), so the count is
// bounded as well: fifteen times the shipped pack.
constexpr uint32_t kMaxLevels = 1000;
// Lines listed; one more counts the rest, so a pack of a million bad records reads as a
// screenful, not a million lines (and not a million lines in memory).
constexpr size_t kMaxLines = 200;
// The values of a pack's text, packed rows of plain numbers not counted: a level as the packs
// are written has some 300, and this leaves 4,000 to each of 1,000 levels.
constexpr uint32_t kMaxValues = 4u << 20;

using Kind = JsonTree::Kind;
constexpr int kMax = LevelProfile::maxSize;

// In the record's field order, which is also the order its faults are reported in.
enum Field : uint8_t {
  kLevelID, kLevel, kMapCenterPosition, kWidth, kHeight, kChipCount, kTargetColorCount,
  kTargetSugarDropsCount, kFirstStarScore, kSecondStarScore, kThirdStarScore, kButtonPortion,
  kTarget, kLimitation, kMoveCount, kDuration, kCountOfEachTargetCount,
  kCell, kGravity, kGenerator, kTeleport, kSugarDrop, kChip, kJelly, kWood, kWeedGold, kBlock,
  kPowerup, kWallV, kWallH, kBorderV, kBorderH, kFieldCount
};
// Must match Field entry for entry, as FindFields turns a name's index here into a Field. Some
// names differ from their enumerator, such as slot for kCell.
constexpr std::array<std::string_view, kFieldCount> kFieldNames{
    "levelID", "level", "MapCenterPosition", "width", "height", "chipCount", "targetColorCount",
    "targetSugarDropsCount", "firstStarScore", "secondStarScore", "thirdStarScore", "buttonPortion",
    "target", "limitation", "moveCount", "duration", "countOfEachTargetCount",
    "slot", "gravity", "generator", "teleport", "sugarDrop", "chip", "jelly", "Wood", "WeedGold", "block",
    "powerup", "wallV", "wallH", "borderV", "borderH"};

std::string Count(uint32_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

bool IsChipCode(int code) { return (code >= -1 && code <= 6) || code == 9 || code == 99; }

// The pack's lines as they are found: the first kMaxLines kept, the rest only counted.
struct LineList {
  // Refers to the pack's own line vector, so lines already in it count toward kMaxLines.
  std::vector<LevelPackLine>& kept;
  size_t moreFaults = 0;
  size_t moreWarnings = 0;
  bool faulty = false;
  // Lets ReadLevelPack tell whether one record added a fault, by comparing before and after.
  size_t faults = 0;

  void Add(LevelPackLine line) {
    faulty = faulty || !line.warning;
    if (!line.warning) ++faults;
    if (kept.size() < kMaxLines)
      kept.push_back(std::move(line));
    else
      ++(line.warning ? moreWarnings : moreFaults);
  }
};

std::string Names(std::span<const std::string_view> names) {
  std::string out;
  for (std::string_view n : names) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

// Reads one record and is then used up, as Read moves the result out. It holds references to the
// tree, file name, options and lines, which must outlive it. A value of the wrong type is reported
// and leaves the record's constructed value in place.
class RecordReader {
 public:
  RecordReader(const JsonTree& tree, const JsonTree::Item& record, int level, const std::string& file,
               const LevelPackOptions& options, LineList& lines)
      : t_(tree), record_(record), node_(record.node), level_(level), file_(file), options_(options), lines_(lines) {}

  LevelProfile Read() {
    r_.level = level_;
    // Checked before node_ is used: in a pack such as [1, 2] the records are packed elements whose
    // node is 0, the root.
    if (record_.kind != Kind::Object) {
      Line("", {}, "expected an object, got " + t_.Describe(record_), false);
      return std::move(r_);
    }
    // The order matters: FindFields fills at_ for both readers, and ReadScalars sets sizeKnown_
    // for the grid checks.
    FindFields();
    ReadScalars();
    ReadGrids();
    return std::move(r_);
  }

 private:
  void Line(std::string field, std::optional<int2> cell, std::string what, bool warning) {
    lines_.Add({file_, "", level_, std::move(field), cell, std::move(what), warning});
  }
  void Fault(Field f, std::string what, std::optional<int2> cell = {}) {
    Line(std::string(kFieldNames[f]), cell, std::move(what), false);
  }
  void Warn(Field f, std::string what, int2 cell) { Line(std::string(kFieldNames[f]), cell, std::move(what), true); }

  void FindFields() {
    uint32_t key = JsonTree::FirstChild(node_);
    for (uint32_t i = 0; i < t_[node_].count; ++i) {
      // A key is a string with no children, so its value is the next node; the next key comes
      // after the whole value.
      uint32_t value = key + 1;
      std::string name = t_.String(key);
      auto known = std::ranges::find(kFieldNames, name);
      if (known == kFieldNames.end()) {
        std::string_view raw = t_.Raw(key);  // escaped, so the line stays one line
        Line(std::string(raw.substr(1, raw.size() - 2)), {}, "unknown field", false);
      } else {
        auto f = static_cast<size_t>(known - kFieldNames.begin());
        // The later value replaces the earlier one, but the fault refuses the pack anyway.
        if (at_[f] != 0) Fault(static_cast<Field>(f), "given more than once");
        at_[f] = value;
      }
      key = t_.Next(value);
    }
  }

  // The message for a value that is not a 32-bit integer, or empty when it is one.
  std::string NotInteger(const JsonTree::Item& item) const {
    if (item.kind == Kind::Integer && !item.wide) return {};
    if (item.kind == Kind::Integer) return "expected a 32-bit integer, got " + t_.Describe(item);
    return "expected an integer, got " + t_.Describe(item);
  }
  std::string NotInteger(uint32_t v) const {
    const JsonTree::Node& n = t_[v];
    return NotInteger(JsonTree::Item{n.kind, n.wide, n.integer, v});
  }

  // False for a value given but unreadable; an absent field keeps its constructed value.
  bool Int(Field f, int& out) {
    uint32_t v = at_[f];
    if (v == 0) return true;
    if (std::string what = NotInteger(v); !what.empty()) {
      Fault(f, what);
      return false;
    }
    out = t_[v].integer;
    return true;
  }

  bool InRange(Field f, int value, int low, int high) {
    if (value >= low && value <= high) return true;
    Fault(f, std::to_string(value) + " is outside " + std::to_string(low) + "-" + std::to_string(high));
    return false;
  }

  // Takes a name or its number: "Time" and 1 both give Limitation::Time. names must be in value
  // order, as the index found is cast to the enum. An absent field returns true and keeps the
  // value; a fault returns false and leaves out as it was.
  template <class E>
  bool Named(Field f, E& out, std::span<const std::string_view> names, const char* kind) {
    uint32_t v = at_[f];
    if (v == 0) return true;
    const JsonTree::Node& n = t_[v];
    if (n.kind == Kind::String) {
      auto it = std::ranges::find(names, t_.String(v));
      if (it != names.end()) {
        out = static_cast<E>(it - names.begin());
        return true;
      }
      Fault(f, t_.Describe(v) + " is not " + kind + " (" + Names(names) + ")");
    } else if (n.kind == Kind::Integer && !n.wide && n.integer >= 0 && n.integer < static_cast<int>(names.size())) {
      out = static_cast<E>(n.integer);
      return true;
    } else if (n.kind == Kind::Integer) {
      Fault(f, t_.Describe(v) + " is not " + kind + " (0-" + std::to_string(names.size() - 1) + ")");
    } else {
      Fault(f, std::string("expected ") + kind + " name or number, got " + t_.Describe(v));
    }
    return false;
  }

  void ReadScalars() {
    int ignored = 0;
    Int(kLevelID, r_.levelID);
    Int(kLevel, ignored);  // the place in the pack gives the number
    if (uint32_t v = at_[kMapCenterPosition]) {
      if (t_[v].kind == Kind::String)
        r_.MapCenterPosition = t_.String(v);
      else if (t_[v].kind != Kind::Null)
        Fault(kMapCenterPosition, "expected a text or null, got " + t_.Describe(v));
    }
    // Int stores a value even when it is out of range, so both tests must pass before the size may
    // be used to walk the grids. An absent width is tested with its constructed value.
    bool widthOk = Int(kWidth, r_.width) && InRange(kWidth, r_.width, 1, kMax);
    bool heightOk = Int(kHeight, r_.height) && InRange(kHeight, r_.height, 1, kMax);
    sizeKnown_ = widthOk && heightOk;
    if (Int(kChipCount, r_.chipCount)) InRange(kChipCount, r_.chipCount, 1, 6);
    Int(kTargetColorCount, r_.targetColorCount);
    Int(kTargetSugarDropsCount, r_.targetSugarDropsCount);
    bool first = Int(kFirstStarScore, r_.firstStarScore);
    bool second = Int(kSecondStarScore, r_.secondStarScore);
    bool third = Int(kThirdStarScore, r_.thirdStarScore);
    // Compared only when both values were readable, so one bad score does not cause a second
    // report. Equal scores pass.
    if (first && second && r_.firstStarScore > r_.secondStarScore)
      Fault(kSecondStarScore, std::to_string(r_.secondStarScore) + " is below firstStarScore " +
                                  std::to_string(r_.firstStarScore));
    if (second && third && r_.secondStarScore > r_.thirdStarScore)
      Fault(kThirdStarScore, std::to_string(r_.thirdStarScore) + " is below secondStarScore " +
                                 std::to_string(r_.secondStarScore));
    if (uint32_t v = at_[kButtonPortion]) {
      Kind k = t_[v].kind;
      if (k == Kind::Integer || k == Kind::Float)
        r_.buttonPortion = static_cast<float>(t_.Number(v));
      else
        Fault(kButtonPortion, "expected a number, got " + t_.Describe(v));
    }
    Named(kTarget, r_.target, FieldTargetNames(), "a goal");
    bool limit = Named(kLimitation, r_.limitation, LimitationNames(), "a limit");
    bool moves = Int(kMoveCount, r_.moveCount);
    bool duration = Int(kDuration, r_.duration);
    // Only the limit in force is checked: a Moves level may have a duration of 0, and a Time level
    // a moveCount of 0.
    if (limit && moves && r_.limitation == Limitation::Moves && r_.moveCount < 1)
      Fault(kMoveCount, std::to_string(r_.moveCount) + " is below 1 on a Moves level");
    if (limit && duration && r_.limitation == Limitation::Time && r_.duration < 1)
      Fault(kDuration, std::to_string(r_.duration) + " is below 1 on a Time level");
    ReadTargetCounts();
  }

  void ReadTargetCounts() {
    uint32_t v = at_[kCountOfEachTargetCount];
    if (v == 0) return;
    if (t_[v].kind != Kind::Array) return Fault(kCountOfEachTargetCount, "expected a list of 6 integers, got " + t_.Describe(v));
    uint32_t count = t_[v].count;
    if (count != 6) Fault(kCountOfEachTargetCount, "has " + Count(count, "entry", "entries") + ", expected 6");
    t_.ForEachElement(v, [&](uint32_t i, const JsonTree::Item& e) {
      // A wrong count is already a fault, but the first six entries are still checked; those from
      // index 6 on have no place to go.
      if (i >= 6) return;
      if (std::string what = NotInteger(e); !what.empty())
        Fault(kCountOfEachTargetCount, "entry " + std::to_string(i) + ": " + what);
      else
        r_.countOfEachTargetCount[i] = e.integer;
    });
  }

  // Reads a grid's rows into `grid`; returns whether the field was given.
  template <class T>
  bool Grid(Field f, LevelProfile::Grid<T>& grid) {
    // Returns true even when rows or entries were at fault, so the callers' checks still run on
    // what could be read. An unreadable entry leaves its cell at the constructed value.
    uint32_t v = at_[f];
    if (v == 0) return false;
    if (t_[v].kind != Kind::Array) {
      Fault(f, "expected a list of rows, got " + t_.Describe(v));
      return false;
    }
    uint32_t rows = t_[v].count;
    // Not reported when the size is itself bad, since the expected count would mean nothing.
    if (sizeKnown_ && rows != static_cast<uint32_t>(r_.height))
      Fault(f, "has " + Count(rows, "row", "rows") + ", expected " + std::to_string(r_.height) + " (height)");
    auto& cells = grid.values();
    t_.ForEachElement(v, [&](uint32_t y, const JsonTree::Item& row) {
      // Rows and columns beyond the largest board are dropped, which keeps index below kMax *
      // kMax.
      if (y >= kMax) return;
      // A row that is a plain number is a packed element with node 0, so it must be turned away
      // before row.node is used.
      if (row.kind != Kind::Array) {
        Fault(f, "row " + std::to_string(y) + ": expected a list, got " + t_.Describe(row));
        return;
      }
      uint32_t columns = t_[row.node].count;
      if (sizeKnown_ && columns != static_cast<uint32_t>(r_.width))
        Fault(f, "row " + std::to_string(y) + " has " + Count(columns, "entry", "entries") + ", expected " +
                     std::to_string(r_.width) + " (width)");
      t_.ForEachElement(row.node, [&](uint32_t x, const JsonTree::Item& e) {
        if (x >= kMax) return;
        // The stride is the largest width, not this level's: with 18, entry 3 of row 2 goes to 2 *
        // 18 + 3 = 39.
        size_t index = y * kMax + x;
        // Boolean grids take false and true or 0 and 1; a 2 is a fault.
        if constexpr (std::is_same_v<T, bool>) {
          if (e.kind == Kind::True || e.kind == Kind::False)
            cells[index] = e.kind == Kind::True;
          else if (e.kind == Kind::Integer && !e.wide && (e.integer == 0 || e.integer == 1))
            cells[index] = e.integer == 1;
          else
            Fault(f, "expected 0/1 or false/true, got " + t_.Describe(e), Position(x, y));
        } else if (e.kind == Kind::Integer && !e.wide) {
          cells[index] = e.integer;
        } else {
          Fault(f, NotInteger(e), Position(x, y));
        }
      });
    });
    return true;
  }

  static int2 Position(uint32_t x, uint32_t y) { return int2(static_cast<int>(x), static_cast<int>(y)); }

  // Visits the cells of the board, or nothing when its size is itself at fault.
  template <class Fn>
  void ForBoard(Fn fn) const {
    if (!sizeKnown_) return;
    for (int y = 0; y < r_.height; ++y)
      for (int x = 0; x < r_.width; ++x) fn(x, y, r_.GetCell(x, y));
  }

  // Authored content in a cell that does not exist: legal, but surely a slip.
  void WarnMissingCells(Field f, const LevelProfile::Grid<int>& grid, bool (*isContent)(int)) {
    ForBoard([&](int x, int y, bool exists) {
      int value = grid[LevelProfile::Index(x, y)];
      if (!exists && isContent(value))
        Warn(f, std::to_string(value) + " in a cell that does not exist", int2(x, y));
    });
  }

  // Covers the whole kMax square, not just the board, so an invalid code beyond the board's edge
  // or in a missing cell is a fault as well. Cells that no row filled are tested with their
  // constructed value.
  void CheckCodes(Field f, const LevelProfile::Grid<int>& grid, bool (*valid)(int), const char* what) {
    for (int y = 0; y < kMax; ++y)
      for (int x = 0; x < kMax; ++x)
        if (int code = grid[LevelProfile::Index(x, y)]; !valid(code))
          Fault(f, std::to_string(code) + " is not " + what, int2(x, y));
  }

  // Works in two passes: the first refuses numbers out of range anywhere in the grid, the second
  // follows the numbers of existing cells to their target. The second skips what the first has
  // reported, and numbers in missing cells are left to WarnMissingCells.
  void CheckTeleports() {
    for (int y = 0; y < kMax; ++y)
      for (int x = 0; x < kMax; ++x) {
        int n = r_.GetTeleport(x, y);
        if (n != 0 && (n < 1 || n > LevelProfile::cellCount))
          Fault(kTeleport, std::to_string(n) + " is outside 1-324", int2(x, y));
      }
    ForBoard([&](int x, int y, bool exists) {
      int n = r_.GetTeleport(x, y);
      if (!exists || n < 1 || n > LevelProfile::cellCount) return;
      // Numbers count from 1 along the rows: on an 18-wide grid 20 gives 19 % 18 = 1 and 19 / 18 =
      // 1, the cell (1, 1).
      int tx = (n - 1) % kMax, ty = (n - 1) / kMax;
      std::string names = std::to_string(n) + " names (" + std::to_string(tx) + ", " + std::to_string(ty) + ")";
      // The edge is tested before GetCell, so a target beyond the board gets its own message.
      if (tx >= r_.width || ty >= r_.height)
        Fault(kTeleport, names + ", outside the " + std::to_string(r_.width) + " x " + std::to_string(r_.height) + " board",
              int2(x, y));
      else if (!r_.GetCell(tx, ty))
        Fault(kTeleport, names + ", a cell that does not exist", int2(x, y));
    });
  }

  void ReadGrids() {
    Grid(kCell, r_.slot);
    if (Grid(kGravity, r_.gravity))
      ForBoard([&](int x, int y, bool exists) {
        // A code outside 0-3 is only a warning, and cells that do not exist are passed over.
        int code = r_.GetGravity(x, y);
        if (exists && (code < 0 || code > 3))
          Warn(kGravity, std::to_string(code) + " is not a direction 0-3; the cell keeps its template's",
               int2(x, y));
      });
    Grid(kGenerator, r_.generator);
    if (Grid(kTeleport, r_.teleport)) {
      CheckTeleports();
      WarnMissingCells(kTeleport, r_.teleport, [](int v) { return v != 0; });
    }
    Grid(kSugarDrop, r_.sugarDrop);
    if (Grid(kChip, r_.chip)) {
      CheckCodes(kChip, r_.chip, IsChipCode, "a chip code (-1, 0, 1-6, 9, 99)");
      // Content is tested with IsChipCode so that an invalid code, already a fault, does not also
      // draw a warning.
      WarnMissingCells(kChip, r_.chip, [](int v) { return IsChipCode(v) && v != 0 && v != -1; });
    }
    // Captures nothing, so it converts to the plain function pointer WarnMissingCells takes.
    auto positive = [](int v) { return v > 0; };
    if (Grid(kJelly, r_.jelly)) WarnMissingCells(kJelly, r_.jelly, positive);
    if (Grid(kWood, r_.Wood)) WarnMissingCells(kWood, r_.Wood, positive);
    if (Grid(kWeedGold, r_.WeedGold)) WarnMissingCells(kWeedGold, r_.WeedGold, positive);
    if (Grid(kBlock, r_.block)) {
      CheckCodes(kBlock, r_.block, [](int v) { return v >= 0 && v <= 9; }, "a blocker code (0-9)");
      // Bounded above for the same reason: 12 is already a fault, while 9 in a missing cell is a
      // warning.
      WarnMissingCells(kBlock, r_.block, [](int v) { return v > 0 && v <= 9; });
    }
    if (Grid(kPowerup, r_.powerup)) {
      ForBoard([&](int x, int y, bool exists) {
        int code = r_.GetPowerup(x, y);
        // Looks at existing cells only; a code in a missing cell gets the warning of
        // WarnMissingCells instead, so no cell is reported twice.
        if (exists && code > 0 && std::ranges::find(options_.powerupCodes, code) == options_.powerupCodes.end())
          Warn(kPowerup, std::to_string(code) + " has no powerup catalogue entry and is skipped", int2(x, y));
      });
      WarnMissingCells(kPowerup, r_.powerup, positive);
    }
    Grid(kWallV, r_.wallV);
    Grid(kWallH, r_.wallH);
    Grid(kBorderV, r_.borderV);
    Grid(kBorderH, r_.borderH);
  }

  const JsonTree& t_;
  JsonTree::Item record_;
  uint32_t node_;
  int level_;
  const std::string& file_;
  const LevelPackOptions& options_;
  LineList& lines_;
  std::array<uint32_t, kFieldCount> at_{};  // node of each given field; 0 (the root) for none
  bool sizeKnown_ = false;  // width and height are both good
  LevelProfile r_;
};

}  // namespace

// Builds lines such as "levels.json:3:7: what" for a text position and "levels.json: level 2: chip
// (4, 5): warning: what" for a cell. Empty parts and a level of 0 are left out, and a cell is
// shown only along with a field.
std::string LevelPackLine::Text() const {
  std::string text = file;
  text += position.empty() ? ": " : ":" + position + ": ";
  if (level > 0) text += "level " + std::to_string(level) + ": ";
  if (!field.empty()) {
    text += field;
    if (cell) text += " (" + std::to_string(cell->x) + ", " + std::to_string(cell->y) + ")";
    text += ": ";
  }
  if (warning) text += "warning: ";
  return text + what;
}

bool LevelPack::ok() const {
  return std::ranges::none_of(lines, [](const LevelPackLine& l) { return !l.warning; });
}

LevelPack ReadLevelPack(std::string_view text, const std::string& file, const LevelPackOptions& options) {
  LevelPack pack;
  JsonTree tree = JsonTree::Parse(text, kMaxValues);
  if (!tree.ok()) {
    pack.lines.push_back({file, tree.errorPosition(), 0, "", {}, tree.error(), false});
    return pack;
  }
  if (tree[JsonTree::root].kind != Kind::Array) {
    pack.lines.push_back({file, "", 0, "", {}, "expected a list of levels, got " + tree.Describe(JsonTree::root), false});
    return pack;
  }
  uint32_t count = tree[JsonTree::root].count;
  // Written straight to pack.lines, so lines.faulty stays false; this line alone makes ok() false,
  // and there are no records to read.
  if (count == 0) pack.lines.push_back({file, "", 0, "", {}, "the pack holds no levels", false});
  // Refused before any record is built or memory set aside for them.
  if (count > kMaxLevels) {
    pack.lines.push_back({file, "", 0, "", {},
                          "holds " + std::to_string(count) + " levels, more than the " + std::to_string(kMaxLevels) +
                              " a pack may hold",
                          false});
    return pack;
  }
  pack.levels.reserve(count);
  LineList lines{pack.lines};
  tree.ForEachElement(JsonTree::root, [&](uint32_t i, const JsonTree::Item& record) {
    // faulty covers the pack so far; the difference in faults covers just this record, so a good
    // record behind a bad one still gets its warnings.
    const size_t faultsBefore = lines.faults;
    LevelProfile level = RecordReader(tree, record, static_cast<int>(i) + 1, file, options, lines).Read();
    // A record at fault is refused anyway; how a good one would play is worth a look.
    if (lines.faults == faultsBefore)
      for (LevelPackLine& warning : UnsettledWarnings(level, file)) lines.Add(std::move(warning));
    // A faulty pack is refused whole: its later records are checked, not kept.
    if (!lines.faulty) pack.levels.push_back(std::move(level));
  });
  if (lines.faulty) pack.levels.clear();
  if (lines.moreFaults + lines.moreWarnings > 0)
    pack.lines.push_back({file, "", 0, "", {},
                          std::to_string(lines.moreFaults) + " more faults and " + std::to_string(lines.moreWarnings) +
                              " more warnings not listed",
                          lines.moreFaults == 0});
  return pack;
}

LevelPack LoadLevelPack(const std::string& path, const LevelPackOptions& options) {
  engine::TextRead read = engine::ReadTextFile(path, kMaxPackBytes);
  // A file that cannot be used comes back as a pack with one fault line, the same form that bad
  // content takes.
  if (!read.ok()) {
    LevelPack pack;
    const bool large = read.status == engine::TextRead::Status::TooLarge;
    pack.lines.push_back(
        {path, "", 0, "", {}, large ? "is larger than the " + engine::ByteSize(kMaxPackBytes) + " a level pack may take" : "cannot be read", false});
    return pack;
  }
  return ReadLevelPack(read.text, path, options);
}
