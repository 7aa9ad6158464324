#pragma once
// A width x height table indexed (x, y) in board coordinates: x the column from the left,
// y the row from the bottom. Out-of-range indices are a programmer error.
#include <cassert>
#include <cstddef>
#include <vector>

template <class T>
class FieldGrid {
 public:
  FieldGrid() = default;
  FieldGrid(int w, int h, T fill = T{})
      : width_(w > 0 ? w : 0), height_(h > 0 ? h : 0), cells_(static_cast<std::size_t>(width_ * height_), Box{fill}) {}

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  T& operator()(int x, int y) { return cells_[Index(x, y)].value; }
  const T& operator()(int x, int y) const { return cells_[Index(x, y)].value; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Box {
    T value;  // wrapped so that bool grids hand out real references
  };
  std::size_t Index(int x, int y) const {
    assert(Contains(x, y) && "field grid index outside the board");
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<Box> cells_;
};
