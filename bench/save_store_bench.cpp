// The five writes after every production step ("numberEra", then the four stocks), on a real file in a temp
// directory, through the SQLite save store (as the game does it, one batch and so one commit per step; and
// as five commits, one per write, for comparison) and through a plain store that rewrites the whole file as
// JSON and renames it over the old one after each write. All hold the same mid-game save, so the JSON store
// rewrites a file of realistic size. The store in memory, the world's default, is measured too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/save_store.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A save some hours into a game.
struct MidGameSave {
  std::vector<int> openTiles;
  std::map<int, std::string> buildings;
  std::vector<float> studyLevels;

  MidGameSave() {
    for (int tile = 0; tile < 150; ++tile) openTiles.push_back(tile);
    for (int tile = 0; tile < 120; ++tile) buildings[tile] = "03Hunters house";
    studyLevels.assign(20, 4);
  }
};

// The simple alternative: the whole save in memory, written out in full after every change.
class JsonRewriteStore {
 public:
  explicit JsonRewriteStore(fs::path file) : file_(std::move(file)), temp_(file_.string() + ".tmp") {}

  template <class T>
  void Set(const std::string& key, const T& value) {
    data_[key] = value;
    {
      std::ofstream out(temp_, std::ios::binary | std::ios::trunc);
      out << data_.dump();
    }
    fs::rename(temp_, file_);
  }

 private:
  fs::path file_, temp_;
  nlohmann::json data_ = nlohmann::json::object();
};

template <class Store>
void FillMidGame(Store& store, const MidGameSave& save);

template <>
void FillMidGame(hex::SaveStore& store, const MidGameSave& save) {
  store.SetIntList("openTiles", save.openTiles);
  store.SetIntStringMap("buildingsDictionary", save.buildings);
  store.SetFloatList("currentStudyProgressions", save.studyLevels);
  store.SetIntList("constructionTiles", {12, 40});
  store.SetInt("stageTutorial", 16);
}

template <>
void FillMidGame(JsonRewriteStore& store, const MidGameSave& save) {
  store.Set("openTiles", save.openTiles);
  nlohmann::json buildings = nlohmann::json::object();
  for (const auto& [tile, entry] : save.buildings) buildings[std::to_string(tile)] = entry;
  store.Set("buildingsDictionary", buildings);
  store.Set("currentStudyProgressions", save.studyLevels);
  store.Set("constructionTiles", std::vector<int>{12, 40});
  store.Set("stageTutorial", 16);
}

void SaveResources(hex::SaveStore& store, float era, double money, double food, double wood, double stone) {
  store.SetFloat("numberEra", era);
  store.SetDouble("money", money);
  store.SetDouble("food", food);
  store.SetDouble("wood", wood);
  store.SetDouble("stone", stone);
}

// As the game saves a production step: one batch, one commit.
struct OneCommit {
  hex::SaveStore& store;
};

template <>
void FillMidGame(OneCommit& store, const MidGameSave& save) {
  FillMidGame(store.store, save);
}

void SaveResources(OneCommit& store, float era, double money, double food, double wood, double stone) {
  hex::SaveStore::Batch batch(store.store);
  SaveResources(store.store, era, money, food, wood, stone);
}

void SaveResources(JsonRewriteStore& store, float era, double money, double food, double wood, double stone) {
  store.Set("numberEra", era);
  store.Set("money", money);
  store.Set("food", food);
  store.Set("wood", wood);
  store.Set("stone", stone);
}

// The time per iteration is the mean, which includes the journal's periodic fold into the file; the counters
// p50_us and p99_us give the typical production step and the slow ones.
template <class Store>
void BM_SaveResources(benchmark::State& state, Store& store) {
  FillMidGame(store, MidGameSave());
  double money = 70, food = 0, wood = 0, stone = 0;
  std::vector<double> stepMicroseconds;
  stepMicroseconds.reserve(1 << 16);
  for (auto _ : state) {
    money += 12.5;
    food += 3.25;
    wood += 1.5;
    stone += 0.75;
    auto start = std::chrono::steady_clock::now();
    SaveResources(store, 2, money, food, wood, stone);
    stepMicroseconds.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetItemsProcessed(state.iterations() * 5);
  std::sort(stepMicroseconds.begin(), stepMicroseconds.end());
  auto at = [&](double share) {
    return stepMicroseconds[static_cast<size_t>(share * (stepMicroseconds.size() - 1))];
  };
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
}

void BM_SaveResources_SqliteSaveStore_OneCommit(benchmark::State& state) {
  hex::Log::SetQuiet(true);
  hex::TempDir dir("hexstead-bench");
  hex::SaveStore store(dir.Path().string());
  OneCommit step{store};
  BM_SaveResources(state, step);
}
BENCHMARK(BM_SaveResources_SqliteSaveStore_OneCommit)->Unit(benchmark::kMicrosecond);

void BM_SaveResources_SqliteSaveStore_FiveCommits(benchmark::State& state) {
  hex::Log::SetQuiet(true);
  hex::TempDir dir("hexstead-bench");
  hex::SaveStore store(dir.Path().string());
  BM_SaveResources(state, store);
}
BENCHMARK(BM_SaveResources_SqliteSaveStore_FiveCommits)->Unit(benchmark::kMicrosecond);

void BM_SaveResources_MemoryStore_OneCommit(benchmark::State& state) {
  auto store = hex::SaveStore::InMemory();
  OneCommit step{*store};
  BM_SaveResources(state, step);
}
BENCHMARK(BM_SaveResources_MemoryStore_OneCommit)->Unit(benchmark::kMicrosecond);

void BM_SaveResources_JsonRewriteAndRename(benchmark::State& state) {
  hex::TempDir dir("hexstead-bench");
  JsonRewriteStore store(dir.Path() / "SaveData.json");
  BM_SaveResources(state, store);
}
BENCHMARK(BM_SaveResources_JsonRewriteAndRename)->Unit(benchmark::kMicrosecond);

}  // namespace
