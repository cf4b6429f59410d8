// The player's settings: written to settings.json (keeping what else it holds), read again at the next
// start, applied to the sound, and kept by a new game, which keeps the old save aside as a copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/player_data.h"
#include "platform/audio_service.h"
#include "platform/log.h"
#include "platform/rich_text.h"
#include "platform/save_store.h"
#include "platform/scene_loader.h"
#include "platform/settings.h"
#include "platform/world.h"
#include "sample_saved_game.h"
#include "temp_dir.h"
#include "ui/settings_panel.h"

namespace hex {
namespace {

// Each test has a directory of its own with a sample saved game in it. Start builds a whole world
// from that directory, so destroying one world and calling Start again plays the part of a
// restart.
class SettingsPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    // A local store, closed when SetUp returns, before Start opens another one on the same
    // directory.
    SaveStore store(dir_.String());
    WriteSampleSavedGame(store);
  }
  void TearDown() override { Log::SetQuiet(false); }

  std::unique_ptr<World> Start() {
    auto world = std::make_unique<World>();
    // The store and the settings are handed over before the scene is loaded, so they are in place
    // for whatever reads them during loading.
    world->SetSaveStore(std::make_unique<SaveStore>(dir_.String()));
    world->SetSettings(Settings::Load(dir_.String()));
    SceneLoader loader(*world, HEXSTEAD_CONTENT_DIR);
    loader.LoadAllRecords();
    loader.LoadScene("scenes/main");
    return world;
  }
  static SettingsPanel& Panel(World& world) { return *world.FindObjectOfType<SettingsPanel>(); }

  std::filesystem::path SettingsFile() const { return dir_.Path() / "settings.json"; }

  // A member of the fixture, so it outlives the worlds that the test bodies hold and its files
  // last from one Start to the next.
  TempDir dir_{"hexstead-settings"};
};

TEST_F(SettingsPanelTest, ChangesApplyAtOnceAndSurviveARestart) {
  {
    std::unique_ptr<World> world = Start();
    SettingsPanel& panel = Panel(*world);
    // The test writes no settings.json first, so the changes start from the defaults: the 0.8
    // after two steps down and the 9 after one step up depend on those and on the step sizes.
    panel.Toggle("musicOn");
    panel.StepDown("effectsVolume");
    panel.StepDown("effectsVolume");
    panel.StepUp("awayCapHours");
    panel.Toggle("awayProgress");
    const AudioLevels& heard = world->GetAudio().Levels();
    EXPECT_FALSE(heard.musicOn);
    EXPECT_TRUE(heard.effectsOn);
    EXPECT_FLOAT_EQ(heard.effectsVolume, 0.8f);
  }
  std::unique_ptr<World> world = Start();
  const Settings& settings = world->GetSettings();
  EXPECT_EQ(settings.Number("musicOn"), 0);
  // Compared exactly, not with a tolerance: neither the steps nor the round trip through the file
  // may leave a rounding error.
  EXPECT_EQ(settings.Number("effectsVolume"), 0.8);
  EXPECT_EQ(settings.Number("awayCapHours"), 9);
  EXPECT_EQ(settings.Number("awayProgress"), 0);
  EXPECT_FALSE(world->GetAudio().Levels().musicOn);  // applied at the start, before any tap
  EXPECT_EQ(Panel(*world).musicSwitchText->text, "Off");
}

TEST_F(SettingsPanelTest, StepsStopAtTheEndsOfTheirRange) {
  std::unique_ptr<World> world = Start();
  SettingsPanel& panel = Panel(*world);
  // More presses than the range has steps, so the last ones meet its end and must change nothing.
  for (int i = 0; i < 30; ++i) panel.StepUp("awayCapHours");
  for (int i = 0; i < 15; ++i) panel.StepDown("musicVolume");
  EXPECT_EQ(world->GetSettings().Number("awayCapHours"), 24);
  EXPECT_EQ(world->GetSettings().Number("musicVolume"), 0);
  EXPECT_EQ(panel.awayCapText->text, "24 h");
  EXPECT_EQ(panel.musicVolumeText->text, "0 %");
}

TEST_F(SettingsPanelTest, SavingKeepsWhatElseTheFileHolds) {
  {
    // The block closes the stream, so the whole text is in the file before Load reads it.
    std::ofstream out(SettingsFile());
    out << R"({"adsFillRate": 0.5, "bannerAdUnitId": "0123456789abcdef"})";
  }
  Settings settings = Settings::Load(dir_.String());
  settings.SetPlayerNumber("musicVolume", 0.3);
  ASSERT_TRUE(settings.Save());
  std::ifstream in(SettingsFile());
  nlohmann::json file = nlohmann::json::parse(in);
  EXPECT_EQ(file["adsFillRate"], 0.5);
  EXPECT_EQ(file["bannerAdUnitId"], "0123456789abcdef");
  EXPECT_EQ(file["musicVolume"], 0.3);
  // No settings.json.new may remain beside the file once Save has reported success.
  EXPECT_FALSE(std::filesystem::exists(SettingsFile().string() + ".new"));
}

TEST_F(SettingsPanelTest, AFileThatIsNotSettingsIsLeftAsItIs) {
  {
    std::ofstream out(SettingsFile());
    out << "not json";
  }
  Settings settings = Settings::Load(dir_.String());
  settings.SetPlayerNumber("musicOn", 0);
  // Save refuses rather than replace a file it could not read as settings, yet the value set
  // before it stays in memory.
  EXPECT_FALSE(settings.Save());
  std::ifstream in(SettingsFile());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not json");
  EXPECT_EQ(settings.Number("musicOn"), 0);  // for this session
}

TEST_F(SettingsPanelTest, ANewGameKeepsTheOldSaveAsideAndTheSettings) {
  {
    std::unique_ptr<World> world = Start();
    SettingsPanel& panel = Panel(*world);
    panel.Toggle("effectsOn");
    panel.Open();
    panel.AskNewGame();
    EXPECT_TRUE(panel.confirmNewGame->ActiveSelf());
    // This only asks for a restart. The test carries it out itself: the block's end destroys this
    // world, and the Start further down makes the next one.
    panel.StartNewGame();
    EXPECT_EQ(world->EndRequested(), World::EndRequest::kRestart);
  }
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
    if (entry.path().filename().string().starts_with("SaveData.before-new-game-"))
      copies.push_back(entry.path());
  ASSERT_EQ(copies.size(), 1u);
  {
    // A SaveStore is opened on a directory, so the copy goes into a subdirectory under the name
    // SaveData.db. Opening it there also keeps the check away from the current save.
    const std::filesystem::path kept = dir_.Path() / "kept";
    std::filesystem::create_directory(kept);
    std::filesystem::copy_file(copies[0], kept / "SaveData.db");
    SaveStore old(kept.string());
    EXPECT_EQ(old.GetIntList("constructionTiles"), std::vector<int>{6});
    EXPECT_TRUE(old.GetDouble("money").has_value());
  }
  std::unique_ptr<World> world = Start();
  EXPECT_EQ(PlayerData::playerData->money, PlayerData::kNewGameMoney);
  EXPECT_EQ(PlayerData::playerData->openTiles, std::vector<int>{0});
  EXPECT_EQ(world->GetSettings().Number("effectsOn"), 0);
}

}  // namespace
}  // namespace hex
