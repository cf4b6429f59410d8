// Time away played at start-up: the same production steps as play, capped, nothing for a clock set back,
// the panel's figures, and a kill during the catch-up that plays it again from the last save.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "core/game_helper.h"
#include "core/player_data.h"
#include "core/resource_table.h"
#include "platform/log.h"
#include "platform/rich_text.h"
#include "platform/save_store.h"
#include "platform/scene_loader.h"
#include "platform/settings.h"
#include "platform/world.h"
#include "sample_saved_game.h"
#include "temp_dir.h"
#include "ui/away_progress.h"

namespace hex {
namespace {

constexpr double kLastWrite = 1'700'000'000;  // the save's last write, seconds since 1970
constexpr double kTwoHours = 2 * 3600;

// The sample settlement (a mine under construction) as last written at kLastWrite.
void WriteSave(const std::string& dir, double lastWrite = kLastWrite) {
  SaveStore store(dir);
  WriteSampleSavedGame(store);
  store.SetDouble("lastSaveTime", lastWrite);
}

// One start of the game on `dir` with the clock standing at `now`.
class Session {
 public:
  Session(const std::string& dir, double now) {
    world_.GetWallClock().StandStillAt(now);
    world_.SetSaveStore(std::make_unique<SaveStore>(dir));
    world_.SetSettings(Settings::Load(dir));
    SceneLoader loader(world_, HEXSTEAD_CONTENT_DIR);
    loader.LoadAllRecords();
    loader.LoadScene("scenes/main");
  }
  void CatchUp() {
    while (world_.ContinueCatchUp(1e6)) {
    }
  }
  void Play(int seconds) {
    for (int i = 0; i < seconds; ++i) world_.Step(1.0f);
  }
  PlayerData& Player() { return *PlayerData::playerData; }
  AwayProgress& Away() { return *world_.FindObjectOfType<AwayProgress>(); }
  World& GetWorld() { return world_; }

 private:
  World world_;
};

struct Outcome {
  double money, food, wood, stone;
  float era;
  std::map<int, std::string> buildings;
  std::vector<int> constructions;
  bool operator==(const Outcome&) const = default;
};

Outcome OutcomeOf(PlayerData& player) {
  return {player.money,
          player.food,
          player.wood,
          player.stone,
          player.numberEra,
          player.buildingsDictionary,
          player.constructionTiles};
}

class AwayProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override { Log::SetQuiet(false); }
  TempDir dir_{"hexstead-away"};
};

// Two hours (and ten seconds) played from the sample save: one session at a time, since the player state is
// the process's one instance while its world lives.
Outcome PlayedFromTheSave(double seconds) {
  TempDir playedDir("hexstead-played");
  WriteSave(playedDir.String());
  Session played(playedDir.String(), kLastWrite);
  EXPECT_FALSE(played.GetWorld().CatchingUp());
  played.Play(static_cast<int>(seconds));
  // The mine under construction finished on the way.
  EXPECT_TRUE(played.Player().constructionTiles.empty());
  return OutcomeOf(played.Player());
}

TEST_F(AwayProgressTest, TwoHoursAwayEndLikeTwoHoursPlayed) {
  const Outcome played = PlayedFromTheSave(kTwoHours);
  WriteSave(dir_.String());
  Session away(dir_.String(), kLastWrite + kTwoHours);
  ASSERT_TRUE(away.GetWorld().CatchingUp());
  away.CatchUp();
  EXPECT_TRUE(away.Player().constructionTiles.empty());
  EXPECT_EQ(OutcomeOf(away.Player()), played);
  EXPECT_EQ(away.Away().PlayedSeconds(), kTwoHours);
}

// A page's hidden tab gets no frames: coming back, the game plays the time it missed, as between starts.
TEST_F(AwayProgressTest, ComingBackToTheFrontPlaysTheTimeMissed) {
  const Outcome played = PlayedFromTheSave(kTwoHours + 10);
  WriteSave(dir_.String());
  Session resumed(dir_.String(), kLastWrite);
  ASSERT_FALSE(resumed.GetWorld().CatchingUp());
  for (int second = 1; second <= 10; ++second) {
    resumed.GetWorld().GetWallClock().StandStillAt(kLastWrite + second);
    resumed.Play(1);
  }
  resumed.GetWorld().GetWallClock().StandStillAt(kLastWrite + 10 + kTwoHours);
  resumed.GetWorld().Resume();
  ASSERT_TRUE(resumed.GetWorld().CatchingUp());
  resumed.CatchUp();
  EXPECT_EQ(resumed.Away().PlayedSeconds(), kTwoHours);
  EXPECT_EQ(OutcomeOf(resumed.Player()), played);
  resumed.Play(1);
  EXPECT_TRUE(resumed.Away().PanelShown());
  resumed.GetWorld().Resume();
  EXPECT_FALSE(resumed.GetWorld().CatchingUp()) << "no time missed since the last step";
}

TEST_F(AwayProgressTest, TimeToPlayIsWholeStepsUpToTheCap) {
  struct Case {
    double lastSave, now, capHours, played;
  };
  const Case cases[] = {
      {kLastWrite, kLastWrite + 100.7, 8, 100},             // whole steps only
      {kLastWrite, kLastWrite + 20 * 3600, 8, 8 * 3600},    // the default cap
      {kLastWrite, kLastWrite + 20 * 3600, 0, 0},           // a cap of nothing plays nothing
      {kLastWrite, kLastWrite + 30 * 3600, 99, 24 * 3600},  // no cap above 24 hours
      {kLastWrite, kLastWrite - 3600, 8, 0},                // the clock set back
      {0, kLastWrite, 8, 0},                                // a save with no time
  };
  for (const Case& c : cases)
    EXPECT_EQ(AwayProgress::SecondsToPlay(c.lastSave, c.now, c.capHours, 1.0f), c.played)
        << c.now - c.lastSave << " s away, cap " << c.capHours;
}

TEST_F(AwayProgressTest, TheCapComesFromTheSettings) {
  WriteSave(dir_.String());
  Settings settings = Settings::Load(dir_.String());
  settings.SetPlayerNumber("awayCapHours", 1);
  ASSERT_TRUE(settings.Save());
  Session away(dir_.String(), kLastWrite + 20 * 3600);
  away.CatchUp();
  EXPECT_EQ(away.Away().PlayedSeconds(), 3600);
  EXPECT_EQ(away.GetWorld().GetTime().caughtUpFrames, 3600u);
}

TEST_F(AwayProgressTest, AClockSetBackPlaysNothing) {
  WriteSave(dir_.String());
  Session away(dir_.String(), kLastWrite - 600);
  EXPECT_FALSE(away.GetWorld().CatchingUp());
  EXPECT_EQ(away.Player().money, 500);
  away.Play(1);
  EXPECT_FALSE(away.Away().PanelShown());
}

TEST_F(AwayProgressTest, ThePanelShowsTheTimeAndEachStocksGain) {
  WriteSave(dir_.String());
  Session away(dir_.String(), kLastWrite + kTwoHours + 30);
  away.CatchUp();
  away.Play(1);  // the first frame of play opens the panel
  AwayProgress& panel = away.Away();
  ASSERT_TRUE(panel.PanelShown());
  EXPECT_EQ(panel.textTime->text, "You were away for 2 h.");
  const double saved[] = {500, 120, 80, 10};
  ASSERT_EQ(panel.textGains.size(), 4u);
  // The panel opens after the first frame's production step, so the gains reach the stocks as they are.
  for (size_t i = 0; i < kStockKinds.size(); ++i) {
    EXPECT_GT(panel.Gains()[i], 0) << i;
    EXPECT_EQ(panel.Gains()[i], away.Player().*kStockKinds[i].stock - saved[i]) << i;
  }
  EXPECT_EQ(panel.textGains[0]->text, "<sprite name=Money> +" + GameHelper::PriceFormat(panel.Gains()[0]));
  EXPECT_EQ(panel.textGains[3]->text, "<sprite name=Stone> +" + GameHelper::PriceFormat(panel.Gains()[3]));
  EXPECT_EQ(AwayProgress::GainText(-30), "\u2212" + GameHelper::PriceFormat(30));
  panel.ClosePanel();
  EXPECT_FALSE(panel.PanelShown());
}

TEST_F(AwayProgressTest, AKillDuringTheCatchUpPlaysItAgainFromTheLastSave) {
  WriteSave(dir_.String());
  Outcome whole;
  {
    TempDir uninterrupted("hexstead-whole");
    WriteSave(uninterrupted.String());
    Session session(uninterrupted.String(), kLastWrite + kTwoHours);
    session.CatchUp();
    whole = OutcomeOf(session.Player());
  }
  TempDir killed("hexstead-killed");
  {
    Session session(dir_.String(), kLastWrite + kTwoHours);
    SaveStore& store = *session.GetWorld().GetSaveStore();
    const uint64_t commits = store.Commits();
    for (int slice = 0; slice < 100 && session.GetWorld().CatchingUp(); ++slice)
      session.GetWorld().ContinueCatchUp(0);  // a step a slice: well short of two hours
    ASSERT_TRUE(session.GetWorld().CatchingUp());
    EXPECT_EQ(store.Commits(), commits);  // nothing of the catch-up is on disk yet
    // What a process killed now leaves behind: the files as they are.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
      std::filesystem::copy_file(entry.path(), killed.Path() / entry.path().filename());
  }
  Session again(killed.String(), kLastWrite + kTwoHours);
  EXPECT_EQ(again.Player().money, 500);
  again.CatchUp();
  EXPECT_EQ(OutcomeOf(again.Player()), whole);
}

}  // namespace
}  // namespace hex
