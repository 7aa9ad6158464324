#pragma once
// Runs part of a test as a user that permissions apply to. Root writes through any chmod,
// and the suite runs as root in CI, so there the part runs in a forked child that has become
// `nobody`, after the folder it works in is handed to that user. Anyone else runs it in
// place. Empty on success; else why it could not run, for the caller to skip with.
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

inline std::string RunUnprivileged(const std::filesystem::path& folder, const std::function<void()>& part) {
  if (geteuid() != 0) {
    part();
    return {};
  }
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) return "no user 'nobody' to drop root's privileges to";
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  if (chown(folder.c_str(), uid, gid) != 0) return "cannot hand the test folder to nobody";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (lchown(entry.path().c_str(), uid, gid) != 0) return "cannot hand " + entry.path().string() + " to nobody";
  // The folders above it (a TMPDIR of the test run's own is 0700) let anyone pass for as
  // long as the part runs, and no more than pass.
  std::vector<std::pair<std::filesystem::path, mode_t>> opened;
  for (std::filesystem::path above = folder.parent_path(); !above.empty(); above = above.parent_path()) {
    struct stat info {};
    if (stat(above.c_str(), &info) == 0 && !(info.st_mode & S_IXOTH) && chmod(above.c_str(), info.st_mode | S_IXOTH) == 0)
      opened.emplace_back(above, info.st_mode & 07777);
    if (above == above.root_path()) break;
  }
  struct Restore {
    std::vector<std::pair<std::filesystem::path, mode_t>>& folders;
    ~Restore() {
      for (const auto& [path, mode] : folders) chmod(path.c_str(), mode);
    }
  } restore{opened};
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    constexpr int kCannotDrop = 77;
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 || geteuid() == 0) _exit(kCannotDrop);
    part();
    std::fflush(stdout);  // the child's failures are printed; its exit status tells the parent
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return "cannot drop root's privileges (setuid)";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the part run as nobody failed (its lines are above); status " << status;
  return {};
}

}  // namespace test_support
