/*
 * Answers reads and changes from the in-memory cache and touches the slot only in Open and Save.
 * persistent_ tells whether the slot may be written at all, and dirty_ whether there is something
 * to write. Changes go to the cache in either case, so callers work the same way without saving.
 */
#include "platform/web/web_store.h"

#include "engine/log.h"
#include "platform/web/profile_text.h"

namespace platform {

WebStore::WebStore(TextSlot& slot) : slot_(slot) { Open(); }

void WebStore::Open() {
  const std::string name = "store " + slot_.name() + ": ";
  std::optional<std::string> text;
  std::string failure;
  if (!slot_.Read(text, failure)) {
    engine::Log::Warning(name + "cannot be read (" + failure + "); playing without saving");
    return;
  }
  // Set only once the slot has been read, so a profile that could not be read is never overwritten
  // by an empty one.
  persistent_ = true;
  if (!text) return;  // a new player
  engine::Result<ProfileRead> read = ParseProfileText(*text, slot_.name());
  if (read) {
    cache_.Load(read->entries);
    if (read->ignored > 0)
      engine::Log::Warning(name + std::to_string(read->ignored) + " keys without an integer or text value ignored");
    return;
  }
  // The copy must exist before play goes on, since the next Save with changes replaces the slot's
  // text.
  std::optional<std::string> aside = slot_.KeepAside(*text, failure);
  if (!aside) {
    // Without a copy the slot holds the only one, so saving is turned off to keep it.
    persistent_ = false;
    engine::Log::Warning(read.error() + "; cannot keep it aside (" + failure + "); playing without saving");
    return;
  }
  engine::Log::Warning(read.error() + "; kept it as '" + *aside + "' and started an empty profile");
}

int WebStore::GetInt(std::string_view key, int defaultValue) const { return cache_.GetInt(key, defaultValue); }

std::string WebStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return cache_.GetString(key, defaultValue);
}

bool WebStore::HasKey(std::string_view key) const { return cache_.HasKey(key); }

std::vector<engine::KeyValueStore::Entry> WebStore::Entries() const { return cache_.Entries(); }

void WebStore::SetInt(std::string_view key, int value) {
  cache_.SetInt(key, value);
  // Marks the profile as changed even when the new value equals the old.
  Changed();
}

void WebStore::SetString(std::string_view key, std::string_view value) {
  cache_.SetString(key, value);
  Changed();
}

void WebStore::DeleteKey(std::string_view key) {
  cache_.DeleteKey(key);
  Changed();
}

void WebStore::DeleteAll() {
  // The slot's key is not removed; the next Save writes a profile with no keys.
  cache_.DeleteAll();
  Changed();
}

bool WebStore::Save() {
  if (!persistent_) return false;  // Said once when the store was opened.
  // Nothing to write counts as success.
  if (!dirty_) return true;
  std::string failure;
  if (!slot_.Write(ProfileText(cache_.Entries()), failure)) {
    // One line per run of failures, not one per frame that saves.
    if (!saveFailing_) engine::Log::Error("store " + slot_.name() + ": saving failed: " + failure + "; changes kept in memory");
    // dirty_ stays set, which is what makes the next Save try again.
    saveFailing_ = true;
    return false;
  }
  dirty_ = false;
  // Lets a later run of failures be logged anew.
  saveFailing_ = false;
  return true;
}

}  // namespace platform
