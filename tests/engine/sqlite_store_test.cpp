/*
 * Exercises SqliteStore on real files in a temporary folder, mostly by writing through one store,
 * letting it go out of scope and reading the file back through a second. Changes stay pending in
 * the store until Save commits them, so the tests compare what a reopened store sees with what was
 * last saved. Two tests fork a child and kill it to show that a save lands whole or not at all.
 * Others cover files that cannot be used: damaged or foreign ones are moved aside, and an
 * unwritable path leaves a store that works in memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "support/temp_folder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so callers check for that before they
// compare bytes.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Built by append: GCC 12 at -O3 warns falsely on "literal" + std::string.
std::string Key(const char* prefix, int i) {
  std::string key = prefix;
  key += std::to_string(i);
  return key;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a database file directly, as another program would.
void ExecRaw(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  test_support::TempFolder dir_;
  // Declared after dir_, which must be constructed before this initializer reads it.
  fs::path path_ = dir_ / "profile.db";
};

TEST_F(SqliteStoreTest, SavedValuesSurviveReopen) {
  // The extremes of int, quotes and SQL text that would break a statement pasted together from
  // strings, and an explicit length of 3 that keeps the byte after the embedded NUL.
  const std::vector<KeyValueStore::Entry> values = {
      {"Profile_inventory", std::string(R"({"seed": 250, "move": 3})")},
      {"MuteSound", 1},
      {"min", INT_MIN},
      {"max", INT_MAX},
      {"'; DROP TABLE kv; --", std::string("Robert'); DELETE FROM kv; --")},
      {"quote\"s and 'apostrophes'", std::string("\"\"''")},
      {"", std::string("empty key")},
      {"nul", std::string("a\0b", 3)},
      {"unicode ключ 種", std::string("é ☃")},
      {"long", std::string(100000, 'x')},
  };
  {
    SqliteStore store(path_);
    ASSERT_TRUE(store.IsPersistent());
    for (const auto& [key, value] : values) {
      if (const int* number = std::get_if<int>(&value))
        store.SetInt(key, *number);
      else
        store.SetString(key, std::get<std::string>(value));
    }
    ASSERT_TRUE(store.Save());
  }
  SqliteStore reopened(path_);
  std::vector<KeyValueStore::Entry> expected = values;
  // Entries() answers in key order, while the list above is in none.
  std::ranges::sort(expected);
  EXPECT_EQ(reopened.Entries(), expected);
  EXPECT_EQ(reopened.GetInt("MuteSound", 0), 1);
  // A string read of a key that holds an int gives the caller's default, not "1".
  EXPECT_EQ(reopened.GetString("MuteSound", "dflt"), "dflt");
}

TEST_F(SqliteStoreTest, OverwriteWithOtherTypeAndDeleteKeyPersist) {
  {
    SqliteStore store(path_);
    store.SetInt("a", 1);
    store.SetString("b", "text");
    store.SetInt("gone", 3);
    ASSERT_TRUE(store.Save());
    // The new type must replace the saved value: a goes from int to text, b from text to int.
    store.SetString("a", "now text");
    store.SetInt("b", 42);
    store.DeleteKey("gone");
    // Set and deleted between two saves, so the file has no row to delete and must not gain one.
    store.SetInt("brief", 1);
    store.DeleteKey("brief");
    ASSERT_TRUE(store.Save());
  }
  SqliteStore reopened(path_);
  std::vector<KeyValueStore::Entry> expected = {{"a", std::string("now text")}, {"b", 42}};
  EXPECT_EQ(reopened.Entries(), expected);
}

TEST_F(SqliteStoreTest, UnsavedChangesAreNotInTheFile) {
  {
    SqliteStore store(path_);
    store.SetInt("kept", 1);
    store.SetString("text", "saved");
    ASSERT_TRUE(store.Save());
    store.SetInt("kept", 2);
    store.SetInt("new", 3);
    store.DeleteKey("text");
    EXPECT_EQ(store.GetInt("kept", 0), 2);  // reads see writes at once
    // Even a full clear is only pending: the store closes here without Save, and closing must not
    // write.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("kept"));
  }
  SqliteStore reopened(path_);
  std::vector<KeyValueStore::Entry> expected = {{"kept", 1}, {"text", std::string("saved")}};
  EXPECT_EQ(reopened.Entries(), expected);
}

TEST_F(SqliteStoreTest, DeleteAllClearsTheFileOnSave) {
  {
    SqliteStore store(path_);
    for (int i = 0; i < 20; ++i) store.SetInt(Key("k", i), i);
    ASSERT_TRUE(store.Save());
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
  }
  {
    SqliteStore reopened(path_);
    EXPECT_TRUE(reopened.Entries().empty());
    reopened.SetInt("old", 1);
    ASSERT_TRUE(reopened.Save());
    // The clear and the write after it go out in one save. They must apply in that order, or
    // "after" would vanish along with "old".
    reopened.DeleteAll();
    reopened.SetString("after", "clear");
    ASSERT_TRUE(reopened.Save());
  }
  SqliteStore last(path_);
  std::vector<KeyValueStore::Entry> expected = {{"after", std::string("clear")}};
  EXPECT_EQ(last.Entries(), expected);
}

TEST_F(SqliteStoreTest, CreatesMissingFolders) {
  fs::path deep = dir_ / "a" / "b" / "profile.db";
  {
    SqliteStore store(deep);
    store.SetInt("x", 1);
    ASSERT_TRUE(store.Save());
  }
  EXPECT_EQ(SqliteStore(deep).GetInt("x", 0), 1);
}

TEST_F(SqliteStoreTest, FailedSaveKeepsChangesAndRetries) {
  SqliteStore store(path_);
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());

  // Another program holds the write lock, so the commit cannot happen.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes SQLite's write lock at once; a plain BEGIN would take no lock until its first
  // statement.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Log::Capture cap;
  store.SetInt("a", 2);
  store.SetString("b", "pending");
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  // Two failed saves, one line: a repeated failure is not logged again.
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_TRUE(cap.Contains(path_.string()));
  EXPECT_EQ(store.GetInt("a", 0), 2);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // Neither key is set again, so this save succeeds only if both failures left the changes
  // pending.
  EXPECT_TRUE(store.Save());
  SqliteStore reopened(path_);
  std::vector<KeyValueStore::Entry> expected = {{"a", 2}, {"b", std::string("pending")}};
  EXPECT_EQ(reopened.Entries(), expected);
}

TEST_F(SqliteStoreTest, RowsWithoutAnIntOrTextAreIgnored) {
  {
    SqliteStore store(path_);
    store.SetInt("good", 7);
    ASSERT_TRUE(store.Save());
  }
  // 1099511627776 is 2 to the power 40, too large for a 32-bit int. With the blob, the NULL and
  // the real it makes the 4 rows the log line counts.
  ExecRaw(path_,
          "INSERT INTO kv VALUES ('huge', 1099511627776, NULL), ('blob', x'00ff', NULL),"
          " ('none', NULL, NULL), ('real', 1.5, NULL)");
  Log::Capture cap;
  SqliteStore store(path_);
  EXPECT_TRUE(store.IsPersistent());
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_TRUE(cap.Contains("4 rows"));
  std::vector<KeyValueStore::Entry> expected = {{"good", 7}};
  EXPECT_EQ(store.Entries(), expected);
}

// --- crashes -------------------------------------------------------------------------

int WaitForChild(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST_F(SqliteStoreTest, KillBeforeSaveKeepsTheLastSave) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SqliteStore store(path_);
    for (int i = 0; i < 50; ++i) store.SetInt(Key("n", i), i);
    store.SetString("text", "first");
    // _exit skips destructors and exit handlers, so the child never runs on into the parent's
    // remaining tests.
    if (!store.Save()) _exit(2);
    for (int i = 0; i < 50; ++i) store.SetString(Key("n", i), "second");
    store.DeleteKey("text");
    store.SetInt("new", 1);
    store.DeleteAll();
    store.SetInt("after-clear", 1);
    // SIGKILL cannot be caught, so the store's destructor does not run and the changes since Save
    // are lost with the process.
    raise(SIGKILL);
    _exit(3);
  }
  int status = WaitForChild(child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  SqliteStore reopened(path_);
  std::vector<KeyValueStore::Entry> entries = reopened.Entries();
  // The 50 numbered keys plus "text", all from the one completed save.
  ASSERT_EQ(entries.size(), 51u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(reopened.GetInt(Key("n", i), -1), i);
  EXPECT_EQ(reopened.GetString("text", ""), "first");
}

TEST_F(SqliteStoreTest, KillDuringSavesLeavesOneWholeRound) {
  constexpr int kKeys = 200;
  std::mt19937 random(12345);
  for (int attempt = 0; attempt < 6; ++attempt) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      SqliteStore store(path_);
      // Attempts share one file, so rounds carry on from it: if n0 holds 7, this child starts at
      // 8.
      int first = store.GetInt("n0", 0) + 1;
      for (int round = first;; ++round) {
        for (int i = 0; i < kKeys; ++i) {
          store.SetInt(Key("n", i), round);
          store.SetString(Key("t", i), std::to_string(round));
        }
        if (!store.Save()) _exit(2);
        // Sent only after Save has returned, so each number the parent reads stands for a finished
        // commit.
        if (write(pipeFds[1], &round, sizeof round) != sizeof round) _exit(3);
      }
    }
    // The parent must drop its copy of the write end, or the draining loop below would wait
    // forever instead of seeing end of file.
    close(pipeFds[1]);
    int committed = 0;
    // Waits for 3 reports on the first attempt and 8 on the last, then a random pause of up to 3
    // ms moves the kill around within a save.
    for (int seen = 0; seen < 3 + attempt; ++seen)
      ASSERT_EQ(read(pipeFds[0], &committed, sizeof committed), static_cast<ssize_t>(sizeof committed));
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    kill(child, SIGKILL);
    int status = WaitForChild(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself: " << status;
    // Rounds reported just before the kill may still sit in the pipe; draining it brings committed
    // up to the last one sent.
    int later = 0;
    while (read(pipeFds[0], &later, sizeof later) == static_cast<ssize_t>(sizeof later)) committed = later;
    close(pipeFds[0]);

    SqliteStore reopened(path_);
    int round = reopened.GetInt("n0", -1);
    // The kill can fall between the commit and the report, so the file may be one round ahead:
    // after a report of 9, both 9 and 10 are right.
    EXPECT_TRUE(round == committed || round == committed + 1) << round << " after commit " << committed;
    for (int i = 0; i < kKeys; ++i) {
      // A save applied in part would leave some key on another round than n0.
      ASSERT_EQ(reopened.GetInt(Key("n", i), -1), round) << "key " << i;
      ASSERT_EQ(reopened.GetString(Key("t", i), ""), std::to_string(round)) << "key " << i;
    }
  }
}

// --- broken files --------------------------------------------------------------------

struct BrokenFile {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  void (*make)(const fs::path& path);
};

void MakeRandomBytes(const fs::path& path) {
  std::mt19937 random(7);
  std::string bytes(8192, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  WriteBytes(path, bytes);
}

void MakeTruncatedDatabase(const fs::path& path) {
  {
    SqliteStore store(path);
    for (int i = 0; i < 400; ++i) store.SetString(Key("key", i), std::string(300, 'a' + i % 26));
    store.Save();
  }
  // The values alone take 400 * 300 = 120000 bytes, so cutting the file to 12288 removes most of
  // its data. The store is closed first, in the scope above.
  fs::resize_file(path, 3 * 4096);
}

void MakeOtherTable(const fs::path& path) { ExecRaw(path, "CREATE TABLE scores(level INTEGER, best INTEGER)"); }

void MakeKvWithOtherColumns(const fs::path& path) { ExecRaw(path, "CREATE TABLE kv(name TEXT, data BLOB)"); }

class BrokenFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenFileTest, IsMovedAsideAndAFreshProfileStarts) {
  GetParam().make(path_);
  // Kept to prove that the file moved aside still holds the same bytes.
  const std::string original = ReadBytes(path_);
  ASSERT_FALSE(original.empty());
  const fs::path aside = dir_ / "profile.db.corrupt-1";
  {
    Log::Capture cap;
    SqliteStore store(path_);
    ASSERT_EQ(cap.lines().size(), 1u) << (cap.lines().empty() ? "" : cap.lines()[0]);
    EXPECT_TRUE(cap.Contains(path_.string()));
    EXPECT_TRUE(cap.Contains(aside.string())) << cap.lines()[0];
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.Entries().empty());
    store.SetInt("fresh", 1);
    EXPECT_TRUE(store.Save());
  }
  EXPECT_EQ(ReadBytes(aside), original);
  EXPECT_EQ(SqliteStore(path_).GetInt("fresh", 0), 1);

  // A second broken file goes beside the first, not over it.
  WriteBytes(path_, "not a database either, and long enough to have a header........");
  Log::Capture cap;
  SqliteStore again(path_);
  EXPECT_TRUE(cap.Contains("profile.db.corrupt-2"));
  EXPECT_EQ(ReadBytes(aside), original);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileTest,
                         ::testing::Values(BrokenFile{"RandomBytes", MakeRandomBytes},
                                           BrokenFile{"TruncatedDatabase", MakeTruncatedDatabase},
                                           BrokenFile{"OtherTable", MakeOtherTable},
                                           BrokenFile{"KvWithOtherColumns", MakeKvWithOtherColumns}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SqliteStoreTest, NowhereToWriteFallsBackToMemory) {
  WriteBytes(dir_ / "plain-file", "x");
  const fs::path unwritable[] = {
      dir_ / "plain-file" / "sub" / "profile.db",  // folder cannot be created
      "/proc/self/chipfall-profile.db",            // folder exists, file cannot be created
      dir_.path(),                                 // the path is a folder
  };
  for (const fs::path& path : unwritable) {
    Log::Capture cap;
    SqliteStore store(path);
    EXPECT_FALSE(store.IsPersistent()) << path;
    store.SetInt("MuteMusic", 1);
    EXPECT_EQ(store.GetInt("MuteMusic", 0), 1);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    // One line covers opening the store and both failed saves.
    ASSERT_EQ(cap.lines().size(), 1u) << path;
    EXPECT_TRUE(cap.Contains(path.string())) << cap.lines()[0];
    EXPECT_TRUE(cap.Contains("without saving")) << cap.lines()[0];
  }
  // The last path was the folder itself, which must stay where it is and not be moved aside like a
  // broken file.
  EXPECT_TRUE(fs::is_directory(dir_.path()));
}

}  // namespace
}  // namespace engine
