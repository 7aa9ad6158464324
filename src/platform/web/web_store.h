#pragma once
// The player's profile in the browser: every key in memory, written out whole as one text to
// one slot (a localStorage key) on Save, so a page closed mid-save keeps the last whole
// save. A stored text that is not a readable profile is kept aside under a name of its own
// (never deleted) and play goes on with an empty one; when it cannot be kept aside, or the
// storage cannot be read at all, the game plays on without saving and the text stays as it was.
#include "engine/memory_store.h"
#include "platform/web/text_slot.h"

namespace platform {

class WebStore : public engine::KeyValueStore {
 public:
  // Reads the slot at once; problems are logged. The slot must outlive the store.
  explicit WebStore(TextSlot& slot);

  int GetInt(std::string_view key, int defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // One write of the whole profile when anything changed since the last successful Save.
  // On failure the changes stay in memory and the next Save tries again.
  bool Save() override;
  std::vector<Entry> Entries() const override;

  // False when the store plays without saving.
  bool IsPersistent() const { return persistent_; }

 private:
  void Open();
  void Changed() { dirty_ = persistent_; }

  TextSlot& slot_;
  engine::MemoryStore cache_;
  bool persistent_ = false;
  bool dirty_ = false;
  bool saveFailing_ = false;
};

}  // namespace platform
