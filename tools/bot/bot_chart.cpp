/*
 * Builds the pass-rate and score charts as lists of plain shapes and renders such a list as SVG
 * text or as pixels. Both builders start from MakeFrame, which fixes the size, background and
 * title, then add the grid, the shapes of each level and the level numbers. The list's order is
 * the painting order, so later shapes cover earlier ones. Bars and labels line up because both
 * take their x positions from the frame's step.
 */
#include "bot_chart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace bot {
namespace {

// In hex this is #282830, the text colour ReportHtml also sets for the page body.
constexpr Rgb kInk{40, 40, 48};
constexpr Rgb kGrid{220, 220, 226};
constexpr Rgb kBar{86, 132, 214};
constexpr Rgb kWhisker{20, 30, 70};
constexpr Rgb kSpread{240, 170, 70};
constexpr Rgb kWhite{255, 255, 255};

constexpr double kLeft = 56, kRight = 16, kTop = 36, kBottom = 34;
constexpr double kPlotHeight = 220;

std::string Fixed(double v, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

// The horizontal room of each level, and the chart's frame with its title.
struct Frame {
  double step;
  Chart chart;
};

// Shares 640 pixels among the levels but keeps the step between 4 and 48: 20 levels get 32 each
// and a width of 56 + 16 + 640 = 712, while 300 levels are held at 4 and widen the chart to 1272.
// No levels counts as one, which avoids a division by zero.
Frame MakeFrame(size_t levels, const std::string& title) {
  const double n = static_cast<double>(std::max<size_t>(1, levels));
  const double step = std::clamp(640.0 / n, 4.0, 48.0);
  Frame f{step, {}};
  f.chart.width = static_cast<int>(std::ceil(kLeft + kRight + step * n));
  f.chart.height = static_cast<int>(kTop + kPlotHeight + kBottom);
  f.chart.shapes.push_back({Shape::Rect, 0, 0, double(f.chart.width), double(f.chart.height), kWhite, "", ""});
  f.chart.shapes.push_back({Shape::Text, f.chart.width / 2.0, 22, 0, 14, kInk, title, ""});
  return f;
}

// Grid lines with labels at the given values of a 0..top scale.
void Grid(Chart& c, const std::vector<double>& values, double top, const std::string& suffix, double scale) {
  // Only the label is multiplied by scale, not the position: 0.25 with a top of 1 sits a quarter
  // of the way up and reads 25%. The top must not be zero.
  for (double v : values) {
    const double y = kTop + kPlotHeight * (1 - v / top);
    c.shapes.push_back({Shape::Rect, kLeft, y, c.width - kLeft - kRight, 1, kGrid, "", ""});
    c.shapes.push_back({Shape::Text, kLeft / 2, y + 4, 0, 10, kInk, Fixed(v * scale, 0) + suffix, ""});
  }
}

// Level numbers under the plot, thinned so they never overlap.
void LevelLabels(Chart& c, const std::vector<LevelStats>& levels, double step) {
  // Gives each label at least 28 pixels: a step of 10 yields ceil(2.8) = 3, so every third level
  // is numbered. Steps stop at 48, so the result is at least 1 and the loop advances.
  const size_t every = static_cast<size_t>(std::ceil(28.0 / step));
  for (size_t i = 0; i < levels.size(); i += every)
    c.shapes.push_back({Shape::Text, kLeft + step * (i + 0.5), kTop + kPlotHeight + 18, 0, 10, kInk,
                        std::to_string(levels[i].level), ""});
  c.shapes.push_back({Shape::Text, c.width / 2.0, kTop + kPlotHeight + 32, 0, 10, kInk, "LEVEL", ""});
}

// Pixel rows grow downwards: 1 maps to the plot's top at 36, 0 to its floor at 256.
double Y(double fraction) { return kTop + kPlotHeight * (1 - fraction); }

// Glyphs of 3 x 5 pixels, a row per 3 bits, top row first.
int GlyphRows(char c, int row) {
  // A character's position here picks its entry in kRows, so the two must keep the same order and
  // length.
  static const char* const kChars = "0123456789%-.ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static const int kRows[][5] = {
      {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
      {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {5, 1, 2, 4, 5}, {0, 0, 7, 0, 0},
      {0, 0, 0, 0, 2}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {7, 4, 4, 4, 7}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7},
      {7, 4, 6, 4, 4}, {7, 4, 5, 5, 7}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 7}, {5, 5, 6, 5, 5},
      {4, 4, 4, 4, 7}, {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {7, 5, 5, 5, 7}, {7, 5, 7, 4, 4}, {7, 5, 5, 7, 1},
      {6, 5, 6, 5, 5}, {7, 4, 7, 1, 7}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5},
      {5, 5, 2, 5, 5}, {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7}};
  const char* at = std::strchr(kChars, std::toupper(static_cast<unsigned char>(c)));
  // strchr also finds the closing zero of kChars, which would index past kRows. Characters without
  // a glyph, the space among them, come out blank.
  if (!at || c == '\0') return 0;
  return kRows[at - kChars][row];
}

// Sizes become whole scales: 10 and 14 both round to 2, so a glyph is 6 by 10 pixels and the next
// starts 8 further on. No gap follows the last letter, hence the width less one scale.
void DrawText(Image& image, const Shape& s) {
  const int scale = std::max(1, static_cast<int>(std::lround(s.h / 6)));
  const int advance = 4 * scale;
  const int width = static_cast<int>(s.text.size()) * advance - scale;
  const int x0 = static_cast<int>(std::lround(s.x)) - width / 2;
  const int y0 = static_cast<int>(std::lround(s.y)) - 5 * scale;
  for (size_t i = 0; i < s.text.size(); ++i)
    for (int row = 0; row < 5; ++row) {
      const int bits = GlyphRows(s.text[i], row);
      // The highest of the three bits is the left pixel: 5 sets the left and right ones.
      for (int col = 0; col < 3; ++col)
        if (bits & (4 >> col))
          image.Fill(x0 + static_cast<int>(i) * advance + col * scale, y0 + row * scale, scale, scale, s.colour);
    }
}

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Css(Rgb c) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

}  // namespace

Chart PassRateChart(const std::vector<LevelStats>& levels) {
  Frame f = MakeFrame(levels.size(), "PASS RATE PER LEVEL");
  Chart& c = f.chart;
  Grid(c, {0, 0.25, 0.5, 0.75, 1}, 1, "%", 100);
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelStats& s = levels[i];
    const double x = kLeft + f.step * i;
    const std::string tip = "level " + std::to_string(s.level) + ": " + Fixed(100 * s.passRate, 1) + " % (" +
                            Fixed(100 * s.interval.low, 1) + " to " + Fixed(100 * s.interval.high, 1) + " %), " +
                            std::to_string(s.plays) + " plays";
    // A pass rate of 0 still pushes a bar, of no height, so that each level has its one "bar".
    c.shapes.push_back({Shape::Rect, x + f.step * 0.15, Y(s.passRate), f.step * 0.7, kPlotHeight * s.passRate, kBar, tip, "bar"});
    const double mid = x + f.step / 2;
    // The caps follow the step, 14.4 wide at 48, but never get narrower than the 2-pixel stem.
    const double cap = std::max(2.0, f.step * 0.3);
    const double top = Y(s.interval.high), bottom = Y(s.interval.low);
    c.shapes.push_back({Shape::Rect, mid - 1, top, 2, std::max(1.0, bottom - top), kWhisker, "", "interval"});
    c.shapes.push_back({Shape::Rect, mid - cap / 2, top, cap, 2, kWhisker, "", ""});
    c.shapes.push_back({Shape::Rect, mid - cap / 2, bottom - 1, cap, 2, kWhisker, "", ""});
  }
  LevelLabels(c, levels, f.step);
  return c;
}

Chart ScoreChart(const std::vector<LevelStats>& levels) {
  Frame f = MakeFrame(levels.size(), "SCORE P10 TO P90 AND P50 PER LEVEL");
  Chart& c = f.chart;
  // Starting at 1 keeps the logarithm defined and the top above zero when there are no levels or
  // no points. Looking at p90 is enough, as it is the largest of the three percentiles.
  int most = 1;
  for (const LevelStats& s : levels) most = std::max(most, s.p90);
  // A round top for the scale: 1, 2 or 5 times a power of ten.
  const double magnitude = std::pow(10.0, std::floor(std::log10(static_cast<double>(most))));
  double top = magnitude;
  // A highest p90 of 3400 has the magnitude 1000: 1000 and 2000 are too low, so the top becomes
  // 5000.
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * magnitude >= most) {
      top = m * magnitude;
      break;
    }
  Grid(c, {0, top / 2, top}, top, "", 1);
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelStats& s = levels[i];
    const double x = kLeft + f.step * i;
    const double high = Y(s.p90 / top), low = Y(s.p10 / top);
    const std::string tip = "level " + std::to_string(s.level) + ": p10 " + std::to_string(s.p10) + ", p50 " +
                            std::to_string(s.p50) + ", p90 " + std::to_string(s.p90);
    // When p10 equals p90 the strip would have no height, so it is kept at 2 pixels.
    c.shapes.push_back({Shape::Rect, x + f.step * 0.2, high, f.step * 0.6, std::max(2.0, low - high), kSpread, tip, "spread"});
    c.shapes.push_back({Shape::Rect, x + f.step * 0.1, Y(s.p50 / top) - 1, f.step * 0.8, 2, kWhisker, "", "median"});
  }
  LevelLabels(c, levels, f.step);
  return c;
}

std::string ToSvg(const Chart& chart) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(chart.width) +
                    "\" height=\"" + std::to_string(chart.height) + "\" viewBox=\"0 0 " + std::to_string(chart.width) +
                    " " + std::to_string(chart.height) + "\" font-family=\"sans-serif\">\n";
  for (const Shape& s : chart.shapes) {
    const std::string cls = s.cssClass.empty() ? "" : " class=\"" + s.cssClass + "\"";
    if (s.kind == Shape::Rect) {
      svg += "<rect" + cls + " x=\"" + Fixed(s.x, 1) + "\" y=\"" + Fixed(s.y, 1) + "\" width=\"" + Fixed(s.w, 1) +
             "\" height=\"" + Fixed(s.h, 1) + "\" fill=\"" + Css(s.colour) + "\"";
      // A title element inside the rect is what browsers show as its tooltip.
      svg += s.text.empty() ? "/>\n" : "><title>" + Escape(s.text) + "</title></rect>\n";
    } else {
      svg += "<text" + cls + " x=\"" + Fixed(s.x, 1) + "\" y=\"" + Fixed(s.y, 1) + "\" font-size=\"" + Fixed(s.h, 0) +
             "\" text-anchor=\"middle\" fill=\"" + Css(s.colour) + "\">" + Escape(s.text) + "</text>\n";
    }
  }
  return svg + "</svg>\n";
}

Image ToImage(const Chart& chart) {
  Image image(chart.width, chart.height, kWhite);
  for (const Shape& s : chart.shapes) {
    if (s.kind == Shape::Text) {
      DrawText(image, s);
      continue;
    }
    // Rounds both edges rather than the size, so shapes that share an edge still meet without a
    // gap or overlap.
    const int x0 = static_cast<int>(std::lround(s.x)), y0 = static_cast<int>(std::lround(s.y));
    const int x1 = static_cast<int>(std::lround(s.x + s.w)), y1 = static_cast<int>(std::lround(s.y + s.h));
    // Thin shapes keep at least one pixel, but a height of 0 stays 0: a level nobody passed shows
    // no bar.
    image.Fill(x0, y0, std::max(1, x1 - x0), std::max(s.h > 0 ? 1 : 0, y1 - y0), s.colour);
  }
  return image;
}

}  // namespace bot
