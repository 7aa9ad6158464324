#pragma once
// Runs a program the way a user would, without a shell, and waits for it to end: its exit
// status and everything it wrote to stdout and stderr.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

struct RunOptions {
  std::string input;  // the program's stdin, closed after these bytes
  // Changes to this process's environment for the program: a value sets, none removes.
  std::map<std::string, std::optional<std::string>> env;
  // When above zero, the program (and whatever it started) is killed after this many seconds.
  double timeoutSeconds = 0;
  // Called with each line of stderr (without its newline) as soon as the whole line is read.
  std::function<void(std::string_view line)> onErrLine;
};

struct ProgramRun {
  int status = -1;  // the exit status; 128 + the signal for one that was killed; -1 if it never ran
  std::string out;
  std::string err;
  bool timedOut = false;
  long peakKb = 0;  // the program's peak resident memory
};

// argv[0] is looked up on PATH when it has no slash.
ProgramRun RunProgram(const std::vector<std::string>& argv, const RunOptions& options = {});
// With these bytes on its stdin.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& input);

}  // namespace test_support
