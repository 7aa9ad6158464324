#pragma once
// The report's charts as a few plain shapes, drawn once and then written either as inline
// SVG for the HTML page or into a picture for the PNG, so both show the same chart.
#include <string>
#include <vector>

#include "bot_stats.h"
#include "png_writer.h"

namespace bot {

struct Shape {
  enum Kind { Rect, Text } kind = Rect;
  double x = 0, y = 0, w = 0, h = 0;  // Text: x, y is the baseline's middle; h the size
  Rgb colour;
  std::string text;     // Text: the words; Rect: a tooltip (may be empty)
  std::string cssClass;  // e.g. "bar"
};

struct Chart {
  int width = 0;
  int height = 0;
  std::vector<Shape> shapes;
};

// Pass rate per level with its interval as a whisker: one "bar" per level.
Chart PassRateChart(const std::vector<LevelStats>& levels);
// Score from p10 to p90 per level with a tick at p50: one "spread" per level.
Chart ScoreChart(const std::vector<LevelStats>& levels);

std::string ToSvg(const Chart& chart);
// Text in a small block font of capitals, digits and a few signs, at whole-pixel scales.
Image ToImage(const Chart& chart);

}  // namespace bot
