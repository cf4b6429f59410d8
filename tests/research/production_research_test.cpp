// Production research on the main level: the percentage of a building kind on its templates and on its
// buildings, as levels are bought, as constructions complete and as saved levels are applied at start-up.
#include <array>
#include <string>
#include <vector>

#include "research/study_bakery_mining.h"
#include "research/study_quarry_mining.h"
#include "research_level_fixture.h"

namespace hex::test {
namespace {

using ProductionResearchTest = ResearchLevelTest;

// Research numbers serve both as the suffix of the record name, as in "Study3", and as the index
// into the saved levels. Numbers 3 and 14 both act on the Mine.
constexpr int kHuntersHouse = 0;
constexpr int kMine1 = 3, kMine2 = 14;

// Tile 6 is the Stone tile of the first ring; tiles 1 to 18 are the first two rings.
constexpr int kStoneTile = 6;

// The building's own figure, with the research percentage worked in. The record's figure below is
// the base it is compared with, so the tests hold whatever production the content sets.
float OwnProduction(const BuildingController& building) {
  return building.resourceExtractionCount.at(0);
}
float RecordProduction(const BuildingController& building) {
  return building.buildingData->resourceExtractionCount.at(0);
}

// With 5 and 10 percent per level, the saved levels give 2 * 5 + 1 * 10 = 20. Buying one level of
// each then takes the sum to 25 and 35.
TEST_F(ProductionResearchTest, TheMinePairAddsBothResearchesOnceEach) {
  Start({.openTiles = {0, kStoneTile},
         .buildings = {{0, "00Capital"}, {kStoneTile, "00Mine"}},
         .levels = {{kMine1, 2}, {kMine2, 1}}},
        [](World& world) {
          StudyRecord(world, kMine1).coefficient = 5;
          StudyRecord(world, kMine2).coefficient = 10;
        });
  // A single frame of 0.05 s comes before the start-up routine, so the ledger reading taken next
  // holds the mine's base production without any percentage.
  world_->Step(kFrame);
  BuildingController& mine = Building(kStoneTile);
  const double stoneBefore = Ledger().minedStone;
  EXPECT_EQ(mine.studyCoefficient, 0) << "nothing before the start-up routine";

  RunPastStartUp();
  EXPECT_FLOAT_EQ(mine.studyCoefficient, 20);
  EXPECT_FLOAT_EQ(OwnProduction(mine), RecordProduction(mine) * 1.2f);
  // Only the added fifth may appear in the ledger. Adding the new figure without taking out the
  // old one would give a difference of 1.2 times the base.
  EXPECT_NEAR(Ledger().minedStone - stoneBefore, RecordProduction(mine) * 0.2, 1e-5)
      << "the ledger counts the new production once";
  for (int era = 0; era <= 5; ++era) EXPECT_FLOAT_EQ(Template("Mine", era).studyCoefficient, 20) << era;
  Run(2);
  EXPECT_FLOAT_EQ(mine.studyCoefficient, 20) << "the saved levels count once";

  BuyLevel(kMine1);
  EXPECT_FLOAT_EQ(mine.studyCoefficient, 25);
  BuyLevel(kMine2);
  EXPECT_FLOAT_EQ(mine.studyCoefficient, 35);
  EXPECT_FLOAT_EQ(Template("Mine", 3).studyCoefficient, 35);
  // Still measured from the first reading, so this is the whole 35 percent and not just the last
  // step.
  EXPECT_NEAR(Ledger().minedStone - stoneBefore, RecordProduction(mine) * 0.35, 1e-5);

  // The tile is opened by hand in two places, the player's list and the tile's own flag. The mine
  // built on it starts after both purchases and must end up with the full sum.
  Player().AddOpenTile(1);
  Tile(1).isOpenTile = true;
  Place(1, "Mine");
  RunUntilComplete(1);
  EXPECT_FLOAT_EQ(Building(1).studyCoefficient, 35);
  EXPECT_FLOAT_EQ(OwnProduction(Building(1)), RecordProduction(Building(1)) * 1.35f);
}

TEST_F(ProductionResearchTest, ABuildingUnderConstructionGetsItsPercentageWhenItCompletes) {
  constexpr int kFinished = 4, kBuilding = 1;
  Start({.openTiles = {0, kFinished, kBuilding},
         .buildings = {{0, "00Capital"}, {kFinished, "00Hunters house"}, {kBuilding, "00Hunters house"}},
         .constructions = {kBuilding},
         .levels = {{kHuntersHouse, 3}}});
  // Read from the content, so the expectations follow the record. If it were 5, four levels would
  // give 20 percent and a factor of 1.2.
  const float c = Study(kHuntersHouse).coefficient;
  RunPastStartUp();
  ASSERT_TRUE(Tile(kBuilding).isConstruction);
  EXPECT_FLOAT_EQ(Building(kFinished).studyCoefficient, 3 * c);
  EXPECT_EQ(Building(kBuilding).studyCoefficient, 0) << "left alone while it is built";

  BuyLevel(kHuntersHouse);
  EXPECT_FLOAT_EQ(Building(kFinished).studyCoefficient, 4 * c);
  EXPECT_EQ(Building(kBuilding).studyCoefficient, 0);

  // Taken after the purchase, so the finished house's gain is already included and the difference
  // is the new house's whole production, base and percentage together.
  const double foodBefore = Ledger().minedFood;
  RunUntilComplete(kBuilding);
  BuildingController& completed = Building(kBuilding);
  EXPECT_FLOAT_EQ(completed.studyCoefficient, 4 * c);
  const float expected = RecordProduction(completed) * (1 + 4 * c / 100);
  EXPECT_FLOAT_EQ(OwnProduction(completed), expected);
  EXPECT_NEAR(Ledger().minedFood - foodBefore, expected, 1e-5) << "it starts work with the percentage";
}

// Every kind that research improves, with the percentage of level 1 of each of its researches.
struct KindResearch {
  // The name without the era digit; placing a building and looking up its template both expect it
  // in this form.
  const char* kind;
  float percent;
};

// Thirteen researches cover eleven kinds because Sawmill and Mine have two each, whose percentages
// add up.
TEST_F(ProductionResearchTest, EveryKindCompletesWithItsResearchPercentage) {
  Start({.openTiles = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         .levels = {{0, 1},
                    {1, 1},
                    {2, 1},
                    {3, 1},
                    {8, 1},
                    {9, 1},
                    {11, 1},
                    {12, 1},
                    {13, 1},
                    {14, 1},
                    {17, 1},
                    {18, 1},
                    {20, 1}}});
  auto c = [this](int number) { return Study(number).coefficient; };
  const std::array<KindResearch, 11> kinds{{{"Hunters house", c(0)},
                                            {"Sawmill", c(1) + c(13)},
                                            {"Farm", c(2)},
                                            {"Mine", c(3) + c(14)},
                                            {"Fishing farm", c(8)},
                                            {"Poultry farm", c(9)},
                                            {"Market", c(11)},
                                            {"Bakery", c(12)},
                                            {"Bank", c(17)},
                                            {"Oil derrick", c(18)},
                                            {"Cosmodrome", c(20)}}};
  // Start-up finishes before anything is placed, so these buildings cannot get their percentage as
  // restored ones do.
  RunPastStartUp();
  // Kind i stands on tile i + 1, since tile 0 holds the capital. All are placed before the first
  // wait, so they are built side by side and the later waits are short or return at once.
  for (size_t i = 0; i < kinds.size(); ++i) Place(static_cast<int>(i) + 1, kinds[i].kind);
  for (size_t i = 0; i < kinds.size(); ++i) RunUntilComplete(static_cast<int>(i) + 1);
  for (size_t i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(kinds[i].kind);
    BuildingController& building = Building(static_cast<int>(i) + 1);
    EXPECT_FLOAT_EQ(building.studyCoefficient, kinds[i].percent);
    EXPECT_FLOAT_EQ(OwnProduction(building), RecordProduction(building) * (1 + kinds[i].percent / 100));
  }
}

TEST_F(ProductionResearchTest, SavedLevelsReachTheRestoredBuildingsHalfASecondAfterStartUp) {
  Start(
      {.openTiles = {0, 2}, .buildings = {{0, "00Capital"}, {2, "02Sawmill"}}, .levels = {{1, 4}, {13, 3}}});
  const float expected = 4 * Study(1).coefficient + 3 * Study(13).coefficient;
  // Eight frames reach 0.4 s, just short of the routine at 0.5 s; four more pass it.
  Run(0.4f);
  EXPECT_EQ(Building(2).studyCoefficient, 0);
  Run(0.2f);
  EXPECT_FLOAT_EQ(Building(2).studyCoefficient, expected);
  EXPECT_FLOAT_EQ(OwnProduction(Building(2)), RecordProduction(Building(2)) * (1 + expected / 100));
  EXPECT_FLOAT_EQ(Template("Sawmill", 0).studyCoefficient, expected);
}

// What the content check reports of a production research component set up in the scene.
std::vector<std::string> ProblemsOf(const StudyKindEffect& component) {
  // Only the field names are returned, in the order reported, so the tests do not depend on
  // message wording. An empty list means the component was accepted.
  Problems problems;
  component.Check(problems);
  std::vector<std::string> fields;
  for (const Problems::Problem& p : problems.All()) fields.push_back(p.field);
  return fields;
}

// This test has no fixture, so it silences the log itself and must turn it back on at the end.
TEST(ProductionResearchContentTest, TemplatesOfAnotherKindAndAMissingPartnerAreReported) {
  Log::SetQuiet(true);
  World world;
  SceneLoader loader(world, HEXSTEAD_CONTENT_DIR);
  loader.LoadAllRecords();
  auto pattern = [&](const std::string& name) {
    return loader.LoadTemplate("templates/buildings/" + name)->GetComponent<BuildingController>();
  };
  world.BeginBuild();
  GameObject* research = world.CreateObject("Research");
  // The components are filled in by hand on an inactive object and checked directly; the world is
  // never stepped here.
  research->SetActive(false);
  auto* bakery = research->AddComponent<StudyBakeryMining>();
  bakery->studyData = &StudyRecord(world, 12);
  bakery->buildingControllers = {pattern("Bakery0"), pattern("Bakery1")};
  EXPECT_TRUE(ProblemsOf(*bakery).empty());
  // One template of another kind among correct ones is enough to have the whole list reported.
  bakery->buildingControllers.emplace_back(pattern("Mine1"));
  EXPECT_EQ(ProblemsOf(*bakery), std::vector<std::string>{"buildingControllers"});

  auto* mine = research->AddComponent<StudyQuarryMining>();
  mine->studyData = &StudyRecord(world, kMine1);
  mine->buildingControllers = {pattern("Mine0")};
  // The mine research needs a second record: an empty one is reported, and so is the first record
  // used twice. Only a different record passes.
  EXPECT_EQ(ProblemsOf(*mine), std::vector<std::string>{"studyData2"});
  mine->studyData2 = mine->studyData;
  EXPECT_EQ(ProblemsOf(*mine), std::vector<std::string>{"studyData2"}) << "its own research is no partner";
  mine->studyData2 = &StudyRecord(world, kMine2);
  EXPECT_TRUE(ProblemsOf(*mine).empty());
  world.EndBuild();
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace hex::test
