/*
 * Turns the figures of a run into one HTML page and writes it beside a PNG of the pass-rate chart.
 * ReportHtml only builds a string: a summary, two SVG charts, a table with one Row per level and,
 * when there are faults, a list of them. WriteReport checks the folder again, writes the page,
 * then the image, and stops at the first failure. Errors travel up as strings, with an empty one
 * meaning success.
 */
#include "bot_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "bot_chart.h"

namespace bot {
namespace {

// Rounds to `digits` places: 42.649 with one digit gives 42.6. snprintf cuts the text at 31
// characters rather than running past the buffer.
std::string Fixed(double v, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

// Works character by character, so the ampersand of an entity just added is not escaped again.
// Quotes pass unchanged: the result suits text between tags, not an attribute value.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// Rates are fractions, so a passRate of 0.425 shows as 42.5 %. A missing mean or an empty list of
// stuck seeds shows as a dash.
std::string Row(const LevelStats& s) {
  std::string stuck;
  for (uint64_t seed : s.stuck) stuck += (stuck.empty() ? "" : " ") + std::to_string(seed);
  std::string stars;
  for (int n : s.stars) stars += (stars.empty() ? "" : " / ") + std::to_string(n);
  return "<tr><td>" + std::to_string(s.level) + "</td><td>" + std::to_string(s.plays) + "</td><td>" +
         std::to_string(s.wins) + "</td><td>" + Fixed(100 * s.passRate, 1) + " %</td><td>" +
         Fixed(100 * s.interval.low, 1) + " – " + Fixed(100 * s.interval.high, 1) + " %</td><td>" + stars +
         "</td><td>" + std::to_string(s.p10) + "</td><td>" + std::to_string(s.p50) + "</td><td>" +
         std::to_string(s.p90) + "</td><td>" + (s.leftOnWin ? Fixed(*s.leftOnWin, 1) : "–") + "</td><td>" +
         Fixed(s.seconds, 1) + "</td><td>" + (stuck.empty() ? "–" : stuck) + "</td></tr>\n";
}

// Empty when the whole file was written and closed, else the system's reason.
std::string WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return std::strerror(errno);
  // Cleared so a reason left by an earlier call is not reported; EIO stands in when a call fails
  // without setting one.
  errno = 0;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
  // fclose stands first in the condition, so the file is closed even after a short write and its
  // own failure still counts.
  written = std::fclose(out) == 0 && written;
  return written ? "" : std::strerror(errno ? errno : EIO);
}

}  // namespace

std::string ReportHtml(const RunSummary& run) {
  int plays = 0;
  for (const LevelStats& s : run.levels) plays += s.plays;
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>chipfall difficulty</title>\n"
      "<style>body{font-family:sans-serif;margin:24px;color:#282830}table{border-collapse:collapse;font-size:13px}"
      "td,th{border:1px solid #ccd;padding:3px 8px;text-align:right}th{background:#eef}"
      "svg{display:block;margin:12px 0}</style></head><body>\n";
  html += "<h1>How hard each level is</h1>\n<p>Pack <code>" + Escape(run.pack) + "</code>, policy <b>" +
          PolicyName(run.policy) + "</b>, " + std::to_string(plays) + " plays, play <i>i</i> of a level with seed " +
          std::to_string(run.seed) + " + <i>i</i>; " + Fixed(run.playsPerSecond, 1) +
          " plays per second. Whiskers: the 95 % Wilson interval.</p>\n";
  html += "<h2>Pass rate</h2>\n" + ToSvg(PassRateChart(run.levels));
  html += "<h2>Score</h2>\n" + ToSvg(ScoreChart(run.levels));
  html += "<h2>Per level</h2>\n<table><tr><th>level</th><th>plays</th><th>wins</th><th>pass rate</th>"
          "<th>95 % interval</th><th>stars 0 / 1 / 2 / 3</th><th>score p10</th><th>p50</th><th>p90</th>"
          "<th>left on a win</th><th>game seconds</th><th>stuck (seeds)</th></tr>\n";
  for (const LevelStats& s : run.levels) html += Row(s);
  html += "</table>\n";
  // The detail is free text, such as the message of an exception, so it is escaped; level and seed
  // are plain numbers.
  if (!run.faults.empty()) {
    html += "<h2>Faults</h2>\n<ul>\n";
    for (const PlayRecord& r : run.faults)
      html += "<li>level " + std::to_string(r.task.level) + ", seed " + std::to_string(r.task.seed) + ": " +
              Escape(r.detail) + "</li>\n";
    html += "</ul>\n";
  }
  return html + "</body></html>\n";
}

std::string CheckReportFolder(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return "--report: cannot make the folder " + dir + ": " + error.message();
  // A file of our own, so an earlier report stays as it was until the new one is written.
  const std::filesystem::path probe = std::filesystem::path(dir) / (".chipfall-bot-" + std::to_string(getpid()));
  // O_EXCL fails on a name that exists, so the probe cannot open or empty a file already there.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return "--report: cannot write in the folder " + dir + " (" + std::strerror(errno) + ")";
  ::close(fd);
  std::filesystem::remove(probe, error);
  return {};
}

std::string WriteReport(const std::string& dir, const RunSummary& run) {
  // Checked again because the folder may have changed while the plays ran.
  if (std::string e = CheckReportFolder(dir); !e.empty()) return e;
  const std::filesystem::path root(dir);
  const std::filesystem::path html = root / "index.html", png = root / "pass-rate.png";
  if (std::string e = WriteFile(html, ReportHtml(run)); !e.empty()) return "--report: cannot write " + html.string() + " (" + e + ")";
  if (std::string e = WriteFile(png, EncodePng(ToImage(PassRateChart(run.levels)))); !e.empty())
    return "--report: cannot write " + png.string() + " (" + e + ")";
  return {};
}

}  // namespace bot
