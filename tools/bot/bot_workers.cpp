/*
 * Runs a list of tasks on threads or on forked processes and fills one record per task, at the
 * task's own index, so the order of finishing does not show in the result. Threads draw tasks from
 * a shared counter and write their records directly. Processes get fixed shares and send each
 * record as a text line through a pipe; the parent polls the pipes, decodes the lines and, when
 * one closes early, marks the play that was due as crashed and forks a successor for the rest.
 */
#include "bot_workers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "engine/world.h"

namespace bot {
namespace {

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::vector<size_t> share;  // task indices, in the order played
  // Also tells where a worker died: lines arrive in share order, so share[next] is the play it was
  // on.
  size_t next = 0;            // the first of `share` not yet reported
  std::string pending;        // bytes of an unfinished line
};

// A record's detail travels as one line from a worker process, so it is one line from any worker.
std::string OneLine(std::string detail) {
  for (char& c : detail)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return detail;
}

// One line per play: task index, end, stars, score, left, seconds (exact, as hex floats)
// and the detail, which never holds a tab or a newline.
std::string Encode(size_t index, const PlayRecord& r) {
  // Room for the widest index, three ints and two hex floats; the detail has no bound and is
  // appended outside the buffer.
  char head[160];
  std::snprintf(head, sizeof head, "%zu\t%d\t%d\t%d\t%a\t%a\t", index, static_cast<int>(r.end), r.stars, r.score,
                r.left, r.seconds);
  return head + OneLine(r.detail) + "\n";
}

// Each number must end at a tab, which `field` checks before stepping over it; the detail is
// whatever remains. False means the line is malformed, and `r` may then be partly filled.
bool Decode(const std::string& line, size_t& index, PlayRecord& r) {
  char* at = nullptr;
  const char* p = line.c_str();
  auto field = [&]() -> bool {
    if (!at || *at != '\t') return false;
    p = at + 1;
    return true;
  };
  index = std::strtoull(p, &at, 10);
  if (!field()) return false;
  r.end = static_cast<End>(std::strtol(p, &at, 10));
  if (!field()) return false;
  r.stars = static_cast<int>(std::strtol(p, &at, 10));
  if (!field()) return false;
  r.score = static_cast<int>(std::strtol(p, &at, 10));
  if (!field()) return false;
  r.left = std::strtod(p, &at);
  if (!field()) return false;
  r.seconds = std::strtod(p, &at);
  if (!field()) return false;
  r.detail = p;
  return true;
}

// write may take only part of the text, so the loop goes on from `done`. The worker ends if it can
// no longer report.
void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(3);
    done += static_cast<size_t>(n);
  }
}

[[noreturn]] void WorkerMain(int fd, const std::vector<Task>& tasks, const std::vector<size_t>& share,
                             const PlayFn& play) {
  // Sent after each play, not at the end, so the finished plays survive a crash in a later one.
  for (size_t index : share) WriteAll(fd, Encode(index, play(tasks[index])));
  close(fd);
  _exit(0);  // no exit handlers: they belong to the parent
}

Worker Spawn(const std::vector<Task>& tasks, std::vector<size_t> share, const PlayFn& play) {
  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("chipfall-bot: pipe");
    std::exit(1);
  }
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("chipfall-bot: fork");
    std::exit(1);
  }
  if (pid == 0) {
    close(fds[0]);
    WorkerMain(fds[1], tasks, share, play);
  }
  // The parent must drop its copy of the write end: while one is open, read never reports the end
  // of the pipe and a dead worker would go unnoticed. Closing it before the next fork also keeps
  // it out of later workers.
  close(fds[1]);
  Worker w;
  w.pid = pid;
  w.fd = fds[0];
  w.share = std::move(share);
  return w;
}

std::string HowItDied(int status) {
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    const char* name = strsignal(sig);
    return "killed by signal " + std::to_string(sig) + (name ? std::string(" (") + name + ")" : "");
  }
  if (WIFEXITED(status)) return "the worker exited with status " + std::to_string(WEXITSTATUS(status));
  return "the worker stopped";
}

// Each thread takes the next task not yet taken, so a long play holds up no other.
void RunOnThreads(const std::vector<Task>& tasks, size_t workers, const Pool& pool, const PlayFn& play,
                  const std::function<void(size_t)>& progress, std::vector<PlayRecord>& records) {
  std::atomic<size_t> next{0};
  std::mutex heard;
  size_t done = 0;
  auto work = [&] {
    // A world per thread, put in use before `prepare`, so that what it loads lands in this
    // thread's world.
    engine::World world;
    engine::World::Use use(world);
    if (pool.prepare) pool.prepare();
    for (size_t i; (i = next.fetch_add(1)) < tasks.size();) {
      PlayRecord r;
      try {
        r = play(tasks[i]);
      } catch (const std::exception& e) {
        r.end = End::Crashed;
        r.detail = std::string("the play threw: ") + e.what();
      }
      r.task = tasks[i];
      r.detail = OneLine(std::move(r.detail));
      // No lock is needed here: fetch_add hands out each index once, so no two threads write the
      // same slot. The lock below guards the count and the callback.
      records[i] = std::move(r);
      const std::lock_guard<std::mutex> lock(heard);
      ++done;
      if (progress) progress(done);
    }
  };
  std::vector<std::thread> threads;
  for (size_t w = 0; w < workers; ++w) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
}

void RunOnProcesses(const std::vector<Task>& tasks, size_t workers, const PlayFn& play,
                    const std::function<void(size_t)>& progress, std::vector<PlayRecord>& records) {
  std::vector<Worker> running;
  for (size_t w = 0; w < workers && w < tasks.size(); ++w) {
    std::vector<size_t> share;
    // Deals tasks out in turn: 7 tasks on 3 workers give {0, 3, 6}, {1, 4} and {2, 5}.
    for (size_t i = w; i < tasks.size(); i += workers) share.push_back(i);
    running.push_back(Spawn(tasks, std::move(share), play));
  }

  size_t done = 0;
  while (!running.empty()) {
    std::vector<pollfd> polls;
    for (const Worker& w : running) polls.push_back({w.fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      std::perror("chipfall-bot: poll");
      std::exit(1);
    }
    // Goes backwards so that erasing entry k, or appending a successor, leaves the lower entries
    // of `running` matched with `polls`.
    for (size_t k = running.size(); k-- > 0;) {
      if (polls[k].revents == 0) continue;
      Worker& w = running[k];
      char buffer[4096];
      const ssize_t n = read(w.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        w.pending.append(buffer, static_cast<size_t>(n));
        // A read can hold several lines or end inside one; the unfinished tail waits in `pending`
        // for the next read.
        for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
          size_t index = 0;
          PlayRecord r;
          // The index must be the one due next, which also proves it in range before it is used on
          // `tasks` and `records`.
          if (Decode(w.pending.substr(0, end), index, r) && w.next < w.share.size() && w.share[w.next] == index) {
            r.task = tasks[index];
            records[index] = std::move(r);
            ++w.next;
            ++done;
            if (progress) progress(done);
          }
          w.pending.erase(0, end + 1);
        }
        continue;
      }
      // The worker is gone: the first play it did not report is where it died.
      close(w.fd);
      int status = 0;
      while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
      }
      Worker gone = std::move(w);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
      // Everything was reported, so this is the normal end of a worker, whatever its exit status.
      if (gone.next >= gone.share.size()) continue;
      PlayRecord& crashed = records[gone.share[gone.next]];
      crashed.end = End::Crashed;
      crashed.detail = HowItDied(status);
      ++done;
      if (progress) progress(done);
      // Skips the play that crashed, so it is not tried again: if {0, 3, 6} died on 3, the
      // successor gets {6}.
      std::vector<size_t> rest(gone.share.begin() + static_cast<std::ptrdiff_t>(gone.next + 1), gone.share.end());
      if (!rest.empty()) running.push_back(Spawn(tasks, std::move(rest), play));
    }
  }
}

}  // namespace

std::vector<PlayRecord> RunTasks(const std::vector<Task>& tasks, const Pool& pool, const PlayFn& play,
                                 const std::function<void(size_t)>& progress) {
  std::vector<PlayRecord> records(tasks.size());
  // Set up front so that a record marked Crashed by the parent still names its play.
  for (size_t i = 0; i < tasks.size(); ++i) records[i].task = tasks[i];
  if (tasks.empty()) return records;
  // At least one worker and no more than there are tasks: 8 jobs for 3 tasks make 3 workers.
  const size_t workers = std::max<size_t>(1, std::min<size_t>(static_cast<size_t>(pool.jobs), tasks.size()));
  if (pool.kind == Workers::Threads)
    RunOnThreads(tasks, workers, pool, play, progress, records);
  else
    RunOnProcesses(tasks, workers, play, progress, records);
  return records;
}

}  // namespace bot
