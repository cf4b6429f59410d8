// What a purchase costs the save: before, the item was one write of its own (its stocks waited for the next
// production step); now the item and the stocks go in one batch. A tile is its open-tile list; a building is
// its entry in the buildings map and its construction listing.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/save_store.h"
#include "temp_dir.h"

namespace {

void WriteStocks(hex::SaveStore& store, double money) {
  store.SetFloat("numberEra", 2);
  store.SetDouble("money", money);
  store.SetDouble("food", 1);
  store.SetDouble("wood", 2);
  store.SetDouble("stone", 3);
}

void BM_TilePurchase_ItemAlone(benchmark::State& state) {
  hex::Log::SetQuiet(true);
  hex::TempDir dir("hexstead-bench");
  hex::SaveStore store(dir.String());
  std::vector<int> open(40, 1);
  for (auto _ : state) {
    ++open.back();  // a value that changes, as a purchase's does: SQLite skips rewriting an equal one
    store.SetIntList("openTiles", open);
  }
}
BENCHMARK(BM_TilePurchase_ItemAlone)->Unit(benchmark::kMicrosecond);

void BM_TilePurchase_ItemWithStocksInOneBatch(benchmark::State& state) {
  hex::Log::SetQuiet(true);
  hex::TempDir dir("hexstead-bench");
  hex::SaveStore store(dir.String());
  std::vector<int> open(40, 1);
  double money = 0;
  for (auto _ : state) {
    ++open.back();
    hex::SaveStore::Batch batch(store);
    store.SetIntList("openTiles", open);
    WriteStocks(store, money += 1);
  }
}
BENCHMARK(BM_TilePurchase_ItemWithStocksInOneBatch)->Unit(benchmark::kMicrosecond);

std::map<int, std::string> Buildings() {
  std::map<int, std::string> buildings;
  for (int id = 0; id < 40; ++id) buildings[id] = "02House";
  return buildings;
}

void BM_BuildingPurchase_EntryAlone(benchmark::State& state) {
  hex::Log::SetQuiet(true);
  hex::TempDir dir("hexstead-bench");
  hex::SaveStore store(dir.String());
  auto buildings = Buildings();
  for (auto _ : state) {
    buildings[0] = buildings[0] == "02House" ? "03House" : "02House";
    store.SetIntStringMap("buildingsDictionary", buildings);
  }
}
BENCHMARK(BM_BuildingPurchase_EntryAlone)->Unit(benchmark::kMicrosecond);

void BM_BuildingPurchase_EntryConstructionAndStocksInOneBatch(benchmark::State& state) {
  hex::Log::SetQuiet(true);
  hex::TempDir dir("hexstead-bench");
  hex::SaveStore store(dir.String());
  auto buildings = Buildings();
  double money = 0;
  for (auto _ : state) {
    buildings[0] = buildings[0] == "02House" ? "03House" : "02House";
    hex::SaveStore::Batch batch(store);
    store.SetIntStringMap("buildingsDictionary", buildings);
    store.SetIntList("constructionTiles", {7});
    WriteStocks(store, money += 1);
  }
}
BENCHMARK(BM_BuildingPurchase_EntryConstructionAndStocksInOneBatch)->Unit(benchmark::kMicrosecond);

}  // namespace
