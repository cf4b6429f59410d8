// The end of an interaction, whichever of its three ways it takes (the selection ends, all menus close,
// the world panels close): what the player sees afterwards is the same, and a due interstitial is asked for
// once, however often the closings call each other on the way.
#include <functional>
#include <string>

#include "ads/ads_fixture.h"

namespace hex::test {
namespace {

constexpr int kBuyableTile = 1;
constexpr int kCapitalTile = 0;

struct Ending {
  const char* name;
  std::function<void(LevelController&, UIController&, WorldUIController&)> end;
};

// Each entry receives all three controllers and uses one, so a single signature fits every way of
// ending. Both tests loop over this table, so an entry added here is checked for the closed
// panels, the ended selection and the ad reports.
const Ending kEndings[] = {
    {"the selection ends",
     [](LevelController& level, UIController&, WorldUIController&) { level.CloseTouchingTile(); }},
    {"all menus close", [](LevelController&, UIController& hud, WorldUIController&) { hud.CloseAllMenu(); }},
    {"the world panels close",
     [](LevelController&, UIController&, WorldUIController& panels) { panels.CloseAllWorldCanvas(); }},
};

class InteractionEndTest : public AdsFixture {
 protected:
  void End(const Ending& ending) { ending.end(*level_, *hud_, *panels_); }

  // Adds the flag of each of the player's tiles as 0 or 1, so a tile other than the selected one
  // that is left marked also fails the check for zero.
  int TouchedTiles() const {
    int touched = 0;
    for (const Ref<TileController>& tile : player_->tileControllers) touched += tile->isTouching;
    return touched;
  }

  void ExpectNothingOpenAndNothingSelected() {
    EXPECT_FALSE(panels_->openTile->ActiveSelf());
    EXPECT_FALSE(panels_->isBuilding->ActiveSelf());
    EXPECT_FALSE(panels_->capital->ActiveSelf());
    EXPECT_FALSE(hud_->rewardPanel->ActiveSelf());
    EXPECT_FALSE(level_->selectedInst) << "the marker is gone";
    EXPECT_EQ(TouchedTiles(), 0);
    EXPECT_FALSE(panels_->tileController);
    EXPECT_FALSE(hud_->tileController);
    EXPECT_TRUE(hud_->allUiClosed);
    EXPECT_TRUE(drag_->Enabled()) << "the map can be dragged again";
  }
};

TEST_F(InteractionEndTest, EveryEndingClosesThePanelAndEndsTheSelection) {
  for (int tile : {kBuyableTile, kCapitalTile})
    for (const Ending& ending : kEndings) {
      SCOPED_TRACE(std::string(ending.name) + " on tile " + std::to_string(tile));
      // Called in the inner loop, so each of the six pairs of tile and ending gets its own Build.
      Build();
      Select(Tile(tile));
      // Without these two checks, a selection that opened nothing would pass the closing checks
      // below. Which panel opens depends on the tile, so either one will do.
      ASSERT_TRUE(level_->selectedInst);
      ASSERT_TRUE(panels_->openTile->ActiveSelf() || panels_->capital->ActiveSelf());
      End(ending);
      ExpectNothingOpenAndNothingSelected();
    }
}

struct InterstitialCase {
  const char* name;
  bool loaded;
  float timer;
  int shown;              // interstitials asked for
  const char* available;  // the one availability report, or none
  float timerAfter;
};

TEST_F(InteractionEndTest, ADueInterstitialIsAskedForOnceAndReportedOnce) {
  // The timer tells the three outcomes apart: 200 drops to 0 when the ad is shown, goes back to
  // 150 when none is loaded, and 100 stays 100 when the ad is not yet due.
  const InterstitialCase cases[] = {
      {"due and loaded", true, 200, 1, "success", 0},
      {"due, none loaded", false, 200, 0, "not_available", 150},
      {"not yet due", true, 100, 0, nullptr, 100},
  };
  for (const InterstitialCase& c : cases)
    for (const Ending& ending : kEndings) {
      SCOPED_TRACE(std::string(c.name) + ", " + ending.name);
      Build();
      ads_->Initialize();
      if (c.loaded) ads_->InterstitialLoads();
      Select(Tile(kBuyableTile));
      manager_->adsTimer = c.timer;
      // Called for its effect alone: what the set-up and the selection sent is taken out here, so
      // the comparison below sees just the events of the ending.
      NewlySent();

      End(ending);

      EXPECT_EQ(ads_->Count("ShowInterstitial"), c.shown);
      std::vector<SentEvent> expected;
      if (c.available)
        expected.push_back(Available("interstitial", c.shown ? "each_3_min" : "each_3_mins", c.available));
      if (c.shown) expected.push_back(Started("interstitial", "each_3_mins"));
      EXPECT_EQ(NewlySent(), expected);
      EXPECT_EQ(manager_->adsTimer, c.timerAfter);
      ExpectNothingOpenAndNothingSelected();
    }
}

}  // namespace
}  // namespace hex::test
