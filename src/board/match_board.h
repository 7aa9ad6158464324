#pragma once
// The match analysis over the board's cells as this class keeps them from frame to frame:
// for each position of the 18 x 18 grid the cell, its holder, which of its straight links
// are there, and the chip the holder owns with the chip's colour while it can match. Before
// each use the cells marked in BoardChanges are read again (the whole picture when the cells
// themselves changed), so a still board costs nothing to look at. The solution pass after
// one that found nothing analyses only the rows and columns of cells that gained a chip
// able to match: a new match runs through one of them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/match_types.h"
#include "engine/ref.h"

class Chip;
class Field;
class Cell;
class ChipHolder;

class MatchBoard {
 public:

  struct Spot {
    Cell* cell = nullptr;  // null: no cell at this position
    ChipHolder* holder = nullptr;
    engine::Ref<Chip> chip;  // the chip the holder owns
    int colour = -1;         // that chip's id while it can match, else -1
    bool resting = true;     // no chip, or one neither moving nor being destroyed
    bool hollow = false;     // a cell chips may fall into, holding none
    uint8_t open = 0;        // a bit per direction: a run going that way may step in here
  };

  // The board of the level in play, in step with every change marked since the last use.
  static MatchBoard& Current();

  // The match centred on the holder's cell, from the kept picture (Analyse) or from the
  // chips as they stand, for callers that change chips without marking it (AnalyseLive).
  std::optional<Solution> Analyse(const ChipHolder& holder) const;
  std::optional<Solution> AnalyseLive(const ChipHolder& holder) const;
  // The match through every cell that is on, in the order of Cell::all().
  std::vector<Solution> FindSolutions();
  // No chip a cell owns is moving or being destroyed.
  bool AtRest() const { return moving_ == 0; }
  // Some cell that chips may fall into holds none; without one, gravity has nothing to do.
  bool AnyHollow() const { return hollow_ > 0; }
  // Exchanges two cells' chips in the picture only, for the move search's trial swaps; a
  // second call undoes it. Both cells hold a chip.
  void Exchange(int ax, int ay, int bx, int by);

  // Null off the board (the field's rectangle, or the whole grid without a field).
  const Spot* At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    const Spot& s = spots_[static_cast<size_t>(y * kSide + x)];
    return s.cell ? &s : nullptr;
  }

  // For the board's rules, without bringing the picture in step: the first cell whose kept
  // picture differs from the cell as it stands though no change was marked for it, as one
  // line; empty when there is none.
  static std::string Unmarked();

 private:
  static constexpr int kSide = 18;

  static MatchBoard& Instance();

  void Rebuild();
  void Read(Spot& spot, int x, int y);
  bool Stale() const;
  // Whether a chip of colour id in (x, y) could be the centre of a run of three by the kept
  // colours alone: borders only make runs shorter, so a "no" is a "no" of the analysis.
  bool MayCentre(int x, int y, int id) const;
  template <class Colour>
  std::optional<Solution> AnalyseAs(int x, int y, Chip& centre, const Colour& colour) const;
  template <class Colour>
  std::optional<Solution> AnalyseAt(int x, int y, Chip* centre, const Colour& colour) const;

  // The spots' colours on a grid with a margin of two positions that hold none, for the
  // quick looks that decide whether a cell is worth analysing.
  static constexpr int kMargin = 2;
  static constexpr int kStride = kSide + 2 * kMargin;
  static size_t Padded(int x, int y) { return static_cast<size_t>((y + kMargin) * kStride + x + kMargin); }
  void SetColour(int x, int y, int colour);

  std::vector<Spot> spots_ = std::vector<Spot>(kSide * kSide);
  std::vector<int8_t> colours_ = std::vector<int8_t>(kStride * kStride, -1);
  std::vector<int> order_;  // positions (y * 18 + x) of the cells, in the order of Cell::all()
  int width_ = 0;
  int height_ = 0;
  int moving_ = 0;  // chips owned by a cell that are not resting
  int hollow_ = 0;  // hollow spots
  // What the picture was taken from; any of them changing means a new picture.
  uint64_t structure_ = ~uint64_t{0};
  uint64_t cellsVersion_ = 0;
  const Field* field_ = nullptr;
  bool doomed_ = false;  // it holds a cell that is being removed
  // The last pass found nothing, and these rows and columns gained a chip able to match.
  bool settledEmpty_ = false;
  uint32_t gainedRows_ = 0;
  uint32_t gainedColumns_ = 0;
};
