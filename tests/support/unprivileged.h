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

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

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
  // The folders above it must let anyone pass. Inside the temporary folder (a TMPDIR of the
  // test run's own is 0700) they are made to, and stay so, as parts run side by side; above
  // it nothing is changed.
  std::filesystem::path temp = std::filesystem::temp_directory_path();
  if (!temp.has_filename()) temp = temp.parent_path();  // "TMPDIR=/tmp/x/"
  for (std::filesystem::path above = folder.parent_path(); !above.empty(); above = above.parent_path()) {
    struct stat info {};
    if (stat(above.c_str(), &info) != 0) return "cannot look at " + above.string();
    if (!(info.st_mode & S_IXOTH)) {
      const bool ours = std::mismatch(temp.begin(), temp.end(), above.begin(), above.end()).first == temp.end();
      if (!ours || chmod(above.c_str(), info.st_mode | S_IXOTH) != 0) return "nobody cannot reach " + folder.string();
    }
    if (above == above.root_path()) break;
  }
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
