/*
 * Builds whole boards from level records and checks what comes out: which cells exist, where they
 * stand, how they link and what they hold. CreateField reads the selected LevelProfile, fills a
 * working Field with the codes and colours and makes the objects from the catalogue's templates;
 * AddPowerup, GetNewBomb and GetNewSimpleChip then replace single chips on that board. Records
 * count rows from the top and the board counts them from the bottom, so the tests convert with
 * Row. The FirstChips tests at the end leave the scene out and run the colour choice on a bare
 * Field, often over a range of random seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "blockers/cell_blockers_register.h"
#include "board/chip_generator.h"
#include "board/field_register.h"
#include "board/level.h"
#include "board_fixture.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "pieces/pieces_register.h"
#include "services/content_assistant.h"
#include "services/panel.h"

namespace board_test {
namespace {

using engine::Object;
using engine::Scene;
using engine::Vec2;

// The game's own cell and chip templates, served by a catalogue in the scene.
class ConstructionTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    RegisterFieldConstruction();
    RegisterPieces();  // the board's chips are made from the piece templates
    RegisterCellBlockers();  // the blockers the record's codes ask for, made from their templates
    Object& catalogue = Scene::Create("Catalogue");
    // The catalogue stays inactive while its list is filled, so that it becomes active with the
    // items already in place.
    catalogue.SetActive(false);
    ContentAssistant& content = catalogue.Add<ContentAssistant>();
    for (const char* name : {"SlotEmpty_0", "SlotEmpty_1", "SimpleChipRed", "SimpleChipGreen", "SimpleChipBlue",
                             "SimpleChipYellow", "SimpleChipPurple", "SimpleChipOrange", "Sugar", "Stone", "SugarDrop"})
      content.items.push_back({engine::TemplateRef{name}, "board"});
    catalogue.SetActive(true);
  }
  void TearDown() override {
    BoardTest::TearDown();
  }

  // A record of w x h cells, all existing, no generators (they would fill the board).
  void Record(int w, int h, int chipCount = 6) {
    level.width = w;
    level.height = h;
    level.chipCount = chipCount;
    // Goes over all the columns a record can have, not just the first w, so the width chosen here
    // makes no difference.
    for (int x = 0; x < LevelProfile::maxSize; ++x) level.SetGenerator(x, 0, false);
  }
  // Record row of board row y.
  int Row(int y) const { return level.height - 1 - y; }
  // Needs a board: the pointer is empty before CreateField and after a record that was refused.
  Field& field() { return *fieldAssistant->field; }
  static Vec2 At(const Cell& s) { return s.transform().position(); }
  static bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }
  static std::string ChipName(const Cell& s) { return s.GetChip() ? s.GetChip()->object().name : "-"; }
};

TEST_F(ConstructionTest, CellsFollowTheRecordWithItsRowsFlipped) {
  Record(4, 3);
  level.SetCell(0, 0, false);  // record row 0 is the top row
  // 9 makes a stone, 99 sugar, and -1 leaves the cell empty. With height 3, record row 0 is board
  // row 2 and record row 2 is board row 0.
  level.SetChip(3, 0, 9);
  level.SetChip(1, 2, 99);
  level.SetChip(2, 2, -1);
  fieldAssistant->CreateField();

  // 4 x 3 = 12 cells, less the one switched off.
  ASSERT_EQ(Cell::all().size(), 11u);
  EXPECT_EQ(Cell::GetCell(0, 2), nullptr);
  EXPECT_FALSE(field().cells(0, 2));
  EXPECT_EQ(ChipName(CellAt(3, 2)), "Stone");
  EXPECT_EQ(ChipName(CellAt(1, 0)), "Sugar");
  EXPECT_EQ(ChipName(CellAt(2, 0)), "-");
  EXPECT_EQ(Mirror(2, 0), -1);

  Cell& cell = CellAt(3, 1);
  EXPECT_EQ(cell.object().name, "Slot_3x1");
  EXPECT_EQ(cell.key(), "3_1");
  EXPECT_EQ(cell.object().transform.parent(), Cell::folder().get());
  EXPECT_EQ(Cell::folder()->name, "Cells");
  for (const auto& [key, ref] : Cell::all()) {
    const Cell& s = *ref.get();
    // Cells stand 0.7 apart around the origin. Four columns have their middle at 1.5, so column 0
    // lies at -1.05 and column 3 at 1.05.
    EXPECT_TRUE(Near(At(s).x, (static_cast<float>(s.x) - 1.5f) * 0.7f)) << key;
    EXPECT_TRUE(Near(At(s).y, (static_cast<float>(s.y) - 1.f) * 0.7f)) << key;
    // A checkerboard of the two cell templates.
    const char* sprite = (s.x + s.y) % 2 == 0 ? "BoardCellLight" : "BoardCellDark";
    EXPECT_EQ(s.Get<engine::SpriteRenderer>()->sprite.name, sprite) << key;
    Chip* c = s.GetChip();
    // The cell with code -1 has no chip to compare.
    if (!c) continue;
    EXPECT_EQ(Mirror(s.x, s.y), c->id) << key;
    EXPECT_EQ(c->parentCell.get(), s.chipHolder.get()) << key;
    EXPECT_TRUE(Chip::SamePlace(c->transform().position(), At(s))) << key;
  }
}

TEST_F(ConstructionTest, NineByNineBoardIsCentredOnTheOrigin) {
  Record(9, 9);
  fieldAssistant->CreateField();
  // The middle column and row are number 4, so the corner lies at (0 - 4) * 0.7 = -2.8.
  EXPECT_TRUE(Near(At(CellAt(0, 0)).x, -2.8f) && Near(At(CellAt(0, 0)).y, -2.8f));
  EXPECT_TRUE(Near(At(CellAt(8, 8)).x, 2.8f) && Near(At(CellAt(8, 8)).y, 2.8f));
  EXPECT_TRUE(Near(At(CellAt(4, 4)).x, 0) && Near(At(CellAt(4, 4)).y, 0));
  EXPECT_EQ(FieldAssistant::width(), 9);
  EXPECT_EQ(FieldAssistant::height(), 9);
}

TEST_F(ConstructionTest, BordersCutLinksAndMoveTheCellsBeyondThem) {
  Record(6, 4);
  for (int y = 0; y < 4; ++y) level.SetBorderV(3, Row(y), true);  // right of column 3
  level.SetBorderH(1, Row(2), true);                                 // below board row 2 of column 1
  fieldAssistant->CreateField();

  for (int y = 0; y < 4; ++y) {
    EXPECT_TRUE(field().bordersV(3, y));
    EXPECT_EQ(CellAt(3, y)[Side::Right], nullptr) << y;
    EXPECT_EQ(CellAt(4, y)[Side::Left], nullptr) << y;
    // A border widens the step by half a cell, 0.7 + 0.35 = 1.05. The next step is 0.7 again, so
    // the cells beyond the border all move by the same amount.
    EXPECT_TRUE(Near(At(CellAt(4, y)).x - At(CellAt(3, y)).x, 1.05f)) << y;
    EXPECT_TRUE(Near(At(CellAt(5, y)).x - At(CellAt(4, y)).x, 0.7f)) << y;
  }
  EXPECT_EQ(CellAt(3, 1)[Side::TopRight], &CellAt(4, 2)) << "a border on one side leaves the diagonals";

  // The record names this border from the cell above it, the working field from the cell below:
  // the lower edge of (1, 2) is the upper edge of (1, 1).
  EXPECT_TRUE(field().bordersH(1, 1));
  EXPECT_EQ(CellAt(1, 1)[Side::Top], nullptr);
  EXPECT_EQ(CellAt(1, 2)[Side::Bottom], nullptr);
  EXPECT_TRUE(Near(At(CellAt(1, 2)).y - At(CellAt(1, 1)).y, 1.05f));
  EXPECT_TRUE(Near(At(CellAt(1, 3)).y - At(CellAt(1, 2)).y, 0.7f));
  EXPECT_TRUE(Near(At(CellAt(0, 2)).y - At(CellAt(0, 1)).y, 0.7f)) << "only the bordered column moves";
  EXPECT_EQ(CellAt(0, 1)[Side::TopRight], &CellAt(1, 2));
}

TEST_F(ConstructionTest, BordersOnTwoSidesOfACellCutTheDiagonalBetweenThem) {
  Record(3, 3);
  level.SetBorderV(1, Row(1), true);
  level.SetBorderH(1, Row(2), true);  // above (1, 1)
  fieldAssistant->CreateField();
  EXPECT_EQ(CellAt(1, 1)[Side::TopRight], nullptr);
  // The corner is cut as seen from the far cell too, though the record marks no border at (2, 2).
  EXPECT_EQ(CellAt(2, 2)[Side::BottomLeft], nullptr);
  EXPECT_EQ(CellAt(1, 1)[Side::TopLeft], &CellAt(0, 2));
  EXPECT_EQ(CellAt(1, 1)[Side::BottomRight], &CellAt(2, 0));
}

TEST_F(ConstructionTest, GravityCodesTurnTheCellsAndTheirSugarExits) {
  struct Case {
    int code;
    Side direction;
    float exitTurn;
  };
  // Codes 0 to 3 stand for Bottom, Left, Top and Right, and 7 falls back to Bottom. The exit turns
  // with the gravity, starting from 0 degrees for a downward pull.
  for (Case c : std::vector<Case>{{0, Side::Bottom, 0}, {1, Side::Left, -90}, {2, Side::Top, 180},
                                  {3, Side::Right, 90}, {7, Side::Bottom, 0}}) {
    Record(3, 3);
    level.target = FieldTarget::SugarDrop;
    level.SetGravity(1, 1, c.code);
    level.SetSugarDrop(1, 1, true);
    fieldAssistant->CreateField();
    Cell& centre = CellAt(1, 1);
    EXPECT_EQ(centre.cellGravity->gravityDirection, c.direction) << c.code;
    EXPECT_TRUE(centre.sugarDropCell) << c.code;
    Object* exit = centre.object().transform.Find("SugarDrop");
    ASSERT_NE(exit, nullptr) << c.code;
    EXPECT_EQ(exit->transform.localPosition, Vec2{});
    EXPECT_FLOAT_EQ(exit->transform.localRotation, c.exitTurn) << c.code;
    EXPECT_EQ(CellAt(0, 0).object().transform.Find("SugarDrop"), nullptr);
    // Record resets only the size, the chip count and the first row's generators, so other marks
    // have to be taken back by hand.
    level.SetGravity(1, 1, 0);
    level.SetSugarDrop(1, 1, false);
  }
}

TEST_F(ConstructionTest, SugarExitsCountOnlyForTheSugarGoal) {
  Record(3, 3);
  level.target = FieldTarget::None;
  level.SetSugarDrop(0, Row(0), true);
  fieldAssistant->CreateField();
  // The working field keeps the mark whatever the goal is; only the cell's flag and the exit
  // object depend on the sugar goal.
  EXPECT_TRUE(field().sugarDrop(0, 0));
  EXPECT_FALSE(CellAt(0, 0).sugarDropCell);
  EXPECT_EQ(CellAt(0, 0).object().transform.Find("SugarDrop"), nullptr);
}

TEST_F(ConstructionTest, TeleportNumbersNameTheirTargetCells) {
  Record(3, 9);
  level.SetTeleport(0, Row(0), 1);   // the top-left cell
  // Numbers run in rows of 18 from the top: 20 = 18 + 2 is the second cell of the second row,
  // board cell (1, 7).
  level.SetTeleport(2, Row(0), 20);  // column 1, board row 7
  level.SetTeleport(2, Row(1), 3);   // column 2 of the top row, which does not exist
  level.SetCell(2, 0, false);
  fieldAssistant->CreateField();
  EXPECT_EQ(CellAt(0, 0).cellTeleport->targetID, 1);
  EXPECT_EQ(CellAt(0, 0).cellTeleport->target.get(), &CellAt(0, 8));
  EXPECT_EQ(CellAt(2, 0).cellTeleport->target.get(), &CellAt(1, 7));
  EXPECT_EQ(field().teleport(2, 0), 20);
  // A teleport without a target is gone only after a frame, so the checks for null have to wait
  // for it.
  Frames(1);
  EXPECT_NE(CellAt(0, 0).cellTeleport.get(), nullptr);
  EXPECT_EQ(CellAt(2, 1).cellTeleport.get(), nullptr) << "no cell under that number";
  EXPECT_EQ(CellAt(1, 1).cellTeleport.get(), nullptr) << "no number";
}

TEST_F(ConstructionTest, GeneratorCellsGetAGenerator) {
  Record(3, 3);
  level.SetGenerator(0, Row(2), true);
  level.SetGenerator(2, Row(0), true);
  fieldAssistant->CreateField();
  std::set<std::string> generators;
  for (const auto& [key, ref] : Cell::all())
    if (ref->object().Get<ChipGenerator>()) generators.insert(key);
  // Comparing the whole set also shows that no other cell received one.
  EXPECT_EQ(generators, (std::set<std::string>{"0_2", "2_0"}));
  EXPECT_TRUE(field().generator(2, 0));
}

TEST_F(ConstructionTest, BlockerCodesDecideWhichCellsStartWithAChip) {
  struct Case {
    int block, chip;
    bool hasChip;
  };
  // Of the block codes tried only 0 and 5 leave a chip in the cell, and 5 only a coloured one:
  // with chip code -1 the cell still gets such a chip, with 9 or 99 it gets none.
  const std::vector<Case> cases{{0, 0, true},  {1, 0, false}, {3, 2, false}, {4, 0, false}, {5, 0, true},
                                {5, -1, true}, {5, 9, false}, {5, 99, false}, {6, 0, false}, {9, 1, false}};
  Record(static_cast<int>(cases.size()), 1);
  for (int x = 0; x < static_cast<int>(cases.size()); ++x) {
    level.SetBlock(x, 0, cases[static_cast<size_t>(x)].block);
    level.SetChip(x, 0, cases[static_cast<size_t>(x)].chip);
  }
  // The capture has to exist before the board is built, since the messages are written during
  // CreateField.
  engine::Log::Capture log;
  fieldAssistant->CreateField();
  for (int x = 0; x < static_cast<int>(cases.size()); ++x) {
    const Case& c = cases[static_cast<size_t>(x)];
    Chip* chip = CellAt(x, 0).GetChip();
    EXPECT_EQ(chip != nullptr, c.hasChip) << "block " << c.block << ", chip " << c.chip;
    if (chip) {
      // rfind with position 0 can match only at the very start, so a result of 0 means that the
      // name begins with this prefix, which marks a plain coloured chip.
      EXPECT_EQ(chip->object().name.rfind("Chip_", 0), 0u) << "block " << c.block << ", chip " << c.chip;
    }
    // The code stays in the field even where no blocker object could be made for it.
    EXPECT_EQ(field().blocks(x, 0), c.block);
  }
  // The blockers come from their own templates, which this catalogue does not hold.
  EXPECT_TRUE(log.Contains("no item \"Block\""));
  EXPECT_TRUE(log.Contains("no item \"Branch\""));
}

TEST_F(ConstructionTest, PowerupCodesWithoutACatalogueEntryAreSkipped) {
  // The entry gives the piece's name, its template, whether the template name takes a colour, and
  // the code a record uses for it. Code 8 below matches no entry.
  session->powerups = {{"Stripe", "SimpleChip", true, 7, "stripe"}};
  Record(3, 1);
  level.SetPowerup(0, 0, 7);
  level.SetPowerup(1, 0, 8);
  fieldAssistant->CreateField();
  Chip* plain = CellAt(1, 0).GetChip();
  Chip* piece = CellAt(0, 0).GetChip();
  ASSERT_NE(piece, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->object().name.rfind("Chip_", 0), 0u);
  // The template name and the colour name are joined, so the piece's id has to be a valid index
  // into chipTypes.
  EXPECT_EQ(piece->object().name, "SimpleChip" + Chip::chipTypes[static_cast<size_t>(piece->id)]);
  EXPECT_EQ(field().powerUps(1, 0), 0) << "a skipped code leaves no trace in the mirror";
  Frames(1);
  EXPECT_EQ(CellAt(0, 0).GetChip(), piece) << "the replaced chip went without emptying the cell";
  // Three cells and three chips: the replaced one has really left the scene.
  EXPECT_EQ(Scene::FindAll<Chip>().size(), 3u);
}

TEST_F(ConstructionTest, SpecialPieceTemplatesAndTheColourBombRule) {
  session->powerups = {{"Stripe", "SimpleChip", true, 1, ""}, {"ColorBomb", "SimpleChip", true, 2, ""},
                       {"Plain", "Stone", false, 3, ""}};
  Record(3, 1);
  fieldAssistant->CreateField();
  Vec2 where = At(CellAt(0, 0));

  // The last argument is the colour: 2 turns SimpleChip into SimpleChipBlue.
  Chip* stripe = fieldAssistant->GetNewBomb(0, 0, "Stripe", where, 2);
  ASSERT_NE(stripe, nullptr);
  EXPECT_EQ(stripe->object().name, "SimpleChipBlue");
  EXPECT_EQ(CellAt(0, 0).GetChip(), stripe);
  Chip* plain = fieldAssistant->GetNewBomb(1, 0, "Plain", At(CellAt(1, 0)), 4);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->object().name, "Stone") << "no colour in the name without the colour flag";

  engine::Log::Capture log;
  // The entry names SimpleChip and asks for a colour, yet the lookup is for "ColorBomb", which
  // this catalogue lacks, so the call logs a line and gives null.
  EXPECT_EQ(fieldAssistant->GetNewBomb(2, 0, "ColorBomb", At(CellAt(2, 0)), 2), nullptr);
  EXPECT_TRUE(log.Contains("no item \"ColorBomb\"")) << "every colour bomb comes from the one template";
  // Emptied so that the next check sees only what the following call writes. An unknown piece name
  // gives null without a message.
  log.Clear();
  EXPECT_EQ(fieldAssistant->GetNewBomb(2, 0, "Nothing", At(CellAt(2, 0)), 2), nullptr);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(fieldAssistant->GetNewBomb(2, 0, "Stripe", At(CellAt(2, 0)), 10), nullptr) << "a coloured piece needs a colour";
}

TEST_F(ConstructionTest, ReplacementsAppearWhereTheOldPieceIsAndEmptyPowerupsOnlyDestroy) {
  Record(2, 1);
  fieldAssistant->CreateField();
  Chip* old = CellAt(0, 0).GetChip();
  ASSERT_NE(old, nullptr);
  // Moved away from its cell, so that the old chip's place can be told from the position passed
  // in. The new chip takes the old one's place.
  old->transform().SetPosition({5, 5});
  Chip* fresh = fieldAssistant->GetNewSimpleChip(0, 0, At(CellAt(0, 0)), 3);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->transform().position(), (Vec2{5, 5}));
  EXPECT_EQ(fresh->object().name, "Chip_Yellow");
  EXPECT_EQ(old->parentCell.get(), nullptr);
  EXPECT_EQ(Mirror(0, 0), 3);

  Chip* other = CellAt(1, 0).GetChip();
  ASSERT_NE(other, nullptr);
  // Counted before the call: afterwards the old chip is only marked as destroying and still in the
  // scene, so an equal number means that no new chip was made.
  size_t chips = Scene::FindAll<Chip>().size();
  EXPECT_EQ(fieldAssistant->AddPowerup(1, 0, ""), nullptr);
  EXPECT_TRUE(other->destroying);
  EXPECT_EQ(Scene::FindAll<Chip>().size(), chips);
  EXPECT_EQ(fieldAssistant->GetNewSimpleChip(5, 0, Vec2{}, 1), nullptr) << "no such cell";
}

TEST_F(ConstructionTest, RandomPowerupsLandOnlyOnPlainChipsAtRest) {
  session->powerups = {{"Stripe", "SimpleChip", true, 1, ""}};
  Record(4, 1);
  level.SetChip(3, 0, 9);
  fieldAssistant->CreateField();
  // This overload picks the cell itself. New chips have move set until their first playing frame,
  // so it finds no candidate and changes nothing.
  fieldAssistant->AddPowerup("Stripe");
  EXPECT_EQ(ChipName(CellAt(0, 0)).rfind("Chip_", 0), 0u) << "new chips are still on their way in";

  session->state.isPlaying = true;
  Frames(1);
  // Leaves a single candidate: column 0 is moving, column 1 is being destroyed and column 3 holds
  // a stone, so the pick has to fall on column 2.
  CellAt(0, 0).GetChip()->move = true;
  CellAt(1, 0).GetChip()->destroying = true;
  // Repeated because the pick is random; one call could miss a wrong candidate by luck.
  for (int i = 0; i < 5; ++i) fieldAssistant->AddPowerup("Stripe");
  EXPECT_EQ(ChipName(CellAt(0, 0)).rfind("Chip_", 0), 0u);
  EXPECT_EQ(ChipName(CellAt(1, 0)).rfind("Chip_", 0), 0u);
  EXPECT_EQ(ChipName(CellAt(2, 0)).rfind("SimpleChip", 0), 0u);
  EXPECT_EQ(ChipName(CellAt(3, 0)), "Stone");
}

TEST_F(ConstructionTest, GeneratorChipsTakeTheColoursInPlayThroughTheMask) {
  Record(1, 1, 2);
  fieldAssistant->CreateField();
  // With a chip count of 2 only the first two entries, 4 and 1, are in play. 60 draws make it very
  // unlikely that either stays unseen.
  session->state.colorMask = {4, 1, 0, 2, 5, 3};
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    Chip* c = fieldAssistant->GetNewSimpleChip(0, 0, Vec2{});
    ASSERT_NE(c, nullptr);
    seen.insert(c->id);
  }
  EXPECT_EQ(seen, (std::set<int>{4, 1}));
}

TEST_F(ConstructionTest, ASpecialPieceOnAnEmptyCellTakesAColourInPlay) {
  session->powerups = {{"Stripe", "SimpleChip", true, 1, ""}};
  Record(18, 1, 2);
  // Every cell starts empty, so the colour of a new piece cannot come from a chip that was there
  // before.
  for (int x = 0; x < 18; ++x) level.SetChip(x, 0, -1);
  fieldAssistant->CreateField();
  session->state.colorMask = {4, 1, 0, 2, 5, 3};
  std::set<int> seen;
  for (int x = 0; x < 18; ++x) {
    Chip* piece = fieldAssistant->AddPowerup(x, 0, "Stripe");
    ASSERT_NE(piece, nullptr);
    seen.insert(piece->id);
  }
  EXPECT_EQ(seen, (std::set<int>{4, 1})) << "never a colour no chip of the level can match";
}

TEST_F(ConstructionTest, RebuildingLinksOnlyTheNewCells) {
  Record(3, 3);
  fieldAssistant->CreateField();
  // Kept as a plain pointer, which is good only until the frame ends and the old board is removed.
  Object* oldFolder = Cell::folder().get();
  level.SetCell(1, Row(1), false);
  fieldAssistant->CreateField();  // the old board is still in the scene until the frame ends
  EXPECT_NE(Cell::folder().get(), oldFolder);
  // The old board is switched off at once, although its objects stay until the frame ends.
  EXPECT_FALSE(oldFolder->activeInHierarchy());
  EXPECT_EQ(Cell::all().size(), 8u);
  // For the rest of this frame the scene holds cells of both boards, some under the same names, so
  // linking must go by the new registry and not by a search of the scene.
  EXPECT_EQ(CellAt(1, 0)[Side::Top], nullptr) << "the old board's Slot_1x1 is no neighbour";
  EXPECT_EQ(CellAt(0, 0)[Side::Top], &CellAt(0, 1));
  Frames(1);
  EXPECT_EQ(Scene::FindAll<Chip>().size(), 8u);
  // The old board has been cleaned up by now; its chips must not have written into the new grid.
  for (const auto& [key, ref] : Cell::all()) EXPECT_EQ(Mirror(ref->x, ref->y), ref->GetChip()->id) << key;

  fieldAssistant->RemoveField();
  fieldAssistant->RemoveField();  // no board: nothing to do
  Frames(1);
  EXPECT_TRUE(Scene::FindAll<Chip>().empty());
  EXPECT_EQ(Cell::GetCell(0, 0), nullptr);
}

TEST_F(ConstructionTest, BadRecordsBuildNoBoard) {
  struct Case {
    int width, height;
    const char* line;
  };
  // Two cases fall below the allowed range and one is a column too wide: 18 columns are accepted
  // elsewhere, 19 are not. In each case width() reads 0 from the missing field.
  for (Case c : std::vector<Case>{{0, 5, "board of 0 x 5 cells"}, {19, 5, "board of 19 x 5 cells"}, {5, -1, "5 x -1"}}) {
    level.width = c.width;
    level.height = c.height;
    engine::Log::Capture log;
    fieldAssistant->CreateField();
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
    EXPECT_EQ(fieldAssistant->field, nullptr);
    EXPECT_EQ(FieldAssistant::width(), 0);
  }
  LevelProfile::main() = nullptr;
  engine::Log::Capture log;
  fieldAssistant->CreateField();
  EXPECT_TRUE(log.Contains("no level selected"));
}

TEST_F(ConstructionTest, SelectingALevelStartsItOnceThePanelsAreStill) {
  LevelProfile record;
  record.level = 1;
  record.width = 4;
  record.height = 4;
  // The record is moved from here, so the test reads it back from Level::all() further down.
  ASSERT_TRUE(Level::Register(std::move(record)));
  // Left over from an earlier game on purpose: the start must clear the score and begin the event
  // count anew, at 1.
  session->state.score = 99;
  session->state.eventCount = 5;
  // A value above zero means that a panel is still moving. LoadLevel only asks for the start,
  // which then waits, frame by frame, for this to reach 0.
  Panel::uiAnimation() = 1;
  Level::LoadLevel(1);
  Frames(3);
  EXPECT_TRUE(Cell::all().empty()) << "waits while a panel animates";
  Panel::uiAnimation() = 0;
  Frames(1);
  EXPECT_EQ(Cell::all().size(), 16u);
  EXPECT_EQ(LevelProfile::main(), &Level::all().at(1));
  EXPECT_EQ(session->state.score, 0);
  EXPECT_EQ(session->state.eventCount, 1);
  EXPECT_TRUE(session->enabled());
}

TEST_F(ConstructionTest, WithoutACatalogueNothingIsBuilt) {
  Scene::Destroy(Scene::Find("Catalogue"));
  // The catalogue can still be found until the frame ends, so CreateField has to wait for that.
  Frames(1);
  Record(3, 3);
  engine::Log::Capture log;
  fieldAssistant->CreateField();
  EXPECT_TRUE(log.Contains("no content catalogue"));
  EXPECT_TRUE(Cell::all().empty());
}

// The starting colours, on the working field alone.
class FirstChipsTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Runtime::Shutdown(); }
  // Switches each cell on, because a cell that does not exist ends up without a chip.
  static Field Open(int w, int h, int chipCount) {
    Field f(w, h);
    f.chipCount = chipCount;
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) f.cells(x, y) = true;
    return f;
  }
};

TEST_F(FirstChipsTest, RandomColoursDifferFromEveryStraightNeighbour) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::Seed(seed);
    Field f = Open(9, 9, 6);
    // A code from 1 up is a label, one more than its index: 3 becomes colorMask[2] in the result,
    // while 0 asks for a random choice.
    f.chips(4, 4) = 3;  // a fixed colour among them
    f.FirstChipGeneration();
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) {
        ASSERT_GE(f.chips(x, y), 0);
        ASSERT_LT(f.chips(x, y), 6);
        // Looking only right and up is enough, since each pair of neighbours is met from its left
        // or lower cell.
        if (x + 1 < 9) {
          ASSERT_NE(f.chips(x, y), f.chips(x + 1, y)) << seed << ": " << x << "_" << y;
        }
        if (y + 1 < 9) {
          ASSERT_NE(f.chips(x, y), f.chips(x, y + 1)) << seed << ": " << x << "_" << y;
        }
      }
  }
}

TEST_F(FirstChipsTest, TheColourMaskIsOneCycleThroughAllSixColours) {
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    engine::Random::Seed(seed);
    Field f = Open(6, 1, 6);
    for (int x = 0; x < 6; ++x) f.chips(x, 0) = x + 1;  // labels 0..5
    f.FirstChipGeneration();
    int at = 0, steps = 0;
    // Follows the mask from 0 until 0 comes back. One cycle through all colours takes 6 steps; {4,
    // 1, 0, 2, 5, 3} would go 0, 4, 5, 3, 2, 0 and be back after 5, as 1 maps to itself. The limit
    // ends the walk if 0 never returns.
    do {
      at = f.colorMask[static_cast<size_t>(at)];
      ++steps;
    } while (at != 0 && steps <= 6);
    EXPECT_EQ(steps, 6) << seed;
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(f.chips(x, 0), f.colorMask[static_cast<size_t>(x)]);
      EXPECT_NE(f.chips(x, 0), x) << seed << ": no label keeps its own number";
    }
  }
}

TEST_F(FirstChipsTest, MissingAndBlockedCellsHoldNoChipAndStoneAndSugarStay) {
  Field f = Open(4, 1, 6);
  f.cells(0, 0) = false;
  f.blocks(1, 0) = 2;
  f.chips(2, 0) = 9;
  f.chips(3, 0) = 99;
  f.FirstChipGeneration();
  EXPECT_EQ(f.chips(0, 0), -1);
  EXPECT_EQ(f.chips(1, 0), -1);
  // Stone and sugar codes are no labels, so the colour mask passes them by.
  EXPECT_EQ(f.chips(2, 0), Field::stoneCode);
  EXPECT_EQ(f.chips(3, 0), Field::sugarCode);
}

TEST_F(FirstChipsTest, ASurroundedCellTakesTheColourThatMakesNoRunOfThree) {
  // Around (2, 2) all three colours in play; 1 above would make a run upwards, 2 one to the right.
  struct Case {
    int below2;  // the code two below the cell
    std::set<int> answers;
  };
  // The four neighbours already use all three colours, so differing from each is impossible and
  // only runs of three count. 1 would complete a run upwards and 2 one to the right. With 2 two
  // cells below, 3 makes no run and is the only answer; with 3 there, each colour makes a run, so
  // any may come.
  for (Case c : std::vector<Case>{{2, {3}}, {3, {1, 2, 3}}}) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      engine::Random::Seed(seed);
      Field f = Open(5, 5, 3);
      f.chips(2, 3) = 1;
      f.chips(2, 4) = 1;
      f.chips(3, 2) = 2;
      f.chips(4, 2) = 2;
      f.chips(2, 1) = 3;
      f.chips(2, 0) = c.below2;
      f.chips(1, 2) = 1;
      f.chips(0, 2) = 3;
      f.chips(2, 2) = 0;
      // Called directly, without the mask step of FirstChipGeneration, so the answers are labels
      // from 1 to 3 and not colour ids.
      f.NewRandomChip(2, 2, true);
      EXPECT_TRUE(c.answers.count(f.chips(2, 2))) << "below2 " << c.below2 << ", seed " << seed << ": " << f.chips(2, 2);
    }
  }
}

TEST_F(FirstChipsTest, FewColoursStillFillTheBoard) {
  for (int colours = 1; colours <= 4; ++colours) {
    engine::Random::Seed(static_cast<uint64_t>(colours));
    // With a single colour no cell can differ from its neighbours, so the fill has to settle for
    // less and still come to an end, here on a full 18 x 18 board.
    Field f = Open(18, 18, colours);
    f.FirstChipGeneration();
    std::set<int> used;
    for (int x = 0; x < 18; ++x)
      for (int y = 0; y < 18; ++y) used.insert(f.chips(x, y));
    EXPECT_EQ(static_cast<int>(used.size()), colours);
    // Each colour on the board must appear once among the first entries of the mask, so the
    // entries beyond the chip count are never used.
    for (int id : used) EXPECT_EQ(std::count(f.colorMask.begin(), f.colorMask.begin() + colours, id), 1) << colours;
  }
}

TEST_F(FirstChipsTest, LabelsOfOneNeverBecomeRed) {
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    engine::Random::Seed(seed);
    Field f = Open(3, 3, 6);
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y) f.chips(x, y) = 1;
    f.FirstChipGeneration();
    // Label 1 becomes colorMask[0]. As no label keeps its own number, that entry is never 0, the
    // id of red.
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y) EXPECT_NE(f.chips(x, y), 0) << seed;
  }
}

}  // namespace
}  // namespace board_test
