// The season switcher: "e" to winter, "q" to spring, both in one frame spring, and the two dressings
// following the season every frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/world.h"
#include "promo/controller.h"

namespace hex {
namespace {

class SeasonSwitcherTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  // A fresh scene with both dressings shown.
  void Reset() {
    // The world owns the objects, so the pointers from the last case dangle once it is replaced.
    // All of them are assigned again below before a frame is played.
    controller_ = nullptr;
    world_ = std::make_unique<World>();
    spring_ = world_->CreateObject("Spring");
    winter_ = world_->CreateObject("Winter");
    controller_ = world_->CreateObject("Seasons")->AddComponent<Controller>();
    controller_->spring = spring_;
    controller_->winter = winter_;
  }
  // One frame in which `keys` are released ("eq": both).
  void Frame(const std::string& keys = "") {
    // Each letter is released as a key of its own before the single step, so "eq" reaches the
    // controller as two releases in the same frame.
    for (char key : keys) world_->GetInput().ReleaseKey(std::string(1, key));
    world_->Step(1.0f / 60.0f);
  }
  // Both dressings are checked: with both shown, or neither, Winter() and Spring() are both false.
  bool Winter() const { return winter_->ActiveSelf() && !spring_->ActiveSelf(); }
  bool Spring() const { return spring_->ActiveSelf() && !winter_->ActiveSelf(); }

  std::unique_ptr<World> world_;
  GameObject* spring_ = nullptr;
  GameObject* winter_ = nullptr;
  Controller* controller_ = nullptr;
};

TEST_F(SeasonSwitcherTest, KeysSwitchTheSeason) {
  struct Case {
    std::vector<std::string> frames;
    bool winter;
  };
  const Case cases[] = {
      {{"e"}, true},        {{"e", "e"}, true},      {{"q"}, false},
      {{"e", "q"}, false},  {{"e", "", "q"}, false}, {{"eq"}, false},
      {{"e", "eq"}, false}, {{"e", "q", "e"}, true}, {{"x"}, false},
  };
  for (const Case& c : cases) {
    Reset();
    // One frame without keys comes first, so the keys under test meet a scene already running. An
    // empty string in a case plays such a frame too.
    Frame();
    std::string played;
    for (const std::string& keys : c.frames) {
      Frame(keys);
      played += "[" + keys + "]";
    }
    EXPECT_EQ(controller_->seasonState, c.winter) << played;
    EXPECT_TRUE(c.winter ? Winter() : Spring()) << played;
  }
}

TEST_F(SeasonSwitcherTest, BothDressingsShownAtLaunchLeaveOnlySpringFromTheFirstFrame) {
  Frame();
  EXPECT_TRUE(Spring());
}

TEST_F(SeasonSwitcherTest, DressingsFollowTheSeasonWhateverElseShowsThem) {
  Frame("e");
  // The dressings are set by hand to the opposite of the season. The next frame has no key, so the
  // controller must put them right from its state alone.
  spring_->SetActive(true);
  winter_->SetActive(false);
  Frame();
  EXPECT_TRUE(Winter());
}

}  // namespace
}  // namespace hex
