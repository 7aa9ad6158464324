#include "engine/sqlite_store.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Another game instance holding the file should not freeze a frame for long.
constexpr int kBusyTimeoutMs = 200;
const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  return fs::path(path.native() + suffix);
}

// Renames the file and its journals to "<name>.corrupt-<n>…"; the journals keep their
// suffixes so the moved copy still opens as it was.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& failure) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    fs::path aside = WithSuffix(path, ".corrupt-" + std::to_string(n));
    // A number counts as taken even if just a journal of that name is left, because SQLite would
    // pair a stale journal with the moved copy. With profile.db.corrupt-1-wal present, the file
    // goes to profile.db.corrupt-2.
    bool taken = fs::exists(aside, ec);
    for (const char* suffix : kCompanionSuffixes) taken = taken || fs::exists(WithSuffix(aside, suffix), ec);
    if (taken) continue;
    fs::rename(path, aside, ec);
    for (const char* suffix : kCompanionSuffixes) {
      if (ec) break;
      fs::path companion = WithSuffix(path, suffix);
      if (fs::exists(companion, ec)) fs::rename(companion, WithSuffix(aside, suffix), ec);
    }
    if (!ec) return aside;
    failure = "cannot move it aside: " + ec.message();
    return std::nullopt;
  }
  failure = "cannot move it aside: too many earlier copies";
  return std::nullopt;
}

// "file:" and the path with every byte but the plain ones escaped, for a URI open.
std::string FileUri(const fs::path& path) {
  static const char* const hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path.native()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

// The first of the file, its journals and its lock that is there but is no regular file (a
// link could send the writes anywhere: as root, to /etc/passwd); empty when there is none.
std::string NotARegularFile(const fs::path& path) {
  std::vector<fs::path> names{path, WithSuffix(path, ".lock")};
  for (const char* suffix : kCompanionSuffixes) names.push_back(WithSuffix(path, suffix));
  for (const fs::path& name : names) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(name, ec);
    if (ec || status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular) continue;
    return name.string() + (status.type() == fs::file_type::symlink ? " is a symbolic link" : " is not a regular file");
  }
  return {};
}

}  // namespace

struct SqliteStore::OpenFailure {
  std::string what;
  // Only a file that opens and is no healthy profile is bad; a full disk, a read-only file,
  // a busy or a missing one says nothing about it, and it must not be moved aside.
  bool fileIsBad = false;
};

// How a file is opened: to keep it, to read it, or to read it where nothing may be written
// beside it (a read-only folder or a full disk, where the write-ahead log's index cannot be
// made; the log itself is then not read, only what was last copied into the file).
enum class SqliteStore::Access { Write, Read, ReadInPlace };

struct SqliteStore::Database {
  sqlite3* handle = nullptr;
  bool writing = false;
  Statement begin, commit, rollback, upsert, erase, clear;

  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() {
    // Finalized by hand because members are destroyed after this body, and sqlite3_close refuses
    // to close a connection that still has live statements.
    begin.reset(), commit.reset(), rollback.reset(), upsert.reset(), erase.reset(), clear.reset();
    sqlite3_close(handle);
  }

  std::string Error() const { return sqlite3_errmsg(handle); }

  Statement Prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
  }

  // Runs a statement to its end and readies it for reuse; the error text is kept in failure.
  bool Run(sqlite3_stmt* statement, std::string& failure) const {
    int rc;
    do rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE) failure = Error();
    sqlite3_reset(statement);
    // Clearing matters for upsert: a column left unbound next time is then stored as NULL rather
    // than with the last key's value.
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
  }

  bool Exec(const char* sql, std::string& failure) const {
    Statement statement = Prepare(sql);
    if (!statement) {
      failure = Error();
      return false;
    }
    return Run(statement.get(), failure);
  }

  // What SQLite said, with the system's reason when there is one ("No space left on device").
  std::string Error(const std::string& what) const {
    const int error = sqlite3_system_errno(handle);
    return what + Error() + (error ? " (" + std::string(std::strerror(error)) + ")" : "");
  }

  // Only a bad file's failure is told by its step; any other is about access to it.
  OpenFailure Fail(const std::string& what) const {
    const int code = sqlite3_errcode(handle) & 0xff;
    const bool bad = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    return {Error(bad ? what : writing ? "cannot write it: " : "cannot read it: "), bad};
  }

  // Checks the file before anything is written to it, then loads every key.
  std::optional<OpenFailure> Open(const fs::path& path, Access access, MemoryStore& into) {
    const bool write = writing = access == Access::Write;
    const int flags = (write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW | (access == Access::ReadInPlace ? SQLITE_OPEN_URI : 0);
    const std::string name = access == Access::ReadInPlace ? FileUri(path) + "?immutable=1" : path.string();
    int rc = sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
    if (!handle) return OpenFailure{"cannot open: out of memory"};
    // Leave a broken file exactly as it was found when this connection closes.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (rc != SQLITE_OK) return Fail("cannot open: ");
    if (write && sqlite3_db_readonly(handle, "main") == 1) return OpenFailure{"the file is read-only"};
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);

    Statement check = Prepare("PRAGMA quick_check");
    if (!check) return Fail("not a readable database: ");
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return Fail("not a readable database: ");
    auto verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok")
      return OpenFailure{std::string("integrity check failed: ") + (verdict ? verdict : "no answer"), true};
    check.reset();

    std::string failure;
    Statement count = Prepare("SELECT count(*) FROM sqlite_master");
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return Fail("cannot read the schema: ");
    bool fresh = sqlite3_column_int(count.get(), 0) == 0;
    count.reset();
    const char* const loadSql = "SELECT key, ivalue, svalue FROM kv";
    Statement load = fresh ? nullptr : Prepare(loadSql);
    if (!fresh && !load) {
      // A database that reads but holds no table of keys (SQLITE_ERROR) is someone else's.
      const int code = sqlite3_errcode(handle) & 0xff;
      if (code == SQLITE_ERROR || code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        return OpenFailure{"not a profile (" + Error() + ")", true};
      return Fail("");
    }
    if (!write) return load ? Load(load.get(), path, into) : std::nullopt;
    // NORMAL: a killed process loses nothing committed, and a power cut may lose the last
    // save or two but never leaves a half-written profile. FULL would make every save wait
    // for the disk, and the profile is saved on every page shown.
    if (!Exec("PRAGMA journal_mode=WAL", failure) || !Exec("PRAGMA synchronous=NORMAL", failure))
      return OpenFailure{"cannot set up journaling: " + failure};
    if (fresh) {
      if (!Exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, ivalue INTEGER, svalue TEXT) WITHOUT ROWID",
                failure))
        return OpenFailure{"cannot create the table: " + failure};
      load = Prepare(loadSql);
      if (!load) return OpenFailure{"cannot read the new table: " + Error()};
    }
    if (auto failed = Load(load.get(), path, into)) return failed;

    begin = Prepare("BEGIN IMMEDIATE");
    commit = Prepare("COMMIT");
    rollback = Prepare("ROLLBACK");
    upsert = Prepare("INSERT OR REPLACE INTO kv(key, ivalue, svalue) VALUES (?1, ?2, ?3)");
    erase = Prepare("DELETE FROM kv WHERE key = ?1");
    clear = Prepare("DELETE FROM kv");
    if (!begin || !commit || !rollback || !upsert || !erase || !clear)
      return OpenFailure{"cannot prepare statements: " + Error()};
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return std::nullopt;
  }

  std::optional<OpenFailure> Load(sqlite3_stmt* load, const fs::path& path, MemoryStore& into) const {
    int ignored = 0;
    int rc;
    while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
      auto key = reinterpret_cast<const char*>(sqlite3_column_text(load, 0));
      if (!key) {
        ++ignored;
        continue;
      }
      std::string_view name(key, static_cast<size_t>(sqlite3_column_bytes(load, 0)));
      if (sqlite3_column_type(load, 2) == SQLITE_TEXT) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(load, 2));
        into.SetString(name, std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(load, 2))));
      } else if (sqlite3_column_type(load, 1) == SQLITE_INTEGER &&
                 sqlite3_column_int64(load, 1) >= INT_MIN && sqlite3_column_int64(load, 1) <= INT_MAX) {
        into.SetInt(name, static_cast<int>(sqlite3_column_int64(load, 1)));
      } else {
        ++ignored;
      }
    }
    if (rc != SQLITE_DONE) return Fail("cannot read the keys: ");
    if (ignored > 0)
      Log::Warning("store " + path.string() + ": " + std::to_string(ignored) +
                   " rows without an integer or text value ignored");
    return std::nullopt;
  }
};

fs::path DefaultStorePath() {
  fs::path base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty or relative value is passed over: with XDG_DATA_HOME set to "data" and HOME to
  // "/home/p", the base is "/home/p/.local/share".
  if (xdg && fs::path(xdg).is_absolute())
    base = xdg;
  else if (home && fs::path(home).is_absolute())
    base = fs::path(home) / ".local" / "share";
  else
    return {};
  return base / "chipfall" / "profile.db";
}

SqliteStore::SqliteStore(const fs::path& path) {
  std::error_code ec;
  // Absolute, so a name such as "file:…" is never read as a URI.
  if (!path.empty()) path_ = fs::absolute(path, ec);
  if (path_.empty()) {
    Log::Warning("store: no folder to keep the profile in; playing without saving");
    return;
  }
  fs::create_directories(path_.parent_path(), ec);
  if (ec) {
    Log::Warning("store " + path_.string() + ": cannot create folder " + path_.parent_path().string() +
                 ": " + ec.message() + "; playing without saving");
    return;
  }
  if (std::string odd = NotARegularFile(path_); !odd.empty()) {
    Log::Warning("store " + path_.string() + ": " + odd + ", which is never opened; playing without saving");
    return;
  }
  lock_.emplace(StoreLock::Take(WithSuffix(path_, ".lock")));
  if (lock_->state() != StoreLock::State::Held) {
    LoadReadOnly(lock_->reason());
    return;
  }
  if (!lock_->leftBy().empty())
    Log::Warning("store " + path_.string() + ": took over the lock left by process " + lock_->leftBy() +
                 ", which ended without closing the profile");
  OpenOrRecover();
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::OpenOrRecover() {
  const std::string name = "store " + path_.string() + ": ";
  auto db = std::make_unique<Database>();
  std::optional<OpenFailure> failed = db->Open(path_, Access::Write, cache_);
  if (!failed) {
    db_ = std::move(db);
    return;
  }
  db.reset();
  cache_.DeleteAll();
  std::error_code ec;
  if (!failed->fileIsBad || !fs::is_regular_file(path_, ec)) {
    LoadReadOnly(failed->what);
    return;
  }
  std::string moveFailure;
  std::optional<fs::path> aside = MoveAside(path_, moveFailure);
  if (!aside) {
    Log::Warning(name + failed->what + "; " + moveFailure + "; playing without saving");
    return;
  }
  db = std::make_unique<Database>();
  if (std::optional<OpenFailure> again = db->Open(path_, Access::Write, cache_)) {
    cache_.DeleteAll();
    Log::Warning(name + failed->what + "; moved it to " + aside->string() + ", but a fresh file failed too (" +
                 again->what + "); playing without saving");
    return;
  }
  db_ = std::move(db);
  Log::Warning(name + failed->what + "; moved it to " + aside->string() + " and started an empty profile");
}

void SqliteStore::LoadReadOnly(const std::string& why) {
  const std::string line = "store " + path_.string() + ": " + why;
  std::error_code ec;
  if (!fs::exists(path_, ec)) {
    Log::Warning(line + "; playing without saving");
    return;
  }
  // Without a log to read, the file is read in place: a reading connection would leave a
  // log and its index behind, made with the file's own read-only mode, and they would stop
  // the saves of the next start once the file is writable again.
  std::optional<OpenFailure> failed;
  const bool log = fs::file_size(WithSuffix(path_, "-wal"), ec) > 0 && !ec;
  for (Access access : {Access::Read, Access::ReadInPlace}) {
    if (access == Access::Read && !log) continue;
    cache_.DeleteAll();
    failed = Database().Open(path_, access, cache_);
    if (!failed) break;
  }
  if (failed) {
    cache_.DeleteAll();
    Log::Warning(line + "; cannot read it either (" + failed->what + "); playing without saving, the file is kept");
    return;
  }
  Log::Warning(line + "; the profile is loaded, playing without saving");
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) const { return cache_.GetInt(key, defaultValue); }

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return cache_.GetString(key, defaultValue);
}

bool SqliteStore::HasKey(std::string_view key) const { return cache_.HasKey(key); }

std::vector<KeyValueStore::Entry> SqliteStore::Entries() const { return cache_.Entries(); }

void SqliteStore::MarkDirty(std::string_view key) {
  if (db_ && dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void SqliteStore::SetInt(std::string_view key, int value) {
  cache_.SetInt(key, value);
  MarkDirty(key);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  cache_.SetString(key, value);
  MarkDirty(key);
}

void SqliteStore::DeleteKey(std::string_view key) {
  cache_.DeleteKey(key);
  MarkDirty(key);
}

void SqliteStore::DeleteAll() {
  cache_.DeleteAll();
  // The clear replaces all earlier changes; keys set later are marked again and written after it.
  dirty_.clear();
  clearPending_ = db_ != nullptr;
}

bool SqliteStore::WritePending(std::string& failure) {
  Database& db = *db_;
  // A failure from here on can return with the transaction still open; Save rolls it back.
  if (!db.Run(db.begin.get(), failure)) return false;
  if (clearPending_ && !db.Run(db.clear.get(), failure)) return false;
  for (const std::string& key : dirty_) {
    const Value* value = cache_.Find(key);
    sqlite3_stmt* statement = value ? db.upsert.get() : db.erase.get();
    // SQLITE_STATIC makes SQLite use these bytes without a copy. That holds because neither the
    // key nor the value changes before Run has stepped the statement and cleared its bindings.
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    // Only one value column is bound; the other stays NULL, so a key that goes from 7 to "seven"
    // loses its old integer.
    if (const int* number = value ? std::get_if<int>(value) : nullptr) {
      sqlite3_bind_int64(statement, 2, *number);
    } else if (const std::string* text = value ? std::get_if<std::string>(value) : nullptr) {
      sqlite3_bind_text64(statement, 3, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    if (!db.Run(statement, failure)) return false;
  }
  return db.Run(db.commit.get(), failure);
}

bool SqliteStore::Save() {
  if (!db_) return false;  // Said once when the store fell back to memory.
  if (dirty_.empty() && !clearPending_) return true;
  std::string failure;
  if (!WritePending(failure)) {
    if (sqlite3_get_autocommit(db_->handle) == 0) {
      std::string ignored;
      db_->Run(db_->rollback.get(), ignored);
    }
    // One line per run of failures, not one per frame that saves.
    if (!saveFailing_)
      Log::Error("store " + path_.string() + ": saving failed: " + failure + "; changes kept in memory");
    saveFailing_ = true;
    return false;
  }
  dirty_.clear();
  clearPending_ = false;
  saveFailing_ = false;
  return true;
}

}  // namespace engine
