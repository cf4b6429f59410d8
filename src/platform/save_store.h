#pragma once
// The key-value save store: one SQLite database per store ("SaveData.db" in the player's data directory),
// write-ahead journal, one row per key holding the key's typed value. A write outside a batch is committed
// at once; the writes of a Batch are committed together when it ends. Either way every change is on disk
// before the game goes on, so a process killed at any moment loses at most the commit in flight.
//
// The same store runs on a database in memory (InMemory): the world's store until the level loader sets
// the file one, so game code always has a store and every key type behaves alike in both.
//
// The file is opened, and held, when the store is made. A file held by another running copy of the game,
// a data directory that cannot be made or used and a save file that is a folder throw StartupError. A save
// that can be read but not written is opened read-only: the game plays it, every change stays in memory,
// and NotSavingReason() says why.
//
// A save file is outside input. A file that is not a database is moved aside as
// "<name>.damaged-<time>.db" and a new one is started; a value of the wrong type or shape reads as missing.
// Each such finding is logged once in one clear sentence and kept in Problems() for the screen.
//
// A write that fails (a full disk) keeps its value pending: reads see it, and every later commit tries it
// again until one lands. The failure is logged once, when it starts, and once more when saving works again.
//
// Types are strict: a value reads only through the getter of the type it was written with. GetFloat of a
// key written with SetDouble (or SetInt) is a damaged value, not a conversion, because a save whose types
// drifted was not written by this game and guessing could hand the player a wrong number.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hex {

class SaveStore {
 public:
  // Opens (or creates) `<directory>/<name>.db`, creating the directory if needed. Throws StartupError.
  explicit SaveStore(std::string directory, std::string name = "SaveData");
  // A save that lives only as long as the store.
  static std::unique_ptr<SaveStore> InMemory();
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // Writes made while a Batch lives are committed together when the outermost batch ends.
  class Batch {
   public:
    explicit Batch(SaveStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SaveStore& store_;
  };

  bool HasKey(const std::string& key);
  // Every key in the save, in text order (for tools and the save-file fuzzer).
  std::vector<std::string> Keys();
  // Missing key, or a stored value of another type or a damaged shape: nullopt (the latter is reported).
  std::optional<int> GetInt(const std::string& key);
  std::optional<float> GetFloat(const std::string& key);
  std::optional<double> GetDouble(const std::string& key);
  std::optional<std::vector<int>> GetIntList(const std::string& key);
  std::optional<std::vector<float>> GetFloatList(const std::string& key);
  std::optional<std::map<int, std::string>> GetIntStringMap(const std::string& key);

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetDouble(const std::string& key, double value);
  void SetIntList(const std::string& key, const std::vector<int>& value);
  void SetFloatList(const std::string& key, const std::vector<float>& value);
  void SetIntStringMap(const std::string& key, const std::map<int, std::string>& value);
  void DeleteKey(const std::string& key);

  // Removes the file and its side files and starts an empty save in their place.
  void DeleteFile();
  // Copies the file as it is now (pending writes committed) to "<name>.<kind>-<time>.db" beside it, for the
  // player to keep; returns the copy's path, or empty (said in the log) when there is no file to copy or
  // the copy failed.
  std::string KeepCopy(const std::string& kind);

  // The game found a value it cannot use (a tile number outside the map, say): keeps a copy of the file as
  // it is now beside it (once per session) and records `sentence` as a problem.
  void ReportDamage(const std::string& sentence);
  const std::vector<std::string>& Problems() const;
  // Keys whose stored value read as damaged this session: the game writes its own values back over them.
  const std::set<std::string>& DamagedKeys() const;

  // What the player is told about the save.
  // The file could not be read at all: it was kept aside under this path and a new save started; else empty.
  const std::string& KeptAsidePath() const;
  // Some saved values were damaged and skipped (reported through a getter or ReportDamage).
  bool FoundDamage() const;
  // Why progress is not reaching the file now (a read-only save, writes that fail); empty while it is.
  std::string NotSavingReason() const;

  // Commits that reached the save so far (for tests and benchmarks).
  uint64_t Commits() const;

  std::string FilePath() const;
  // "$XDG_DATA_HOME/hexstead", else "$HOME/.local/share/hexstead", else the current directory.
  static std::string DefaultDirectory();

  // Test hooks for what a test running as root cannot bring about: stores opened while `Unwritable` is
  // set find their file (or their folder) not writable, as a read-only file system would; a store whose
  // writes are set failing fails every commit as a full disk does.
  enum class Unwritable { kNothing, kFile, kFolder };
  static void SimulateUnwritableForTests(Unwritable what);
  void SimulateFailingWritesForTests(bool failing);

 private:
  struct MemoryTag {};
  explicit SaveStore(MemoryTag);
  void EndBatch();

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hex
