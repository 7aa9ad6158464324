/*
 * Runs a child program to its end, feeding its standard input and collecting both outputs, exit
 * status and peak memory. The child is spawned on three pipes with an adjusted copy of this
 * process's environment; one poll loop then serves all three pipes until both outputs close or the
 * deadline passes. Only after that is the child waited for. A descriptor of -1 means closed
 * throughout, which lets the loop and the clean-up treat finished pipes alike.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <tuple>

extern char** environ;

namespace test_support {
namespace {

// Inherited variables named in changes are left out first and those with a value appended
// afterwards, so no name appears twice. A nullopt therefore removes a variable: {A: "1", B:
// nullopt} sets A and drops B.
std::vector<std::string> Environment(const std::map<std::string, std::optional<std::string>>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const char* equals = std::strchr(*e, '=');
    if (!equals || !changes.contains(std::string(*e, static_cast<size_t>(equals - *e)))) env.emplace_back(*e);
  }
  for (const auto& [name, value] : changes)
    if (value) env.push_back(name + "=" + *value);
  return env;
}

// The pointers lead into the given strings, which must stay alive and unchanged until the spawn.
// The closing null ends the list, as argv and envp require.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

struct Pipe {
  int read = -1, write = -1;
  bool Open() {
    int fds[2];
    // Close-on-exec keeps the pipe ends themselves out of the child; the dup2 copies on 0, 1 and 2
    // do not inherit the flag. A child holding the write end of its own input would never see it
    // end.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    read = fds[0];
    write = fds[1];
    return true;
  }
};

void Close(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, const RunOptions& options) {
  ProgramRun run;
  if (argv.empty()) return run;
  // Feeding a program that stops reading its input early must fail the write, not end this
  // process; the program itself gets the usual default.
  static const bool pipeSignalIgnored = [] { return signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
  (void)pipeSignalIgnored;

  Pipe in, out, err;
  if (!in.Open() || !out.Open() || !err.Open()) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.read, 0);
  posix_spawn_file_actions_adddup2(&actions, out.write, 1);
  posix_spawn_file_actions_adddup2(&actions, err.write, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, so the child has to be given the default back
  // explicitly.
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  short flags = POSIX_SPAWN_SETSIGDEF;
  if (options.timeoutSeconds > 0) flags |= POSIX_SPAWN_SETPGROUP;  // a group of its own, killed as one
  posix_spawnattr_setflags(&attributes, flags);

  std::vector<std::string> args = argv, env = Environment(options.env);
  std::vector<char*> cargs = CStrings(args), cenv = CStrings(env);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, cargs[0], &actions, &attributes, cargs.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The parent drops the child's ends; while it held a write end, reading that output would never
  // reach end of file.
  Close(in.read);
  Close(out.write);
  Close(err.write);
  if (spawned != 0) {
    Close(in.write);
    Close(out.read);
    Close(err.read);
    // posix_spawnp returns the error number itself, so strerror takes that and not errno.
    run.err = std::string("cannot run ") + argv[0] + ": " + std::strerror(spawned);
    return run;
  }

  // Both outputs are read while the input is written, so no pipe fills up and stalls the program.
  fcntl(in.write, F_SETFL, O_NONBLOCK);
  size_t written = 0;
  if (options.input.empty()) Close(in.write);
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(options.timeoutSeconds));
  std::array<char, 65536> buffer;
  size_t errLinesSeen = 0;  // the bytes of stderr already handed on as lines
  while (out.read >= 0 || err.read >= 0) {
    // poll skips negative descriptors and reports no events for them, so closed pipes can stay in
    // the array.
    std::array<pollfd, 3> watched{{{in.write, POLLOUT, 0}, {out.read, POLLIN, 0}, {err.read, POLLIN, 0}}};
    int wait = -1;
    if (options.timeoutSeconds > 0) {
      // Worked out afresh each round, so the limit covers the whole run and not each wait.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) {
        // A negative pid signals the whole group, which exists because the same timeout condition
        // set POSIX_SPAWN_SETPGROUP.
        kill(-pid, SIGKILL);
        run.timedOut = true;
        break;
      }
      wait = static_cast<int>(left);
    }
    if (poll(watched.data(), watched.size(), wait) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (in.write >= 0 && watched[0].revents) {
      // The pipe may take only part of the input; written remembers where the next round goes on.
      const ssize_t n = write(in.write, options.input.data() + written, options.input.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
      if (n < 0 && errno != EAGAIN && errno != EINTR) written = options.input.size();  // it stopped reading
      if (written == options.input.size()) Close(in.write);
    }
    for (auto [fd, text, revents] : {std::tuple{&out.read, &run.out, watched[1].revents},
                                     std::tuple{&err.read, &run.err, watched[2].revents}}) {
      if (*fd < 0 || !revents) continue;
      const ssize_t n = read(*fd, buffer.data(), buffer.size());
      if (n > 0) text->append(buffer.data(), static_cast<size_t>(n));
      else if (n == 0 || (errno != EAGAIN && errno != EINTR)) Close(*fd);
    }
    // Only complete lines are handed on: after "ab\ncd", "ab" goes out, errLinesSeen is 3 and "cd"
    // waits for its newline.
    if (options.onErrLine)
      for (size_t end; (end = run.err.find('\n', errLinesSeen)) != std::string::npos; errLinesSeen = end + 1)
        options.onErrLine(std::string_view(run.err).substr(errLinesSeen, end - errLinesSeen));
  }
  Close(in.write);
  Close(out.read);
  Close(err.read);

  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  // Death by a signal is reported as shells do: SIGKILL (9) gives 137.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.peakKb = usage.ru_maxrss;
  return run;
}

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& input) {
  RunOptions options;
  options.input = input;
  return RunProgram(argv, options);
}

}  // namespace test_support
