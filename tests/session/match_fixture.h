#pragma once
// Boards for the match tests, drawn as text, top row first:
//   R G B Y P O  a plain chip of that colour (ids 0 to 5), at rest
//   *            the wildcard (id 10)
//   S            a sugar chip
//   .            a cell without a chip
//   #            no cell
// Cells are one world unit apart; their gravity drivers are off, so nothing moves.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../board/board_fixture.h"
#include "board/block_interface.h"
#include "game/gameplay_setup.h"

namespace match_test {


// A blocker that only stands there and counts its hits.
class StandingBlock : public BlockInterface {
 public:
  int hits = 0;
  void BlockCrush(bool) override { ++hits; }
  bool CanBeCrushedByNearCell() override { return false; }
};

// A special piece whose blast takes its own chip and the chip to its right.
class RightBlast : public engine::Component, public DangerousPiece {
 public:
  ChipList& GetDangeredChips(ChipList& list) override {
    Chip* own = object().Get<Chip>();
    list.emplace_back(own);
    if (Cell* cell = own->cell())
      if (Cell* right = Cell::GetCell(cell->x + 1, cell->y))
        if (Chip* c = right->GetChip()) c->GetDangeredChips(list);
    return list;
  }
};

class MatchTest : public board_test::BoardTest {
 protected:
  void SetUp() override {
    RegisterGameplay();
    BoardTest::SetUp();
  }

  void Board(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    level.width = w;
    level.height = h;
    fieldAssistant->field = std::make_unique<Field>(w, h);
    engine::Object& folder = engine::Scene::Create("Cells");
    Cell::folder() = &folder;
    folder.SetActive(false);
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        fieldAssistant->field->chips(x, y) = -1;
        if (Code(rows, x, y) == '#') continue;
        engine::Object& object = engine::Scene::Create(Cell::ObjectName(x, y), &folder);
        object.transform.localPosition = {static_cast<float>(x), static_cast<float>(y)};
        object.Add<ChipHolder>();
        object.Add<CellGravity>();
        Cell& cell = object.Add<Cell>();
        cell.x = x;
        cell.y = y;
        fieldAssistant->field->cells(x, y) = true;
        Cell::all().Add(cell.key(), &cell);
      }
    folder.SetActive(true);
    Cell::Initialize();
    for (const auto& entry : Cell::all()) entry.second->cellGravity->SetEnabled(false);
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        const char code = Code(rows, x, y);
        if (code == 'S') {
          Chip& sugar = Put(x, y, -1);
          sugar.chipType = "SugarChip";
          sugar.move = false;
        } else if (const int id = ColourOf(code); id >= 0) {
          Chip& c = Put(x, y, id);
          c.chipType = "SimpleChip";
          c.move = false;
        }
      }
    session->state.isPlaying = true;
  }

  Chip* At(int x, int y) { return CellAt(x, y).GetChip(); }
  std::optional<Solution> Analyse(int x, int y) { return CellAt(x, y).chipHolder->AnalyzeMatch(); }
  StandingBlock& Block(int x, int y) {
    StandingBlock& b = engine::Scene::Create("Block").Add<StandingBlock>();
    CellAt(x, y).block = &b;
    return b;
  }

  // The cells of a solution's chips, in list order: "0_0 1_0 2_0".
  static std::string Cells(const Solution& s) {
    std::string out;
    for (const auto& ref : s.chips) {
      const Cell* cell = ref ? ref->cell() : nullptr;
      out += (out.empty() ? "" : " ") + (cell ? cell->key() : std::string("?"));
    }
    return out;
  }

 private:
  static char Code(const std::vector<std::string>& rows, int x, int y) {
    return rows[rows.size() - 1 - static_cast<size_t>(y)][static_cast<size_t>(x)];
  }
  static int ColourOf(char code) {
    const std::string colours = "RGBYPO";
    if (code == '*') return 10;
    const size_t i = colours.find(code);
    return i == std::string::npos ? -1 : static_cast<int>(i);
  }
};

}  // namespace match_test
