/*
 * Checks the notice that tells the player about trouble with the save: which words appear for
 * which trouble, that a tap hides it until the situation changes, and that it goes by itself once
 * writes work. SaveNoticeTest puts together a bare HUD by hand, with the trouble arranged in the
 * store before the display starts, while MainLevelSaveNoticeTest watches the same notice in the
 * main level. The notice follows the store as the world steps, so the tests step after a change
 * before they look.
 */
#include "ui/stocks_display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "core/player_data.h"
#include "main_level_fixture.h"
#include "platform/button.h"
#include "platform/log.h"
#include "platform/rich_text.h"
#include "platform/save_store.h"
#include "platform/world.h"
#include "temp_dir.h"

namespace hex {
namespace {

namespace fs = std::filesystem;

// The HUD with its save notice (a label that is also a button), on a store each case prepares.
class SaveNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.emplace("hexstead-notice");
    Log::SetQuiet(true);
  }
  // The world goes first, because its store may have files open in the directory that is removed
  // last.
  void TearDown() override {
    world_.reset();
    Log::SetQuiet(false);
    dir_.reset();
  }

  // Needs a world whose store is already arranged, and is called once per world. The label and the
  // button sit on one object, so hiding it takes away the text and the tap target together, and
  // the click reaches the display by the method's name.
  void StartHud() {
    World& w = *world_;
    w.BeginBuild();
    GameObject* hud = w.CreateObject("HUD");
    GameObject* notice = w.CreateObject("Save Notice", hud);
    notice->SetActive(false);
    label_ = notice->AddComponent<RichText>();
    button_ = notice->AddComponent<Button>();
    display_ = hud->AddComponent<StocksDisplay>();
    display_->textSaveNotice = label_;
    button_->onClick.push_back({display_, "DismissSaveNotice", std::nullopt});
    w.EndBuild();
    w.Step(0.1f);
  }

  bool Shown() const { return label_->GetGameObject().ActiveSelf(); }
  std::string Text() const { return label_->PlainText(); }
  SaveStore& Store() { return *world_->GetSaveStore(); }

  // Optional, so that a test can swap it for a fresh directory by calling TearDown and SetUp
  // itself.
  std::optional<TempDir> dir_;
  std::unique_ptr<World> world_ = std::make_unique<World>();
  RichText* label_ = nullptr;
  Button* button_ = nullptr;
  StocksDisplay* display_ = nullptr;
};

TEST_F(SaveNoticeTest, EachCaseShowsItsOwnText) {
  const SaveNoticeTexts& texts = StocksDisplay::saveTexts;
  struct Case {
    const char* name;
    std::function<void(World&, const fs::path&)> arrange;
    std::vector<std::string> shown;  // empty: no notice
  };
  const Case cases[] = {
      {"a save in order", [](World&, const fs::path&) {}, {}},
      {"a file kept aside",
       [](World& w, const fs::path& dir) {
         // The stream is a temporary that closes at the end of this statement, so the file is
         // complete before the store on the next line opens it.
         std::ofstream(dir / "SaveData.db") << "not a save file at all, but long enough to be looked at";
         w.SetSaveStore(std::make_unique<SaveStore>(dir.string()));
       },
       {texts.keptAside}},
      {"part of the file unreadable",
       [](World& w, const fs::path&) { w.GetSaveStore()->ReportDamage("Tile 900 is outside the map."); },
       {texts.damaged}},
      {"writes failing",
       [](World& w, const fs::path&) {
         w.GetSaveStore()->SimulateFailingWritesForTests(true);
         // A write follows the switch, so that one has already failed when the HUD starts.
         w.GetSaveStore()->SetDouble("money", 1);
       },
       {"the disk is full"}},
      {"not saving and damaged",
       [](World& w, const fs::path&) {
         w.GetSaveStore()->SimulateFailingWritesForTests(true);
         w.GetSaveStore()->SetDouble("money", 1);
         w.GetSaveStore()->ReportDamage("Tile 900 is outside the map.");
       },
       {"not being saved", texts.damaged}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework runs these two only around the whole test, so the loop calls them to give
    // each case a clean directory. TearDown also drops the world and SetUp makes none, hence the
    // new one below.
    TearDown();
    SetUp();
    world_ = std::make_unique<World>();
    c.arrange(*world_, dir_->Path());
    StartHud();
    EXPECT_EQ(Shown(), !c.shown.empty()) << Text();
    for (const std::string& words : c.shown) EXPECT_NE(Text().find(words), std::string::npos) << Text();
    if (!c.shown.empty()) {
      EXPECT_NE(Text().find(texts.tapToClose), std::string::npos);
    }
  }
}

TEST_F(SaveNoticeTest, ATapHidesItAndANewSituationShowsItAgainUntilSavingWorks) {
  Store().ReportDamage("Tile 900 is outside the map.");
  StartHud();
  ASSERT_TRUE(Shown());
  button_->Click();
  world_->Step(0.1f);
  EXPECT_FALSE(Shown());

  // A failed write is a new situation, so the notice that was tapped away must come back with the
  // other text.
  Store().SimulateFailingWritesForTests(true);
  Store().SetDouble("money", 1);
  world_->Step(0.1f);
  EXPECT_TRUE(Shown());
  EXPECT_NE(Text().find("not being saved"), std::string::npos);

  Store().SimulateFailingWritesForTests(false);
  // Clearing the switch is followed by a write that works, which ends the failing state. Only the
  // words about saving may go.
  Store().SetDouble("money", 2);
  world_->Step(0.1f);
  EXPECT_TRUE(Shown());  // the damage is still to be told, the tap was for the older notice
  EXPECT_EQ(Text().find("not being saved"), std::string::npos);
}

// The main level's notice: writes that fail show it, and the first write that works again takes it away
// with nothing tapped.
class MainLevelSaveNoticeTest : public MainLevelFixture {
 protected:
  void TearDown() override {
    PlayerData::playerData.Reset();
    MainLevelFixture::TearDown();
  }
  // Past the next production step, which saves the stocks.
  void RunASecond() {
    // 20 steps of 0.05 s make one second.
    for (int i = 0; i < 20; ++i) world_.Step(0.05f);
  }
  GameObject& Notice() { return *world_.Find("/HUD/Save Notice"); }
};

TEST_F(MainLevelSaveNoticeTest, TheNoticeOfFailingWritesGoesByItselfOnceAWriteWorks) {
  RunASecond();
  ASSERT_FALSE(Notice().ActiveSelf());
  world_.GetSaveStore()->SimulateFailingWritesForTests(true);
  RunASecond();
  ASSERT_TRUE(Notice().ActiveSelf());
  EXPECT_NE(Notice().GetComponent<RichText>()->PlainText().find("not being saved"), std::string::npos);

  world_.GetSaveStore()->SimulateFailingWritesForTests(false);
  RunASecond();
  EXPECT_FALSE(Notice().ActiveSelf());
}

}  // namespace
}  // namespace hex
