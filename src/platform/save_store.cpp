#include "platform/save_store.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <set>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/log.h"
#include "platform/startup_error.h"

namespace hex {
namespace {

namespace fs = std::filesystem;

// The `type` column. The numbers are part of the file format: never renumber them.
enum class ValueType : int64_t {
  kInt = 1,
  kFloat = 2,
  kDouble = 3,
  kIntList = 4,
  kFloatList = 5,
  kIntStringMap = 6,
};

const char* TypeName(int64_t code) {
  switch (static_cast<ValueType>(code)) {
    case ValueType::kInt:
      return "an int";
    case ValueType::kFloat:
      return "a float";
    case ValueType::kDouble:
      return "a double";
    case ValueType::kIntList:
      return "a list of int";
    case ValueType::kFloatList:
      return "a list of float";
    case ValueType::kIntStringMap:
      return "a map from int to text";
  }
  return "of an unknown type";
}

// --- Blob encoding ---------------------------------------------------------------------------------------
// Lists: a little-endian uint32 count, then `count` little-endian 4-byte entries (int32 or IEEE float bits).
// Maps: a uint32 count, then per entry, in rising key order: int32 key, uint32 text length, the text bytes.
// Decoding checks every length against the bytes that are really there; a blob that does not add up exactly
// is damaged.

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t GetU32(std::string_view in, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

template <class T>
uint32_t Bits(T v) {
  static_assert(sizeof(T) == 4);
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return bits;
}

template <class T>
T FromBits(uint32_t bits) {
  T v;
  std::memcpy(&v, &bits, 4);
  return v;
}

template <class T>
std::string EncodeList(const std::vector<T>& list) {
  std::string out;
  out.reserve(4 + 4 * list.size());
  PutU32(out, static_cast<uint32_t>(list.size()));
  for (T v : list) PutU32(out, Bits(v));
  return out;
}

// Empty on success, else what is wrong.
template <class T>
std::string DecodeList(std::string_view in, std::vector<T>& out) {
  if (in.size() < 4) return "it is shorter than its length field";
  uint64_t count = GetU32(in, 0);
  if (in.size() != 4 + 4 * count)
    return "it says " + std::to_string(count) + " entries but holds " + std::to_string(in.size()) + " bytes";
  out.clear();
  out.reserve(count);
  for (size_t at = 4; at < in.size(); at += 4) out.push_back(FromBits<T>(GetU32(in, at)));
  return {};
}

std::string EncodeMap(const std::map<int, std::string>& map) {
  std::string out;
  PutU32(out, static_cast<uint32_t>(map.size()));
  for (const auto& [key, text] : map) {
    PutU32(out, Bits(key));
    PutU32(out, static_cast<uint32_t>(text.size()));
    out += text;
  }
  return out;
}

std::string DecodeMap(std::string_view in, std::map<int, std::string>& out) {
  if (in.size() < 4) return "it is shorter than its length field";
  uint32_t count = GetU32(in, 0);
  if (count > (in.size() - 4) / 8)
    return "it says " + std::to_string(count) + " entries, more than fit in it";
  out.clear();
  size_t at = 4;
  for (uint32_t i = 0; i < count; ++i) {
    if (in.size() - at < 8) return "entry " + std::to_string(i) + " is cut off";
    int key = FromBits<int>(GetU32(in, at));
    uint32_t length = GetU32(in, at + 4);
    at += 8;
    if (in.size() - at < length) return "the text of entry " + std::to_string(i) + " is cut off";
    if (!out.empty() && key <= out.rbegin()->first)
      return "tile " + std::to_string(key) + " is out of order or listed twice";
    out.emplace_hint(out.end(), key, std::string(in.substr(at, length)));
    at += length;
  }
  if (at != in.size())
    return "it has " + std::to_string(in.size() - at) + " bytes left over after its entries";
  return {};
}

// --- Files -----------------------------------------------------------------------------------------------

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

// "<name>.<kind>-<time>.db", with "-2", "-3", ... added when that name is taken.
std::string FreeCopyPath(const std::string& directory, const std::string& name, const std::string& kind) {
  std::string base = directory + "/" + name + "." + kind + "-" + TimeStamp();
  std::error_code ec;
  if (!fs::exists(base + ".db", ec)) return base + ".db";
  for (int n = 2;; ++n) {
    std::string candidate = base + "-" + std::to_string(n) + ".db";
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

// The one table of a save. Compared as text with what a file holds, so it never changes.
constexpr const char* kCreateTable =
    "CREATE TABLE save (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

bool IsDamageCode(int rc) {
  int primary = rc & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// One fetched row, copied out of SQLite so the statement can be reset at once.
struct Row {
  int typeStorage = SQLITE_NULL;
  int64_t type = 0;
  int valueStorage = SQLITE_NULL;
  int64_t integer = 0;
  double real = 0;
  std::string bytes;
};

bool IsLockCode(int rc) {
  int primary = rc & 0xFF;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string WriteFailureText(int rc) {
  if ((rc & 0xFF) == SQLITE_FULL) return "the disk is full";
  return std::string("writing failed: ") + sqlite3_errstr(rc);
}

// A path as a SQLite file URI: the characters a URI gives a meaning are escaped.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

SaveStore::Unwritable simulatedUnwritable = SaveStore::Unwritable::kNothing;

}  // namespace

struct SaveStore::Impl {
  std::string directory, name;
  bool memory = false;
  sqlite3* db = nullptr;
  int folderLock = -1;  // the data folder, locked for this process while the store lives
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* keys = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  // Written by the game, not yet committed (inside a batch, or after a failed commit); nullopt: deleted.
  std::map<std::string, std::optional<Row>> pending;
  int batchDepth = 0;
  std::vector<std::string> problems;
  std::set<std::string> said;  // every sentence logged this session, so each is said once
  std::set<std::string> damagedKeys;
  bool copyKept = false;  // the current file has been copied aside this session
  bool foundDamage = false;
  std::string keptAside;
  std::string readOnlyReason;  // the save was opened read-only: nothing is ever written
  std::string writeFailure;    // the last commit failed for this reason
  bool failWritesForTests = false;
  uint64_t commits = 0;

  std::string Path() const { return memory ? ":memory:" : directory + "/" + name + ".db"; }

  ~Impl() {
    Close();
    if (folderLock >= 0) ::close(folderLock);
  }

  // --- Reporting ---

  void Say(const std::string& sentence) {
    if (!said.insert(sentence).second) return;
    problems.push_back(sentence);
    Log::Warning(sentence);
  }

  // Keeps the current file as it is beside it, once per file and session, before anything overwrites it.
  // Reports `problem`, then where the copy is.
  void ReportWithCopy(const std::string& problem) {
    foundDamage = true;
    std::string note = KeepCopyOnce();
    Say(problem);
    if (!note.empty()) Say(note);
  }

  // The sentence that says where the copy went; empty if no copy was made now. A save in memory has no
  // file, and a read-only save is never overwritten: neither needs a copy.
  std::string KeepCopyOnce() {
    if (copyKept || !db || memory || !readOnlyReason.empty()) return {};
    copyKept = true;
    std::string copy, error;
    if (!CopyFile("damaged", copy, error)) return error;
    return "The save file as it was is kept as " + copy + ".";
  }

  // Copies the file as it is now to "<name>.<kind>-<time>.db" beside it; false with a sentence saying why
  // not.
  bool CopyFile(const std::string& kind, std::string& copy, std::string& error) {
    // Fold the write-ahead journal into the file so the copy holds every committed value. This only moves
    // committed data; it changes no value. Should another reader block it, the journal is copied as well.
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    copy = FreeCopyPath(directory, name, kind);
    std::error_code ec;
    fs::copy_file(Path(), copy, ec);
    if (ec) {
      error = "The save file " + Path() + " could not be copied to " + copy + " (" + ec.message() + ").";
      return false;
    }
    std::error_code ignore;
    if (fs::file_size(Path() + "-wal", ignore) > 0 && !ignore)
      fs::copy_file(Path() + "-wal", copy + "-wal", ignore);
    return true;
  }

  void Damaged(const std::string& key, const std::string& what) {
    damagedKeys.insert(key);
    ReportWithCopy("The saved value \"" + key + "\" " + what + ", so the game treats it as missing.");
  }

  // --- Opening ---

  void OpenMemory() {
    int rc = sqlite3_open_v2(":memory:", &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) rc = Exec(kCreateTable);
    if (rc == SQLITE_OK) rc = Prepare();
    if (rc != SQLITE_OK)
      throw StartupError(std::string("No save could be kept in memory: ") + sqlite3_errstr(rc));
  }

  void OpenFile() {
    UsableDirectory();
    LockFolder();
    std::error_code ec;
    if (fs::is_directory(Path(), ec))
      throw StartupError("The save file " + Path() +
                         " is a folder. Move it out of the way (or rename it) and start the game again.");
    for (int attempt = 0; attempt < 2; ++attempt) {
      std::string reason;
      int rc = TryOpenWritable(reason);
      if (rc == SQLITE_OK && reason.empty()) return;
      int systemError = db ? sqlite3_system_errno(db) : 0;
      Close();
      if (IsLockCode(rc)) throw InUse();
      if (reason.empty() && !IsDamageCode(rc)) {
        // Not there and not makeable: there is nothing to play from and nowhere to save to.
        if (!fs::exists(Path(), ec))
          throw StartupError("The data directory " + directory + " cannot be used: " + name +
                             ".db could not be made in it (" + SystemText(rc, systemError) +
                             "). Check that the folder can be written.");
        return OpenReadOnly(UnwritableReason(rc, systemError));
      }
      if (!MoveAside(reason.empty() ? sqlite3_errstr(rc) : reason)) return;
    }
    PlayUnsaved("the save file " + Path() + " could not be started over");
  }

  StartupError InUse() const {
    return StartupError("The save in " + directory +
                        " is in use by another running copy of Hexstead. Close that copy and start again.");
  }

  // One running copy owns a data folder. SQLite's own lock alone lets two copies that open the file at the
  // same instant each take a read lock and then both fail to write; the folder's lock is taken first, in
  // one step that exactly one copy wins. It is held on the folder rather than a file in it, so it needs no
  // write access, survives the save file being moved aside or deleted, and goes with the process.
  void LockFolder() {
    if (folderLock >= 0) return;
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // unreadable: SQLite's lock still keeps a second copy off the file
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK) throw InUse();
      return;
    }
    folderLock = fd;
  }

  // The data directory exists as a folder the game can make files in, or is made; else the game cannot start.
  void UsableDirectory() {
    std::error_code ec;
    if (fs::exists(directory, ec) && !fs::is_directory(directory, ec))
      throw StartupError("The data directory " + directory +
                         " is a file, not a folder. Move the file away and start the game again.");
    fs::create_directories(directory, ec);
    if (ec)
      throw StartupError("The data directory " + directory + " could not be made (" + ec.message() +
                         "). Check that its parent folder exists and can be written.");
  }

  // SQLITE_OK when the file is open, ready and locked for this process. A file that is a database but not a
  // save of ours leaves `reason` set; a damaged file returns SQLITE_NOTADB or SQLITE_CORRUPT.
  int TryOpenWritable(std::string& reason) {
    int rc = sqlite3_open_v2(Path().c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return rc;
    Configure();
    // SQLite opens a write-protected file read-only without saying so.
    if (simulatedUnwritable != Unwritable::kNothing || sqlite3_db_readonly(db, "main") == 1)
      return SQLITE_READONLY;
    // One game process owns its save: the lock is taken at start and held, which saves the lock calls of
    // every write and keeps the journal's index in memory instead of a shared -shm file. A second process
    // gets "database is locked" and does not start.
    if ((rc = Exec("PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return rc;
    // Checked before anything is written, so that a damaged file is moved aside exactly as it was.
    if ((rc = QuickCheck()) != SQLITE_OK) return rc;
    bool hasTable = false;
    if ((rc = CheckShape(hasTable, reason)) != SQLITE_OK || !reason.empty()) return rc;
    // Write-ahead journal with synchronous=NORMAL: a commit is complete once its frames are written to the
    // journal file, which the kernel keeps even if the process is killed the next instant; recovery drops a
    // half-written last frame by its checksum, so the file always opens with every finished write. Only a
    // power cut can lose the last few commits (still never corrupting the file); FULL would guard against
    // that with an fsync per commit, which costs milliseconds on a phone at the production-step rate.
    if ((rc = Exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return rc;
    if ((rc = Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return rc;
    // A write at once, so a file that cannot be written, or is held, is found now and not at the first step.
    if ((rc = Exec("BEGIN IMMEDIATE")) != SQLITE_OK) return rc;
    if (!hasTable && (rc = Exec(kCreateTable)) != SQLITE_OK) return rc;
    if ((rc = Exec("COMMIT")) != SQLITE_OK) return rc;
    return Prepare();
  }

  void Configure() {
    sqlite3_extended_result_codes(db, 1);
    // The file is outside input: no writes to the schema, no functions with side effects from it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout(db, 100);
  }

  std::string UnwritableReason(int rc, int systemError) const {
    if ((rc & 0xFF) == SQLITE_FULL) return WriteFailureText(rc);
    std::error_code ec;
    if (simulatedUnwritable == Unwritable::kFile ||
        (fs::exists(Path(), ec) && access(Path().c_str(), W_OK) != 0))
      return "the save file " + Path() + " is read-only";
    if (simulatedUnwritable == Unwritable::kFolder || access(directory.c_str(), W_OK) != 0)
      return "the folder " + directory + " does not allow changes";
    return "the save file " + Path() + " cannot be written (" + SystemText(rc, systemError) + ")";
  }

  static std::string SystemText(int rc, int systemError) {
    return systemError ? std::strerror(systemError) : sqlite3_errstr(rc);
  }

  // The save can be read but not written: the player's game is shown, and every change stays in memory.
  void OpenReadOnly(const std::string& reason) {
    readOnlyReason = reason;
    Log::Warning("Progress is not saved: " + reason + ". The save is read as it is and left unchanged.");
    // A folder that allows no new files cannot take the journal's side file: the file is then read as
    // unchanging, which it is while nobody can write beside it.
    int rc = SQLITE_OK;
    for (const char* query : {"mode=ro", "immutable=1"}) {
      rc = sqlite3_open_v2(FileUri(Path(), query).c_str(), &db,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
      if (rc == SQLITE_OK) {
        Configure();
        rc = Exec("PRAGMA locking_mode=EXCLUSIVE");
      }
      if (rc == SQLITE_OK) rc = QuickCheck();
      std::string shape;
      bool hasTable = false;
      if (rc == SQLITE_OK) rc = CheckShape(hasTable, shape);
      if (rc == SQLITE_OK && shape.empty() && !hasTable) break;  // an empty file: a new game
      if (rc == SQLITE_OK && shape.empty() && (rc = Prepare()) == SQLITE_OK) return;
      Close();
      if (rc == SQLITE_OK || IsDamageCode(rc)) {
        foundDamage = true;
        Say("The save file " + Path() + " cannot be read (" + (shape.empty() ? sqlite3_errstr(rc) : shape) +
            ") and cannot be replaced, so a new game is played.");
        break;
      }
    }
    if (rc != SQLITE_OK && !IsDamageCode(rc))
      Say("The save file " + Path() + " cannot be read (" + sqlite3_errstr(rc) +
          "), so a new game is played.");
    Close();
    OpenMemory();
  }

  // Nothing of the file can be used or replaced: a new game is played in memory, and the player is told.
  void PlayUnsaved(const std::string& reason) {
    readOnlyReason = reason;
    Log::Warning("Progress is not saved: " + reason + ".");
    OpenMemory();
  }

  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  int QuickCheck() {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(check);
      if (rc == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        rc = text && std::string_view(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
      } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(check);
    return rc;
  }

  // The file must hold nothing, or exactly the table this store makes and its key index: a file with other
  // columns, tables, triggers or views was not written by this game.
  int CheckShape(bool& hasTable, std::string& reason) {
    sqlite3_stmt* schema = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &schema, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool foreign = false;
    while ((rc = sqlite3_step(schema)) == SQLITE_ROW) {
      std::string type = ColumnText(schema, 0), name = ColumnText(schema, 1), sql = ColumnText(schema, 2);
      if (type == "table" && name == "save" && sql == kCreateTable)
        hasTable = true;
      else if (!(type == "index" && name == "sqlite_autoindex_save_1" && sql.empty()))
        foreign = true;
    }
    sqlite3_finalize(schema);
    if (rc != SQLITE_DONE) return rc;
    if (foreign) reason = "it is a database, but not laid out as a save";
    return SQLITE_OK;
  }

  static std::string ColumnText(sqlite3_stmt* s, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? text : "";
  }

  int Prepare() {
    struct {
      sqlite3_stmt** statement;
      const char* sql;
    } const all[] = {
        {&select, "SELECT type, value FROM save WHERE key = ?1"},
        {&upsert,
         "INSERT INTO save (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&remove, "DELETE FROM save WHERE key = ?1"},
        {&keys, "SELECT key FROM save ORDER BY key"},
        {&begin, "BEGIN"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
    };
    for (const auto& s : all) {
      int rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
      if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
  }

  // Moves the file (and its journal, which belongs to it) aside under a free damaged name. The shared-memory
  // index holds nothing of the player's and is removed. When the file cannot be moved, nothing is started
  // over it: a new game is played unsaved, and false returned.
  bool MoveAside(const std::string& reason) {
    std::string aside = FreeCopyPath(directory, name, "damaged");
    std::error_code ec;
    fs::rename(Path(), aside, ec);
    if (ec) {
      Say("The save file " + Path() + " cannot be read (" + reason + ") and could not be moved aside (" +
          ec.message() + ").");
      PlayUnsaved("the save file " + Path() + " cannot be read and could not be moved aside");
      return false;
    }
    std::error_code ignore;
    if (fs::exists(Path() + "-wal", ignore)) fs::rename(Path() + "-wal", aside + "-wal", ignore);
    fs::remove(Path() + "-shm", ignore);
    copyKept = false;
    keptAside = aside;
    Say("The save file " + Path() + " cannot be read (" + reason + "); it was kept as " + aside +
        " and a new save was started.");
    return true;
  }

  void Close() {
    for (sqlite3_stmt** s : {&select, &upsert, &remove, &keys, &begin, &commit, &rollback}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    sqlite3_close_v2(db);
    db = nullptr;
  }

  // --- Reading ---

  std::optional<Row> Fetch(const std::string& key) {
    if (auto it = pending.find(key); it != pending.end()) return it->second;
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<Row> row;
    int rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) row = CopyRow();
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReadFailed(key, rc);
    return row;
  }

  Row CopyRow() {
    Row row;
    row.typeStorage = sqlite3_column_type(select, 0);
    row.type = sqlite3_column_int64(select, 0);
    row.valueStorage = sqlite3_column_type(select, 1);
    row.integer = sqlite3_column_int64(select, 1);
    row.real = sqlite3_column_double(select, 1);
    if (row.valueStorage == SQLITE_BLOB || row.valueStorage == SQLITE_TEXT) {
      auto* data = static_cast<const char*>(sqlite3_column_blob(select, 1));
      if (data) row.bytes.assign(data, static_cast<size_t>(sqlite3_column_bytes(select, 1)));
    }
    return row;
  }

  void ReadFailed(const std::string& key, int rc) {
    std::string problem = "The saved value \"" + key + "\" could not be read (" +
                          std::string(sqlite3_errstr(rc)) + "), so the game treats it as missing.";
    if (IsDamageCode(rc)) {
      damagedKeys.insert(key);
      ReportWithCopy(problem);
    } else {
      Say(problem);
    }
  }

  // The row holds a value of `wanted` type stored the way this store stores it; otherwise reports it.
  bool HasType(const Row& row, const std::string& key, ValueType wanted, int storage) {
    if (row.typeStorage != SQLITE_INTEGER || row.type != static_cast<int64_t>(wanted)) {
      Damaged(key, std::string("is ") +
                       (row.typeStorage == SQLITE_INTEGER ? TypeName(row.type) : "of an unknown type") +
                       ", not " + TypeName(static_cast<int64_t>(wanted)));
      return false;
    }
    if (row.valueStorage != storage) {
      Damaged(key, std::string("is marked as ") + TypeName(row.type) + " but holds something else");
      return false;
    }
    return true;
  }

  template <class T>
  std::optional<std::vector<T>> ReadList(const std::string& key, ValueType wanted) {
    auto row = Fetch(key);
    if (!row || !HasType(*row, key, wanted, SQLITE_BLOB)) return std::nullopt;
    std::vector<T> list;
    if (auto what = DecodeList(row->bytes, list); !what.empty()) {
      Damaged(key, std::string("(") + TypeName(row->type) + ") is damaged: " + what);
      return std::nullopt;
    }
    return list;
  }

  // --- Writing ---

  void Write(const std::string& key, ValueType type, int storage, int64_t integer, double real,
             std::string bytes = {}) {
    Row& row = pending[key].emplace();
    row.typeStorage = SQLITE_INTEGER;
    row.type = static_cast<int64_t>(type);
    row.valueStorage = storage;
    row.integer = integer;
    row.real = real;
    row.bytes = std::move(bytes);
    Commit();
  }

  void Erase(const std::string& key) {
    pending[key].reset();
    Commit();
  }

  // Every pending change in one transaction; on failure all of them stay pending for the next commit.
  void Commit() {
    if (batchDepth > 0 || pending.empty() || !readOnlyReason.empty()) return;
    int rc = failWritesForTests ? SQLITE_FULL : Run(begin);
    for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it)
      rc = it->second ? Upsert(it->first, *it->second) : Remove(it->first);
    if (rc == SQLITE_OK) rc = Run(commit);
    if (rc != SQLITE_OK) {
      if (!sqlite3_get_autocommit(db)) Run(rollback);
      return CommitFailed(rc);
    }
    pending.clear();
    ++commits;
    if (writeFailure.empty()) return;
    writeFailure.clear();
    Log::Info("Saving works again: every change is in " + Path() + ".");
  }

  void CommitFailed(int rc) {
    if (!writeFailure.empty()) return;
    writeFailure = WriteFailureText(rc);
    Log::Warning("Progress is not being saved (" + writeFailure +
                 "); the game keeps trying at every change.");
  }

  // SQLITE_OK when the statement ran to its end.
  static int Run(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  int Upsert(const std::string& key, const Row& row) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int64(upsert, 2, row.type);
    if (row.valueStorage == SQLITE_INTEGER)
      sqlite3_bind_int64(upsert, 3, row.integer);
    else if (row.valueStorage == SQLITE_FLOAT)
      sqlite3_bind_double(upsert, 3, row.real);
    else
      sqlite3_bind_blob(upsert, 3, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_STATIC);
    return Run(upsert);
  }

  int Remove(const std::string& key) {
    sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(remove);
  }

  // SQLite stores a NaN as NULL, which would destroy the player's number; such a write is refused.
  bool Writable(const std::string& key, double value) {
    if (!std::isnan(value)) return true;
    Say("The value \"" + key + "\" was not saved because it is not a number.");
    return false;
  }

  // --- Deleting the save ---

  void DeleteSave() {
    pending.clear();
    if (memory) {
      Exec("DELETE FROM save");
      return;
    }
    Close();
    if (!readOnlyReason.empty()) {
      Say("The save file " + Path() + " could not be deleted (" + readOnlyReason + ").");
      return OpenMemory();
    }
    copyKept = false;
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
      fs::remove(Path() + suffix, ec);
      if (ec) Say("The save file " + Path() + suffix + " could not be deleted (" + ec.message() + ").");
    }
    Log::Info("Deleted the save file " + Path() + ".");
    try {
      OpenFile();
    } catch (const StartupError& e) {
      PlayUnsaved(e.what());
    }
  }
};

SaveStore::SaveStore(std::string directory, std::string name) : impl_(std::make_unique<Impl>()) {
  impl_->directory = std::move(directory);
  impl_->name = std::move(name);
  impl_->OpenFile();
}

SaveStore::SaveStore(MemoryTag) : impl_(std::make_unique<Impl>()) {
  impl_->memory = true;
  impl_->OpenMemory();
}

std::unique_ptr<SaveStore> SaveStore::InMemory() {
  return std::unique_ptr<SaveStore>(new SaveStore(MemoryTag{}));
}

SaveStore::~SaveStore() = default;

SaveStore::Batch::Batch(SaveStore& store) : store_(store) {
  ++store_.impl_->batchDepth;
}

SaveStore::Batch::~Batch() {
  store_.EndBatch();
}

void SaveStore::EndBatch() {
  if (--impl_->batchDepth == 0) impl_->Commit();
}

bool SaveStore::HasKey(const std::string& key) {
  return impl_->Fetch(key).has_value();
}

std::vector<std::string> SaveStore::Keys() {
  std::set<std::string> all;
  sqlite3_stmt* s = impl_->keys;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (text) all.emplace(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
  }
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) impl_->ReadFailed("(list of keys)", rc);
  for (const auto& [key, row] : impl_->pending) {
    if (row)
      all.insert(key);
    else
      all.erase(key);
  }
  return {all.begin(), all.end()};
}

std::optional<int> SaveStore::GetInt(const std::string& key) {
  auto row = impl_->Fetch(key);
  if (!row || !impl_->HasType(*row, key, ValueType::kInt, SQLITE_INTEGER)) return std::nullopt;
  if (row->integer < INT_MIN || row->integer > INT_MAX) {
    impl_->Damaged(key, "(an int) is " + std::to_string(row->integer) + ", too large for an int");
    return std::nullopt;
  }
  return static_cast<int>(row->integer);
}

std::optional<float> SaveStore::GetFloat(const std::string& key) {
  auto row = impl_->Fetch(key);
  if (!row || !impl_->HasType(*row, key, ValueType::kFloat, SQLITE_FLOAT)) return std::nullopt;
  if (std::isfinite(row->real) && std::abs(row->real) > std::numeric_limits<float>::max()) {
    impl_->Damaged(key, "(a float) is too large for a float");
    return std::nullopt;
  }
  return static_cast<float>(row->real);
}

std::optional<double> SaveStore::GetDouble(const std::string& key) {
  auto row = impl_->Fetch(key);
  if (!row || !impl_->HasType(*row, key, ValueType::kDouble, SQLITE_FLOAT)) return std::nullopt;
  return row->real;
}

std::optional<std::vector<int>> SaveStore::GetIntList(const std::string& key) {
  return impl_->ReadList<std::vector<int>::value_type>(key, ValueType::kIntList);
}

std::optional<std::vector<float>> SaveStore::GetFloatList(const std::string& key) {
  return impl_->ReadList<std::vector<float>::value_type>(key, ValueType::kFloatList);
}

std::optional<std::map<int, std::string>> SaveStore::GetIntStringMap(const std::string& key) {
  auto row = impl_->Fetch(key);
  if (!row || !impl_->HasType(*row, key, ValueType::kIntStringMap, SQLITE_BLOB)) return std::nullopt;
  std::map<int, std::string> map;
  if (auto what = DecodeMap(row->bytes, map); !what.empty()) {
    impl_->Damaged(key, "(a map from int to text) is damaged: " + what);
    return std::nullopt;
  }
  return map;
}

void SaveStore::SetInt(const std::string& key, int value) {
  impl_->Write(key, ValueType::kInt, SQLITE_INTEGER, value, 0);
}

void SaveStore::SetFloat(const std::string& key, float value) {
  if (!impl_->Writable(key, value)) return;
  impl_->Write(key, ValueType::kFloat, SQLITE_FLOAT, 0, value);
}

void SaveStore::SetDouble(const std::string& key, double value) {
  if (!impl_->Writable(key, value)) return;
  impl_->Write(key, ValueType::kDouble, SQLITE_FLOAT, 0, value);
}

void SaveStore::SetIntList(const std::string& key, const std::vector<int>& value) {
  impl_->Write(key, ValueType::kIntList, SQLITE_BLOB, 0, 0, EncodeList(value));
}

void SaveStore::SetFloatList(const std::string& key, const std::vector<float>& value) {
  impl_->Write(key, ValueType::kFloatList, SQLITE_BLOB, 0, 0, EncodeList(value));
}

void SaveStore::SetIntStringMap(const std::string& key, const std::map<int, std::string>& value) {
  impl_->Write(key, ValueType::kIntStringMap, SQLITE_BLOB, 0, 0, EncodeMap(value));
}

void SaveStore::DeleteKey(const std::string& key) {
  impl_->Erase(key);
}

void SaveStore::DeleteFile() {
  impl_->DeleteSave();
}

std::string SaveStore::KeepCopy(const std::string& kind) {
  if (!impl_->db || impl_->memory) return {};
  Impl& store = *impl_;
  store.Commit();  // what is pending belongs in the copy
  std::string copy, error;
  if (store.CopyFile(kind, copy, error)) return copy;
  store.Say(error);
  return {};
}

void SaveStore::ReportDamage(const std::string& sentence) {
  impl_->ReportWithCopy(sentence);
}

const std::vector<std::string>& SaveStore::Problems() const {
  return impl_->problems;
}

const std::set<std::string>& SaveStore::DamagedKeys() const {
  return impl_->damagedKeys;
}

const std::string& SaveStore::KeptAsidePath() const {
  return impl_->keptAside;
}

bool SaveStore::FoundDamage() const {
  return impl_->foundDamage;
}

std::string SaveStore::NotSavingReason() const {
  return impl_->readOnlyReason.empty() ? impl_->writeFailure : impl_->readOnlyReason;
}

uint64_t SaveStore::Commits() const {
  return impl_->commits;
}

std::string SaveStore::FilePath() const {
  return impl_->Path();
}

std::string SaveStore::DefaultDirectory() {
  // Relative values are ignored, as the XDG base directory rules ask.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/hexstead";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/hexstead";
  return ".";
}

void SaveStore::SimulateUnwritableForTests(Unwritable what) {
  simulatedUnwritable = what;
}

void SaveStore::SimulateFailingWritesForTests(bool failing) {
  impl_->failWritesForTests = failing;
}

}  // namespace hex
