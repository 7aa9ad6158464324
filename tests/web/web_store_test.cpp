/*
 * Drives WebStore over an in-memory slot whose reads and writes can be made to fail. A store takes
 * the slot's text when it is constructed, works in memory from then on and hands text back in
 * Save. A second store built on the same slot therefore shows what was really saved. Where log
 * lines matter, the capture is opened before the step that should log.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/log.h"
#include "platform/web/profile_text.h"
#include "platform/web/web_store.h"

namespace platform {
namespace {

// The browser's storage as the store sees it: named texts, each written whole or not at all.
class FakeSlot : public TextSlot {
 public:
  std::map<std::string, std::string> texts;  // "profile" is the slot's own
  // Tests flip these between steps; a refused write changes neither `texts` nor `writes`.
  bool readable = true, writable = true;
  // Counts successful writes only, those made by KeepAside included.
  int writes = 0;

  std::string name() const override { return "localStorage 'profile'"; }
  // A missing profile is a successful read of nullopt, which is how a new player differs from
  // storage that cannot be read.
  bool Read(std::optional<std::string>& text, std::string& failure) override {
    if (!readable) {
      failure = "SecurityError: storage is off";
      return false;
    }
    auto it = texts.find("profile");
    text = it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    return true;
  }
  bool Write(const std::string& text, std::string& failure) override { return Put("profile", text, failure); }
  // Goes through Put like a save does, so turning `writable` off also stops a broken profile from
  // being kept aside.
  std::optional<std::string> KeepAside(const std::string& text, std::string& failure) override {
    if (!Put("profile.unreadable-1", text, failure)) return std::nullopt;
    return "profile.unreadable-1";
  }

 private:
  bool Put(const std::string& key, const std::string& text, std::string& failure) {
    if (!writable) {
      failure = "QuotaExceededError: full";
      return false;
    }
    ++writes;
    texts[key] = text;
    return true;
  }
};

TEST(WebStoreTest, ANewPlayersProfileIsSavedInOneWriteAndReadBackWhole) {
  FakeSlot slot;
  {
    // The inner scope ends this store before the next one is built, so whatever `again` finds has
    // come through the slot.
    WebStore store(slot);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.Entries().empty());
    store.SetInt("Profile_current_level", 3);
    store.SetString("name", "Ann");
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    EXPECT_EQ(slot.writes, 0);  // nothing leaves memory before a save
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(slot.writes, 1);
  }
  WebStore again(slot);
  EXPECT_EQ(again.GetInt("Profile_current_level", 0), 3);
  EXPECT_EQ(again.GetString("name", ""), "Ann");
  EXPECT_FALSE(again.HasKey("gone"));
}

TEST(WebStoreTest, ASaveWithNothingChangedWritesNothing) {
  FakeSlot slot;
  WebStore store(slot);
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(slot.writes, 1);
}

TEST(WebStoreTest, AFailedSaveKeepsTheChangesAndTheLastWholeSave) {
  FakeSlot slot;
  WebStore store(slot);
  store.SetInt("level", 1);
  ASSERT_TRUE(store.Save());
  const std::string saved = slot.texts["profile"];
  slot.writable = false;
  store.SetInt("level", 2);
  // Opened after the good save, so it sees only the two failing ones.
  engine::Log::Capture log;
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.lines().size(), 1u);  // one line for the run of failures
  EXPECT_TRUE(log.Contains("saving failed: QuotaExceededError")) << log.lines()[0];
  EXPECT_EQ(slot.texts["profile"], saved);
  slot.writable = true;
  ASSERT_TRUE(store.Save());
  // A new store reads 2 from the slot: the change outlived both failed saves and went out with the
  // next one that could write, without being set again.
  EXPECT_EQ(WebStore(slot).GetInt("level", 0), 2);
}

TEST(WebStoreTest, AnUnreadableProfileIsKeptAsideAndPlayStartsEmpty) {
  FakeSlot slot;
  // The closing braces are cut off, so this is no longer valid JSON although the level in it can
  // still be made out.
  slot.texts["profile"] = "{\"chipfall-profile\": 1, \"keys\": {\"level\": 9";
  engine::Log::Capture log;
  WebStore store(slot);
  // Saving stays on because the broken text now has a copy under another name, so writing over the
  // original loses nothing.
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_EQ(slot.texts["profile.unreadable-1"], "{\"chipfall-profile\": 1, \"keys\": {\"level\": 9");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("localStorage 'profile'")) << log.lines()[0];
  EXPECT_TRUE(log.Contains("kept it as 'profile.unreadable-1'")) << log.lines()[0];
  store.SetInt("level", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(ParseProfileText(slot.texts["profile"], "profile"));
}

TEST(WebStoreTest, WithoutRoomToKeepABrokenProfileAsideItIsNeverOverwritten) {
  FakeSlot slot;
  slot.texts["profile"] = "not a profile";
  // Set before the store is built, as it is the constructor that tries to keep the broken text
  // aside.
  slot.writable = false;
  engine::Log::Capture log;
  WebStore store(slot);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(log.Contains("cannot keep it aside (QuotaExceededError: full); playing without saving")) << log.lines()[0];
  slot.writable = true;  // room again later in the session: still no save over it
  store.SetInt("level", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(slot.texts["profile"], "not a profile");
  EXPECT_EQ(store.GetInt("level", 0), 1);  // play goes on in memory
}

TEST(WebStoreTest, StorageThatCannotBeReadIsNeverWritten) {
  FakeSlot slot;
  slot.readable = false;
  engine::Log::Capture log;
  WebStore store(slot);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(log.Contains("cannot be read (SecurityError: storage is off); playing without saving")) << log.lines()[0];
  store.SetInt("level", 1);
  EXPECT_FALSE(store.Save());
  // Zero writes also means that no attempt was made to keep a copy aside.
  EXPECT_EQ(slot.writes, 0);
}

TEST(WebStoreTest, DeleteAllSavesAnEmptyProfile) {
  FakeSlot slot;
  WebStore store(slot);
  store.SetInt("level", 4);
  ASSERT_TRUE(store.Save());
  // The slot still holds level 4 here, so emptying the store has to count as a change, or Save
  // would write nothing and the old profile would come back.
  store.DeleteAll();
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(WebStore(slot).Entries().empty());
}

}  // namespace
}  // namespace platform
