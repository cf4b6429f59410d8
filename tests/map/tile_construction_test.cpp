// Construction on a tile: timing, save entries, restarts, destruction, completion and the boosters.
#include <gtest/gtest.h>

#include "core/building_data.h"
#include "map/building_progress.h"
#include "map_fixture.h"
#include "platform/image.h"

namespace hex::test {
namespace {

// Drives construction and neighbour boosts on seven-tile maps through MapFixture, then compares
// the outcome with tile fields, building objects and the saved lists. A test starts a map, in some
// cases from a save written beforehand, opens tiles by Buy or through that save, places buildings
// and steps game time frame by frame. Start rebuilds the world with its player and tiles, so
// settings and references belong after it. Expected times and percentages rest on the building
// records in the content directory, except where a test registers its own.
constexpr float kFrame = 0.1f;

// The research cut is a percentage off the needed time: 15 less 20 percent is 12. The speed-up
// leaves timeConstruction alone and makes time count threefold, so 12 is reached after 4 seconds
// and 15 after 5.
TEST(TileConstructionTest, ConstructionTimeFollowsTheResearchCutAndTheSpeedUp) {
  struct Case {
    float studyTimeConstruction;
    bool speedUp;
    float needed;    // timeConstruction
    float realTime;  // seconds until completion
  };
  // The Farm of era 0 takes 15 seconds.
  for (Case c :
       {Case{0, false, 15, 15}, Case{20, false, 12, 12}, Case{20, true, 12, 4}, Case{0, true, 15, 5}}) {
    SCOPED_TRACE(testing::Message() << c.studyTimeConstruction << " " << c.speedUp);
    MapFixture map;
    map.Start(HexRings(1));
    // Both settings follow Start, which creates a new PlayerData and GameHelper, and precede
    // Place, after which timeConstruction is expected to contain the cut already.
    map.Player().studyTimeConstruction = c.studyTimeConstruction;
    GameHelper::gameHelper->speedUpConstractionEnable = c.speedUp;
    map.Buy(1);
    map.Place(1, "Farm");
    EXPECT_FLOAT_EQ(map.Tile(1).timeConstruction, c.needed);
    // Completion is noticed on whole frames, so one frame of difference is allowed, plus a little
    // for float rounding. A construction that never ends returns about 100 and fails here.
    EXPECT_NEAR(map.RunUntilComplete(1, 100, kFrame), c.realTime, kFrame * 1.01f);
  }
}

TEST(TileConstructionTest, TheBuildingRisesWhileTheBarFillsAndCompletionClearsTheVisuals) {
  MapFixture map;
  map.Start(HexRings(1));
  map.Buy(1);
  map.Place(1, "Farm");
  TileController& tile = map.Tile(1);
  EXPECT_FALSE(tile.innerModel->ActiveSelf());
  ASSERT_TRUE(tile.buildingInst && tile.buildingProgress && tile.particleConstructionInst);
  EXPECT_TRUE(map.Building(1)->isConstraction);
  EXPECT_EQ(map.Building(1)->buildingData->AssetName(), "Farm0");
  EXPECT_FLOAT_EQ(tile.startPosBuildingInst.y, -1);
  EXPECT_EQ(map.Store().GetIntList("constructionTiles"), std::vector<int>{1});

  // Half of the Farm's 15 seconds: the progress and the bar stand at 0.5, and the building has
  // risen from -1 to -0.5 on its way to the tile's own height.
  map.Run(7.5f, kFrame);
  EXPECT_NEAR(tile.percentDistEndStartPosBuildingInst, 0.5f, 0.01f);
  EXPECT_NEAR(tile.buildingProgress->imageProgress->FillAmount(), 0.5f, 0.01f);
  EXPECT_NEAR(tile.buildingInst->GetTransform().Position().y, -0.5f, 0.01f);

  // About 7.5 seconds remain, so the limit of 10 is enough; if it ran out first, the next check
  // would fail.
  map.RunUntilComplete(1, 10);
  EXPECT_FALSE(tile.isConstruction);
  EXPECT_TRUE(tile.isBuilding);
  EXPECT_EQ(tile.currentTimeConstruction, 0);
  EXPECT_FALSE(map.Building(1)->isConstraction);
  EXPECT_EQ(tile.buildingInst->GetTransform().Position(), tile.GetTransform().Position());
  EXPECT_FALSE(tile.buildingProgress);
  EXPECT_EQ(map.Store().GetIntList("constructionTiles"), std::vector<int>{});
  EXPECT_EQ(map.Store().GetIntStringMap("buildingsDictionary")->at(1), "00Farm");
  // The save list and the progress reference are checked right at completion, but the bar and
  // particle objects only after two more frames.
  map.Run(0.2f);
  EXPECT_FALSE(tile.uIBuildingProgressInst);
  EXPECT_FALSE(tile.particleConstructionInst);
  EXPECT_TRUE(tile.particleConstructionCompliteInst) << "the completion effect stays two seconds";
  map.Run(2.0f);
  EXPECT_FALSE(tile.particleConstructionCompliteInst);
}

TEST(TileConstructionTest, ARestoredConstructionStartsAgainFromZero) {
  MapFixture map;
  map.Start(HexRings(1));
  map.Buy(1);
  map.Place(1, "Farm");
  map.Run(10, kFrame);  // 5 seconds left
  // Starting again without Save reloads what the first game stored. The save keeps the tile in
  // constructionTiles but not the 10 seconds already spent, so the full 15 are needed again.
  map.Start(HexRings(1));
  // Taken only now, because the second Start destroyed the first world and its tiles.
  TileController& tile = map.Tile(1);
  EXPECT_TRUE(tile.isConstruction && tile.isBuilding);
  EXPECT_EQ(tile.currentTimeConstruction, 0);
  EXPECT_NEAR(map.RunUntilComplete(1, 100, kFrame), 15, kFrame * 1.01f);
}

TEST(TileConstructionTest, DestroyingHalfwayClearsTheTileAndTheNextConstructionStartsFromZero) {
  MapFixture map;
  map.Start(HexRings(1));
  map.Buy(1);
  map.Place(1, "Farm");
  map.Run(7.5f, kFrame);
  TileController& tile = map.Tile(1);
  tile.DestroyBuilding();
  EXPECT_FALSE(tile.isBuilding || tile.isConstruction);
  EXPECT_EQ(tile.nameBuilding, "");
  EXPECT_TRUE(tile.innerModel->ActiveSelf());
  EXPECT_FALSE(tile.canvasTile->ActiveSelf());
  EXPECT_EQ(map.Store().GetIntList("constructionTiles"), std::vector<int>{});
  EXPECT_EQ(map.Store().GetIntStringMap("buildingsDictionary")->count(1), 0u);
  map.Run(kFrame);
  EXPECT_FALSE(tile.buildingInst || tile.uIBuildingProgressInst || tile.particleConstructionInst);
  // Looks among the tile's children as well, since a cleared buildingInst alone would not show
  // that the building object is gone.
  EXPECT_EQ(tile.GetGameObject().FindChild("Farm0"), nullptr);

  map.Place(1, "Mine", 0);
  // The 7.5 seconds spent on the Farm must not carry over; otherwise the Mine, which also takes
  // 15, would finish in half its time.
  EXPECT_EQ(tile.currentTimeConstruction, 0);
  EXPECT_NEAR(map.RunUntilComplete(1, 100, kFrame), 15, kFrame * 1.01f);
}

TEST(TileConstructionTest, ABarWithoutItsComponentIsRemovedAtCompletionToo) {
  MapFixture map;
  map.Start(HexRings(1));
  // The bar template has to be swapped before Place, which creates the bar from it.
  map.Tile(1).uIBuildingProgress = map.GetWorld().CreateTemplate("Plain bar");
  map.Buy(1);
  map.Place(1, "Farm");
  // A separate reference to the bar follows the object itself, so the last check cannot pass
  // merely because the tile cleared its own field.
  Ref<GameObject> bar = map.Tile(1).uIBuildingProgressInst;
  ASSERT_TRUE(bar);
  map.RunUntilComplete(1, 20);
  map.Run(kFrame);
  EXPECT_FALSE(bar);
}

TEST(TileConstructionTest, TheTemplateIsFoundByKindAndEra) {
  MapFixture map;
  // The saved entry "03Farm" must lead to the template named by kind and era, "Farm3", and
  // numberBuilding must be that template's index in the tile's buildings.
  map.Save({0, 1}, {{0, "00Capital"}, {1, "03Farm"}});
  map.Start(HexRings(1));
  ASSERT_TRUE(map.Building(1));
  EXPECT_EQ(map.Building(1)->buildingData->AssetName(), "Farm3");
  EXPECT_EQ(map.Tile(1).buildings[static_cast<size_t>(map.Tile(1).numberBuilding)]->Name(), "Farm3");
  EXPECT_EQ(map.Building(0)->buildingData->AssetName(), "Capital0");
}

TEST(TileConstructionTest, CompletionOfAnImprovableKindIsAnnouncedToResearch) {
  for (auto [kind, announced] : {std::pair{"Poultry farm", true}, {"Farm", true}, {"House", false}}) {
    SCOPED_TRACE(kind);
    MapFixture map;
    map.Start(HexRings(1));
    std::vector<BuildingController*> completed;
    // Declared after the vector its callback fills, so it is destroyed first and the callback does
    // not outlive the vector. The event is static and shared by the worlds of all three cases.
    Object research;  // listens for this case only
    TileController::ConstractionBuildingWithStudyCompliteControll.Subscribe(
        research, [&](BuildingController* b) { completed.push_back(b); });
    map.Buy(1);
    map.Place(1, kind);
    map.RunUntilComplete(1, 100);
    EXPECT_EQ(completed, announced ? std::vector<BuildingController*>{map.Building(1)}
                                   : std::vector<BuildingController*>{});
  }
}

// --- Boosters
// ----------------------------------------------------------------------------------------------- On the
// first ring, tiles k and k+1 are neighbours, and all touch the capital on tile 0. The Small settlement of
// era 0 boosts the population of its neighbours by 10 percent.

TEST(TileBoosterTest, ABoosterPlacedAtStartUpBoostsItsNeighboursHalfASecondLater) {
  MapFixture map;
  map.Save({0, 1, 2, 4}, {{0, "00Capital"}, {1, "00House"}, {2, "00Small settlement"}, {4, "00House"}});
  map.Start(HexRings(1));
  // The first check comes at 0.3 seconds and the second at 0.6, on either side of the half-second
  // delay.
  map.Run(0.3f);
  EXPECT_EQ(map.Building(1)->boostCoefficient, 0);
  map.Run(0.3f);
  EXPECT_EQ(map.Building(1)->boostCoefficient, 10);
  EXPECT_EQ(map.Building(0)->boostCoefficient, 10) << "the capital houses people too";
  EXPECT_EQ(map.Building(4)->boostCoefficient, 0) << "not a neighbour of tile 2";
  EXPECT_EQ(map.Building(2)->boostCoefficient, 0) << "boosters are not boosted";
}

TEST(TileBoosterTest, CompletionBoostsFinishedNeighboursAtOnceAndTheOthersWhenTheyComplete) {
  MapFixture map;
  map.Save({0, 1, 2, 3}, {{0, "00Capital"}, {1, "00House"}});
  map.Start(HexRings(1));
  map.Run(1);
  map.Place(2, "Small settlement");  // 15 s
  // Puts the completions in the needed order: the settlement has 7 of its 15 seconds left when the
  // 10-second house begins, so it finishes with the house still about 3 seconds short.
  map.Run(8);
  map.Place(3, "House");  // 10 s, completes after the settlement
  map.RunUntilComplete(2, 20);
  EXPECT_EQ(map.Building(1)->boostCoefficient, 10);
  ASSERT_EQ(map.Building(1)->boosterBuildings.size(), 1u);
  EXPECT_EQ(map.Building(1)->boosterBuildings[0].Get(), map.Building(2));
  EXPECT_EQ(map.Building(3)->boostCoefficient, 0) << "still under construction";
  // The house on tile 3 now collects the boost from the settlement that was finished before it,
  // while the house on tile 1 must not receive it again.
  map.RunUntilComplete(3, 20);
  EXPECT_EQ(map.Building(3)->boostCoefficient, 10);
  EXPECT_EQ(map.Building(1)->boostCoefficient, 10) << "not boosted twice";
}

TEST(TileBoosterTest, ABoosterReplacedBeforeItsStartUpDelayBoostsOnlyOnceTheNewOneCompletes) {
  MapFixture map;
  map.Save({0, 1, 2}, {{0, "00Capital"}, {1, "00House"}, {2, "00Small settlement"}});
  map.Start(HexRings(1));
  map.Run(0.2f);
  map.Tile(2).DestroyBuilding();
  map.Place(2, "Small settlement");
  // Brings the total to 0.8 seconds, past the moment the first settlement would have boosted its
  // neighbours. That pending start-up boost must not be applied on behalf of its replacement,
  // which still has most of its 15 seconds to go.
  map.Run(0.6f);
  EXPECT_EQ(map.Building(1)->boostCoefficient, 0) << "the new booster is still under construction";
  map.RunUntilComplete(2, 20);
  EXPECT_EQ(map.Building(1)->boostCoefficient, 10);
}

TEST(TileBoosterTest, SettingUpTheSameBoosterTwiceBoostsOnce) {
  MapFixture map;
  map.Save({0, 1, 2}, {{0, "00Capital"}, {1, "00House"}, {2, "00Small settlement"}});
  map.Start(HexRings(1));
  map.Run(1);
  // Start-up has already set this booster up once, so these are the second and third times; the
  // house stays at 10 rather than reaching 30.
  map.Tile(2).BoosterSetup();
  map.Tile(2).BoosterSetup();
  EXPECT_EQ(map.Building(1)->boostCoefficient, 10);
  EXPECT_EQ(map.Building(1)->boosterBuildings.size(), 1u);
}

TEST(TileBoosterTest, DestroyingABoosterTakesItsBoostBackButOneUnderConstructionChangesNothing) {
  MapFixture map;
  map.Save({0, 1, 2, 6}, {{0, "00Capital"}, {1, "00House"}, {2, "00Small settlement"}});
  map.Start(HexRings(1));
  map.Run(1);
  // Tile 6 also touches tile 1, but one second into its 15 this settlement has given no boost yet.
  // Destroying it must therefore not subtract 10 from the house.
  map.Place(6, "Small settlement");
  map.Run(1);
  BuildingController& house = *map.Building(1);
  ASSERT_EQ(house.boostCoefficient, 10);
  // Copies of the boosted values, to compare with after the unfinished settlement is gone.
  const std::vector<float> production = house.resourceExtractionCount;
  const float people = house.people;

  map.Tile(6).DestroyBuilding();
  EXPECT_EQ(house.boostCoefficient, 10);
  EXPECT_EQ(house.resourceExtractionCount, production);
  EXPECT_EQ(house.people, people);

  map.Tile(2).DestroyBuilding();
  EXPECT_EQ(house.boostCoefficient, 0);
  EXPECT_TRUE(house.boosterBuildings.empty());
  EXPECT_EQ(map.Building(0)->boostCoefficient, 0);
}

// A booster of two resources next to a building producing both: its single coefficient takes both
// percentages, once per matching entry.
TEST(TileBoosterTest, ABoosterWithTwoMatchingEntriesBoostsTwiceAndBothEntriesTakeTheSum) {
  MapFixture map;
  map.Start(HexRings(1));
  World& w = map.GetWorld();
  // Registers a building kind of era 0 that takes one second: the world takes ownership of the
  // data, and a template named like "Mill0" points to it. Tiles 1 and 2 get the template in their
  // own buildings lists, which must happen before Place looks the kind up.
  auto record = [&](const std::string& name, bool booster, std::vector<float> counts) {
    auto data = std::make_unique<BuildingData>();
    data->SetAssetName(name + "0");
    data->nameBuilding = name;
    data->booster = booster;
    data->timeConstruction = 1;
    data->resourceExtractionType = {TypeResource::Food, TypeResource::Wood};
    data->resourceExtractionCount = std::move(counts);
    auto* asset = static_cast<BuildingData*>(w.AddAsset(std::move(data)));
    GameObject* pattern = w.CreateTemplate(name + "0");
    pattern->AddComponent<BuildingController>()->buildingData = asset;
    for (int id = 1; id <= 2; ++id) map.Tile(id).buildings.emplace_back(pattern);
  };
  record("Grove", true, {15, 5});
  record("Mill", false, {10, 2});
  map.Buy(1);
  map.Buy(2);
  map.Place(1, "Mill");
  map.Place(2, "Grove");
  map.RunUntilComplete(1, 5);
  map.RunUntilComplete(2, 5);
  BuildingController& mill = *map.Building(1);
  // Food adds 15 and wood adds 5, and the sum of 20 applies to both products: 10 becomes 12 and 2
  // becomes 2.4, not 11.5 and 2.1.
  EXPECT_EQ(mill.boostCoefficient, 20);
  EXPECT_EQ(mill.CountBoostsFrom(*map.Building(2)), 2);
  ASSERT_EQ(mill.resourceExtractionCount.size(), 2u);
  EXPECT_FLOAT_EQ(mill.resourceExtractionCount[0], 12);
  EXPECT_FLOAT_EQ(mill.resourceExtractionCount[1], 2.4f);

  // Removal has to take back both matching entries, 15 and 5; undoing just one would leave a
  // remainder in the coefficient.
  map.Tile(2).DestroyBuilding();
  EXPECT_EQ(mill.boostCoefficient, 0);
  EXPECT_FLOAT_EQ(mill.resourceExtractionCount[0], 10);
}

}  // namespace
}  // namespace hex::test
