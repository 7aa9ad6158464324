/*
 * Checks the level pack reader by the lines it reports and the records it fills. A table of small
 * packs is read under the name p.json, and each must give exactly its listed lines, in order, plus
 * the right verdict from ok(). Faults make a pack bad, while warnings leave it good. Further tests
 * cover the powerup option, the values stored in a record and the defaults kept for omitted
 * fields, files that cannot be read, and the pack that ships with the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/level_pack.h"

namespace {

// Compares whole rendered lines, so the file name, level, field, cell and wording are all part of
// what the tests pin down.
std::vector<std::string> Lines(const LevelPack& pack) {
  std::vector<std::string> out;
  for (const LevelPackLine& line : pack.lines) out.push_back(line.Text());
  return out;
}

// One pack and all that the reader must say about it. Levels count from 1 in the messages, but
// rows, entries and cells count from 0, and a cell is written (column, row): the 7 in "chip": [[0,
// 7], [0, 0]] is reported at (1, 0).
struct PackCase {
  const char* name;
  // Fields left out take their defaults, and some cases depend on that: a thirdStarScore of 150
  // fails alone because secondStarScore defaults to 200, and chipCount 2 warns because cells have
  // generators unless the record says otherwise.
  const char* text;
  // The complete list, in order; an empty list means the reader must stay silent. One value can
  // cause several lines: countOfEachTargetCount with five entries, the last 0.5, gives one line
  // for the length and one for entry 4.
  std::vector<std::string> lines;
  // Stays false for cases with a fault, so those leave it out. Cases with warnings or no lines at
  // all must set it to true.
  bool ok = false;  // only warnings
};

// A 2 x 2 board unless the case says otherwise.
const PackCase kPacks[] = {
    {"unknown field", R"([{"colour": 1}])", {"p.json: level 1: colour: unknown field"}},
    {"float for an integer", R"([{"width": 3.0}])", {"p.json: level 1: width: expected an integer, got 3.0"}},
    {"text for an integer", R"([{"moveCount": "12"}])", {R"(p.json: level 1: moveCount: expected an integer, got "12")"}},
    {"integer beyond 32 bits", R"([{"duration": 4294967296}])",
     {"p.json: level 1: duration: expected a 32-bit integer, got 4294967296"}},
    {"width 0", R"([{"width": 0}])", {"p.json: level 1: width: 0 is outside 1-18"}},
    {"height 19", R"([{"height": 19}])", {"p.json: level 1: height: 19 is outside 1-18"}},
    {"chipCount 7", R"([{"chipCount": 7}])", {"p.json: level 1: chipCount: 7 is outside 1-6"}},
    {"chipCount 0", R"([{"chipCount": 0}])", {"p.json: level 1: chipCount: 0 is outside 1-6"}},
    {"missing row", R"([{"width": 2, "height": 2, "chip": [[0, 0]]}])",
     {"p.json: level 1: chip: has 1 row, expected 2 (height)"}},
    {"short row", R"([{"width": 2, "height": 2, "jelly": [[0, 0], [1]]}])",
     {"p.json: level 1: jelly: row 1 has 1 entry, expected 2 (width)"}},
    {"row not a list", R"([{"width": 2, "height": 2, "block": [[0, 0], 5]}])",
     {"p.json: level 1: block: row 1: expected a list, got 5"}},
    {"grid not a list", R"([{"chip": 3}])", {"p.json: level 1: chip: expected a list of rows, got 3"}},
    {"float in a grid", R"([{"width": 2, "height": 2, "Wood": [[0, 0], [0, 1.5]]}])",
     {"p.json: level 1: Wood (1, 1): expected an integer, got 1.5"}},
    {"chip code", R"([{"width": 2, "height": 2, "chip": [[0, 7], [0, 0]]}])",
     {"p.json: level 1: chip (1, 0): 7 is not a chip code (-1, 0, 1-6, 9, 99)"}},
    {"blocker code", R"([{"width": 2, "height": 2, "block": [[0, 0], [10, 0]]}])",
     {"p.json: level 1: block (0, 1): 10 is not a blocker code (0-9)"}},
    {"bool grid entry", R"([{"width": 2, "height": 2, "slot": [[1, 1], [1, 2]]}])",
     {"p.json: level 1: slot (1, 1): expected 0/1 or false/true, got 2"}},
    {"goal name in the wrong case", R"([{"target": "Ice"}])",
     {R"(p.json: level 1: target: "Ice" is not a goal (None, Jelly, Block, Color, SugarDrop, Wood, Gold, Weed, Chest))"}},
    {"goal number", R"([{"target": 9}])", {"p.json: level 1: target: 9 is not a goal (0-8)"}},
    {"limit name", R"([{"limitation": "moves"}])", {R"(p.json: level 1: limitation: "moves" is not a limit (Moves, Time))"}},
    {"limit of the wrong type", R"([{"limitation": true}])",
     {"p.json: level 1: limitation: expected a limit name or number, got true"}},
    {"teleport number", R"([{"width": 2, "height": 2, "teleport": [[-1, 0], [0, 325]]}])",
     {"p.json: level 1: teleport (0, 0): -1 is outside 1-324", "p.json: level 1: teleport (1, 1): 325 is outside 1-324"}},
    {"teleport off the board", R"([{"width": 2, "height": 2, "teleport": [[3, 0], [0, 0]]}])",
     {"p.json: level 1: teleport (0, 0): 3 names (2, 0), outside the 2 x 2 board"}},
    {"teleport to a missing cell",
     R"([{"width": 2, "height": 2, "slot": [[1, 1], [1, 0]], "teleport": [[20, 0], [0, 0]]}])",
     {"p.json: level 1: teleport (0, 0): 20 names (1, 1), a cell that does not exist"}},
    {"stars out of order", R"([{"firstStarScore": 300, "secondStarScore": 200, "thirdStarScore": 100}])",
     {"p.json: level 1: secondStarScore: 200 is below firstStarScore 300",
      "p.json: level 1: thirdStarScore: 100 is below secondStarScore 200"}},
    {"a default star out of order", R"([{"thirdStarScore": 150}])",
     {"p.json: level 1: thirdStarScore: 150 is below secondStarScore 200"}},
    {"no moves", R"([{"limitation": "Moves", "moveCount": 0}])", {"p.json: level 1: moveCount: 0 is below 1 on a Moves level"}},
    {"no time", R"([{"limitation": "Time", "duration": 0}])", {"p.json: level 1: duration: 0 is below 1 on a Time level"}},
    {"no time on a moves level is fine", R"([{"limitation": "Moves", "duration": 0}])", {}, true},
    {"record not an object", R"([{}, [5], 5])",
     {"p.json: level 2: expected an object, got a list", "p.json: level 3: expected an object, got 5"}},
    {"a list of numbers", R"([5, 6])",
     {"p.json: level 1: expected an object, got 5", "p.json: level 2: expected an object, got 6"}},
    {"field given twice", R"([{"width": 3, "width": 4}])", {"p.json: level 1: width: given more than once"}},
    {"target counts", R"([{"countOfEachTargetCount": [1, 2, 3, 4, 0.5]}])",
     {"p.json: level 1: countOfEachTargetCount: has 5 entries, expected 6",
      "p.json: level 1: countOfEachTargetCount: entry 4: expected an integer, got 0.5"}},
    {"map position", R"([{"MapCenterPosition": 3}])", {"p.json: level 1: MapCenterPosition: expected a text or null, got 3"}},
    {"the level field is checked but not used", R"([{"level": "one"}])",
     {R"(p.json: level 1: level: expected an integer, got "one")"}},
    {"faults name their level", R"([{}, {"width": 0}])", {"p.json: level 2: width: 0 is outside 1-18"}},
    {"faults come in field order", R"([{"chip": 1, "colour": 2, "width": 0}])",
     {"p.json: level 1: colour: unknown field", "p.json: level 1: width: 0 is outside 1-18",
      "p.json: level 1: chip: expected a list of rows, got 1"}},
    {"grids of a board with a bad size are read but not measured", R"([{"width": 0, "chip": [[8]]}])",
     {"p.json: level 1: width: 0 is outside 1-18", "p.json: level 1: chip (0, 0): 8 is not a chip code (-1, 0, 1-6, 9, 99)"}},
    {"not a list", R"({"width": 4})", {"p.json: expected a list of levels, got an object"}},
    {"no levels", R"([])", {"p.json: the pack holds no levels"}},
    {"not JSON", "[{\"width\": 4},\n  {\"height\": }]", {"p.json:2:14: malformed JSON: expected a value"}},
    {"cut short", R"([1,)", {"p.json:1:4: malformed JSON: unexpected end of text, expected a value"}},
    // Legal but odd: warned, and the pack stays good.
    {"gravity code", R"([{"width": 2, "height": 2, "gravity": [[5, 0], [0, 3]]}])",
     {"p.json: level 1: gravity (0, 0): warning: 5 is not a direction 0-3; the cell keeps its template's"}, true},
    {"powerup without a catalogue entry", R"([{"width": 2, "height": 2, "powerup": [[0, 7], [2, 0]]}])",
     {"p.json: level 1: powerup (1, 0): warning: 7 has no powerup catalogue entry and is skipped"}, true},
    {"content in a missing cell",
     R"([{"width": 2, "height": 2, "slot": [[0, 1], [1, 1]], "chip": [[3, 0], [0, 0]], "jelly": [[1, 0], [0, 0]]}])",
     {"p.json: level 1: chip (0, 0): warning: 3 in a cell that does not exist",
      "p.json: level 1: jelly (0, 0): warning: 1 in a cell that does not exist"},
     true},
    {"empty and random chips in a missing cell are normal",
     R"([{"width": 2, "height": 2, "slot": [[0, 0], [1, 1]], "generator": [[0, 0], [1, 1]], "chip": [[-1, 0], [0, 0]]}])",
     {}, true},
    // Levels that never settle: warned, named by level and cells, and still good.
    {"a gravity ring", R"([{"width": 2, "height": 2, "gravity": [[3, 0], [2, 1]]}])",
     {"p.json: level 1: gravity (0, 0): warning: cells (0, 0), (1, 0), (0, 1) and (1, 1) hand chips round in a ring: "
      "chips there never settle"},
     true},
    {"two cells whose gravity faces the other", R"([{"width": 3, "height": 2, "gravity": [[0, 3, 1], [0, 0, 0]]}])",
     {"p.json: level 1: gravity (1, 0): warning: cells (1, 0) and (2, 0) hand chips round in a ring: chips there never "
      "settle"},
     true},
    {"a teleport to its own cell", R"([{"width": 2, "height": 2, "teleport": [[1, 0], [0, 0]]}])",
     {"p.json: level 1: gravity (0, 0): warning: the cell (0, 0) hands chips to itself: chips there never settle"}, true},
    {"a border cuts the ring", R"([{"width": 2, "height": 2, "gravity": [[3, 0], [2, 1]], "borderV": [[1, 0], [0, 0]]}])",
     {}, true},
    {"two colours and generators", R"([{"chipCount": 2}])",
     {"p.json: level 1: chipCount: warning: 2 colours with generators: refills match again and again and the board may "
      "never settle"},
     true},
    {"one colour and generators", R"([{"chipCount": 1}])",
     {"p.json: level 1: chipCount: warning: 1 colour with generators: refills match again and again and the board may "
      "never settle"},
     true},
    {"no generator and no colour three times",
     R"([{"width": 3, "height": 2, "generator": [[0, 0, 0], [0, 0, 0]], "chip": [[1, 2, 3], [1, 2, -1]]}])",
     {"p.json: level 1: slot: warning: no generator, and no three chips of one colour on the board: no move can ever be "
      "made (chips at (0, 0), (1, 0), (2, 0), (0, 1) and (1, 1))"},
     true},
    {"no generator and no line of three", R"([{"width": 2, "height": 2, "generator": [[0, 0], [0, 0]]}])",
     {"p.json: level 1: slot: warning: no generator, and no three linked cells in a line with a fourth beside them: no "
      "move can ever be made"},
     true},
    {"no generator and a move to be had", R"([{"width": 4, "height": 2, "generator": [[0, 0, 0, 0], [0, 0, 0, 0]]}])", {},
     true},
};

// Teleport numbers count cells from 1 in rows of 18, whatever the board's width. 20 is 1 * 18 + 1
// + 1 and names (1, 1); 3 names (2, 0), which is off a 2 x 2 board; 324 is the last cell of 18 x
// 18. In the gravity cases 0 is down, 1 left, 2 up and 3 right, so [[3, 0], [2, 1]] passes chips
// from (0, 0) to (1, 0), (1, 1), (0, 1) and back. The borderV entry at (0, 0) breaks the first of
// those steps.
TEST(LevelPackTest, CheckerLines) {
  for (const PackCase& c : kPacks) {
    // Adds the case's name to a failure message, since all the cases share the same two checks.
    SCOPED_TRACE(c.name);
    LevelPack pack = ReadLevelPack(c.text, "p.json");
    EXPECT_EQ(Lines(pack), c.lines);
    // Checked apart from the lines because a warning and a fault both add a line, and only the
    // fault may turn ok() false.
    EXPECT_EQ(pack.ok(), c.ok);
  }
}

TEST(LevelPackTest, PowerupCatalogueIsAParameter) {
  LevelPackOptions options;
  // Replaces the default codes instead of adding to them: 7 now passes, though the table above
  // warns about it, and 1 is the one reported.
  options.powerupCodes = {7};
  LevelPack pack = ReadLevelPack(R"([{"width": 2, "height": 1, "powerup": [[7, 1]]}])", "p.json", options);
  EXPECT_EQ(Lines(pack), std::vector<std::string>{
                             "p.json: level 1: powerup (1, 0): warning: 1 has no powerup catalogue entry and is skipped"});
}

TEST(LevelPackTest, ReadsRecordsTopRowFirstAndKeepsWhatIsLeftOut) {
  // Grids are written row by row, while the getters below take the column first: GetChip(0, 1) is
  // the first entry of the second row, 99. The slot grid mixes booleans with 0 and 1 on purpose,
  // as both forms are accepted.
  LevelPack pack = ReadLevelPack(R"([
    {"level": 7, "width": 3, "height": 2, "target": "Color", "limitation": 1, "duration": 45,
     "countOfEachTargetCount": [1, 2, 3, 4, 5, 6], "buttonPortion": 0.25, "MapCenterPosition": "0,4",
     "chip": [[1, 2, 3], [99, 9, -1]],
     "slot": [[true, false, 1], [1, 1, 0]],
     "generator": [[0, 0, 0], [0, 0, 0]]},
    // comments are allowed, as in all content
    {"target": 2, "MapCenterPosition": null}
  ])", "p.json");
  // Asks for ok() and not for an empty list, because this record draws warnings: its chip 2 lies
  // at (1, 0), a cell that slot switches off. The message is built only on failure, and the check
  // for an empty list keeps lines[0] from being read when there is none.
  ASSERT_TRUE(pack.ok()) << (pack.lines.empty() ? "" : pack.lines[0].Text());
  ASSERT_EQ(pack.levels.size(), 2u);
  const LevelProfile& a = pack.levels[0];
  EXPECT_EQ(a.level, 1);  // the place in the pack, not the stored 7
  EXPECT_EQ(a.width, 3);
  EXPECT_EQ(a.height, 2);
  EXPECT_EQ(a.target, FieldTarget::Color);
  // Limits and goals may be given by number as well as by name; here 1 stands for Time.
  EXPECT_EQ(a.limitation, Limitation::Time);
  EXPECT_EQ(a.duration, 45);
  // The record gives no moveCount, so this is the default.
  EXPECT_EQ(a.moveCount, 30);
  EXPECT_EQ(a.GetTargetCount(5), 6);
  EXPECT_FLOAT_EQ(a.buttonPortion, 0.25f);
  EXPECT_EQ(a.MapCenterPosition, "0,4");
  EXPECT_EQ(a.GetChip(0, 0), 1);
  EXPECT_EQ(a.GetChip(2, 0), 3);
  EXPECT_EQ(a.GetChip(0, 1), 99);  // the second row written is record row 1
  EXPECT_EQ(a.GetChip(2, 1), -1);
  EXPECT_FALSE(a.GetCell(1, 0));
  EXPECT_TRUE(a.GetCell(2, 0));
  EXPECT_FALSE(a.GetCell(2, 1));
  EXPECT_FALSE(a.GetGenerator(2, 0));
  EXPECT_TRUE(a.GetGenerator(3, 0));  // outside the board: constructed value
  // Slot covers only the 3 x 2 board, so a cell beyond it still reads as present.
  EXPECT_TRUE(a.GetCell(5, 5));
  // The record has no sugar drop grid at all; row 17 is the last of the 18 a board can have.
  EXPECT_TRUE(a.GetSugarDrop(0, 17));

  const LevelProfile& b = pack.levels[1];
  EXPECT_EQ(b.level, 2);
  // Given as the number 2, counted from 0 in the goal list None, Jelly, Block.
  EXPECT_EQ(b.target, FieldTarget::Block);
  EXPECT_EQ(b.width, 9);
  EXPECT_EQ(b.firstStarScore, 100);
  // A null is accepted for this text field and reads as empty.
  EXPECT_TRUE(b.MapCenterPosition.empty());
}

TEST(LevelPackTest, UnreadableFilesAreOneLine) {
  std::string missing = std::string(CHIPFALL_BINARY_DIR) + "/no-such-pack.json";
  EXPECT_EQ(Lines(LoadLevelPack(missing)), std::vector<std::string>{missing + ": cannot be read"});
  // A folder exists, and on some systems it can even be opened as a file, with only the read
  // failing. It must still give the same single line and not a complaint about malformed JSON.
  std::string folder = CHIPFALL_BINARY_DIR;
  EXPECT_EQ(Lines(LoadLevelPack(folder)), std::vector<std::string>{folder + ": cannot be read"});
}

TEST(LevelPackTest, ShippedPackIsGood) {
  LevelPack pack = LoadLevelPack(std::string(CHIPFALL_CONTENT_DIR) + "/levels/levels.json");
  // Stricter than ok(): a mere warning in the shipped levels fails this test too. Reading lines[0]
  // is fine here because the message is evaluated only when the list is not empty.
  EXPECT_TRUE(pack.lines.empty()) << pack.lines[0].Text();
  // A lower bound, so levels can be added to the pack without touching this test.
  EXPECT_GE(pack.levels.size(), 5u);
}

}  // namespace
