#pragma once
// The difficulty report: one HTML page that reads offline (charts inline as SVG, no
// script, no fetched file) and a PNG of the pass-rate chart to put in a README.
#include <string>

#include "bot_json.h"

namespace bot {

// Writes DIR/index.html and DIR/pass-rate.png, making DIR when it is missing.
// Empty on success, else the one line of what failed.
std::string WriteReport(const std::string& dir, const RunSummary& run);

// Makes DIR when it is missing and checks a file can be written in it, so a run is refused
// before it plays rather than losing its report at the end. Empty when it can.
std::string CheckReportFolder(const std::string& dir);

// The page itself.
std::string ReportHtml(const RunSummary& run);

}  // namespace bot
