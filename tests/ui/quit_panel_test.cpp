// Esc with nothing open in a window asks "Leave the game?": Leave ends the game, Stay and Esc again close
// the panel.
#include <gtest/gtest.h>

#include "main_level_fixture.h"
#include "platform/ui_system.h"
#include "ui/quit_panel.h"

namespace hex {
namespace {

class QuitPanelTest : public MainLevelFixture {
 protected:
  QuitPanel& Panel() { return *world_.FindObjectOfType<QuitPanel>(); }
};

TEST_F(QuitPanelTest, TheGameAsksBeforeLeavingAndEscAgainStays) {
  UiSystem& ui = world_.GetUi();
  ASSERT_TRUE(ui.askBeforeQuit);
  EXPECT_FALSE(ui.closeOnBack());  // nothing open
  EXPECT_TRUE(ui.askBeforeQuit());
  EXPECT_TRUE(Panel().Shown());
  EXPECT_TRUE(ui.closeOnBack());  // Esc while it shows: Stay
  EXPECT_FALSE(Panel().Shown());
  EXPECT_EQ(world_.EndRequested(), World::EndRequest::kNone);
}

TEST_F(QuitPanelTest, LeaveEndsTheGame) {
  world_.GetUi().askBeforeQuit();
  Panel().Leave();
  EXPECT_EQ(world_.EndRequested(), World::EndRequest::kQuit);
}

}  // namespace
}  // namespace hex
