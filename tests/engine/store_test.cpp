/*
 * Checks the in-memory key-value store, the process-wide choice of the current store and the
 * default path of the database file. The memory store fixes the behaviour callers rely on: one
 * value per key, whose type is that of the last write. The path test changes environment
 * variables, which belong to the whole process, so a scope guard puts them back after each case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/memory_store.h"
#include "engine/sqlite_store.h"

namespace engine {
namespace {

TEST(MemoryStoreTest, TypeWrittenLastWins) {
  MemoryStore store;
  store.SetInt("Rated", 1);
  store.SetString("Rated", "yes");
  // The text has replaced the number, so asking for an int gives the default passed in, -7, and
  // not an older value.
  EXPECT_EQ(store.GetInt("Rated", -7), -7);
  EXPECT_EQ(store.GetString("Rated", ""), "yes");
  store.SetInt("Rated", 2);
  EXPECT_EQ(store.GetInt("Rated", -7), 2);
  EXPECT_EQ(store.GetString("Rated", "none"), "none");
  EXPECT_EQ(store.GetInt("missing", 5), 5);
  EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
}

TEST(MemoryStoreTest, DeleteKeyAndDeleteAll) {
  MemoryStore store;
  store.SetInt("a", 1);
  store.SetString("b", "x");
  store.DeleteKey("a");
  // Deleting a key that was never set does nothing.
  store.DeleteKey("never-set");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_TRUE(store.Save());
}

TEST(MemoryStoreTest, EntriesAreSortedAndLoadReplacesEverything) {
  MemoryStore store;
  store.SetInt("old", 1);
  // The key b appears twice and the later value, 4, wins. The old key disappears, so loading
  // replaces the content and does not merge into it.
  store.Load({{"b", 2}, {"a", std::string("text")}, {"c", 3}, {"b", 4}});
  std::vector<KeyValueStore::Entry> expected = {{"a", std::string("text")}, {"b", 4}, {"c", 3}};
  EXPECT_EQ(store.Entries(), expected);
}

TEST(KeyValueStoreTest, CurrentFallsBackToAProcessWideMemoryStore) {
  KeyValueStore& fallback = KeyValueStore::Current();
  fallback.SetInt("MuteSound", 1);
  EXPECT_EQ(&KeyValueStore::Current(), &fallback);
  MemoryStore mine;
  KeyValueStore::SetCurrent(&mine);
  EXPECT_EQ(&KeyValueStore::Current(), &mine);
  EXPECT_FALSE(KeyValueStore::Current().HasKey("MuteSound"));
  // The current store is held by address and this one is a local, so it has to be withdrawn before
  // the test returns. The fallback was left untouched meanwhile and still holds its 1.
  KeyValueStore::SetCurrent(nullptr);
  EXPECT_EQ(KeyValueStore::Current().GetInt("MuteSound", 0), 1);
  fallback.DeleteAll();
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string because the pointer from getenv may stop being valid when the variable
    // is changed. No copy means that the variable was not set.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A copy would restore the variable a second time, at the end of its own scope.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name has to outlive the guard, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultStorePathTest, FollowsXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/p", "/data/chipfall/profile.db"},
      {nullptr, "/home/p", "/home/p/.local/share/chipfall/profile.db"},
      {"", "/home/p", "/home/p/.local/share/chipfall/profile.db"},
      {"relative/dir", "/home/p", "/home/p/.local/share/chipfall/profile.db"},
      {nullptr, nullptr, ""},
      {"relative", "also-relative", ""},
  };
  // The first variable counts only if it holds an absolute path. With "relative/dir" the result is
  // built from HOME instead, which must be absolute as well.
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultStorePath().string(), c.expected)
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
}  // namespace engine
