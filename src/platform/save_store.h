#pragma once
// The key-value save store: one SQLite database per store ("SaveData.db" in the player's data directory),
// write-ahead journal, one row per key holding the key's typed value. Every write is its own committed
// statement, so a process killed at any moment loses at most the write in flight.
//
// A save file is outside input. A file that is not a database is moved aside as
// "<name>.damaged-<time>.db" and a new one is started; a value of the wrong type or shape reads as missing.
// Each such finding is logged once in one clear sentence and kept in Problems() for the screen.
//
// Types are strict: a value reads only through the getter of the type it was written with. GetFloat of a
// key written with SetDouble (or SetInt) is a damaged value, not a conversion, because a save whose types
// drifted was not written by this game and guessing could hand the player a wrong number.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hex {

class SaveStore {
 public:
  // Opens (or creates on the first write) `<directory>/<name>.db`; creates the directory if needed.
  explicit SaveStore(std::string directory, std::string name = "SaveData");
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  bool HasKey(const std::string& key);
  // Every key in the file, in text order (for tools and the save-file fuzzer).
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

  // Removes the file and its side files; later writes start a new file.
  void DeleteFile();

  // The game found a value it cannot use (a tile number outside the map, say): keeps a copy of the file as
  // it is now beside it (once per session) and records `sentence` as a problem.
  void ReportDamage(const std::string& sentence);
  const std::vector<std::string>& Problems() const;

  std::string FilePath() const;
  // "$XDG_DATA_HOME/hexstead", else "$HOME/.local/share/hexstead", else the current directory.
  static std::string DefaultDirectory();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hex
