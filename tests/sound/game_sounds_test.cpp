/*
 * Checks which sounds GameSounds asks for, using an audio service that writes names down instead
 * of playing them. The fixture puts that recorder and a GameSounds component into a world; most
 * tests then raise game events or tap a button, step the world and compare the recorded names. The
 * step matters: a raised cue is judged during a frame, where it competes with the others of that
 * frame and is dropped if the sound is paused.
 */
#include "sound/game_sounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "economy/bonus_resource_controller.h"
#include "economy/event_test_access.h"
#include "map/tile_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "miracle/salute.h"
#include "platform/audio_service.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "platform/world.h"
#include "research/study_buy_ui_controller.h"
#include "ui/building_buy_ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex {
namespace {

constexpr float kFrame = 1.0f / 60;
// The middle of the 1000 x 1000 screen set by the fixture, where the 100 x 100 button from
// MakeButton is expected; {10, 10} is well outside it.
constexpr Vec2 kButtonCentre{500, 500};

// Writes down what the game asks of the sound, keeping the silent service's own pause and levels.
class RecordingAudio final : public AudioService {
 public:
  // Neither override looks at the pause, so an empty list during a pause means that the request
  // was held back before it got here.
  void PlayEffect(const std::string& name) override { effects.push_back(name); }
  void PlayMusic(const std::string& name) override { music.push_back(name); }
  std::vector<std::string> effects;
  std::vector<std::string> music;
};

class GameSoundsTest : public ::testing::Test {
 protected:
  GameSoundsTest() {
    auto recording = std::make_unique<RecordingAudio>();
    // The world takes ownership below; this plain pointer stays for reading the lists and is good
    // only while the world keeps the service.
    audio = recording.get();
    world.SetAudio(std::move(recording));
    world.GetInput().SetScreenSize({1000, 1000});
    // Created after the recorder is installed, so that the music request made as the component
    // starts is written down too.
    sounds = world.CreateObject("Sounds")->AddComponent<GameSounds>();
    world.Step(kFrame);
  }

  Button* MakeButton(std::function<void()> onClick = [] {}) {
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* o = world.CreateObject("Button", canvas);
    o->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    button->AddUnownedListenerForTests(std::move(onClick));
    return button;
  }

  // Press and release fall in separate frames, as with a real finger, and may be at different
  // points. The last step leaves a frame for a cue raised while the release was handled.
  void Tap(Vec2 down, Vec2 up) {
    world.GetInput().PressPointer(down);
    world.Step(kFrame);
    world.GetInput().ReleasePointer(up);
    world.Step(kFrame);
    world.Step(kFrame);
  }

  World world;
  RecordingAudio* audio = nullptr;
  GameSounds* sounds = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(GameSoundsTest, TheMusicLoopStartsWithTheGame) {
  EXPECT_EQ(audio->music, Strings{"calm_loop"});
}

struct EventCase {
  const char* what;
  std::function<void()> raise;
  const char* effect;
};

TEST_F(GameSoundsTest, EachEventOfTheGamePlaysItsEffectOnce) {
  // A null of the type the event carries: the cue has to play without a tile to look at.
  TileController* noTile = nullptr;
  const std::vector<EventCase> cases = {
      {"a building bought",
       [] { EventTestAccess::Raise(BuildingBuyUIController::ChangeCoefficientPriceBuilding); }, "purchase"},
      {"a tile bought", [] { EventTestAccess::Raise(WorldUIController::ChangeCoefficientPriceOpenTile); },
       "purchase"},
      {"the Miracle bought", [] { EventTestAccess::Raise(MiracleBuyUIController::MiracleBoughtReported); },
       "purchase"},
      {"research bought", [] { EventTestAccess::Raise(StudyBuyUIController::ChangeStudyProgression, 3); },
       "research"},
      {"a construction completed",
       [&] { EventTestAccess::Raise(TileController::ConstructionCompliteReported, noTile); },
       "building_complete"},
      {"the Miracle completed",
       [] { EventTestAccess::Raise(MiracleBuyUIController::MiracleCompliteReported); }, "miracle_complete"},
      {"a bonus collected", [] { EventTestAccess::Raise(BonusResourceController::BonusCollectedReported); },
       "bonus"},
      {"a salute shell burst", [] { EventTestAccess::Raise(Salute::ShellBurst); }, "salute_shell"},
  };
  for (const EventCase& c : cases) {
    audio->effects.clear();
    c.raise();
    world.Step(kFrame);
    // The second frame would reveal a cue that is played again instead of being used up.
    world.Step(kFrame);
    EXPECT_EQ(audio->effects, Strings{c.effect}) << c.what;
  }
}

TEST_F(GameSoundsTest, ATapOnAButtonTicksAndOnADisabledOneIsRefused) {
  Button* button = MakeButton();
  Tap(kButtonCentre, kButtonCentre);
  EXPECT_EQ(audio->effects, Strings{"tap"});

  audio->effects.clear();
  button->interactable = false;
  Tap(kButtonCentre, kButtonCentre);
  EXPECT_EQ(audio->effects, Strings{"refused"});

  audio->effects.clear();
  // The button is still disabled here, so a press that ends on it would record "refused"; one that
  // ends elsewhere must record nothing.
  Tap(kButtonCentre, {10, 10});
  Tap({10, 10}, {10, 10});
  EXPECT_EQ(audio->effects, Strings{}) << "a press taken off the button, and a tap beside it";
}

TEST_F(GameSoundsTest, OfTheCuesOfOneFrameOnlyTheStrongestIsHeard) {
  // The listener raises the purchase while the tap is being handled, so both cues compete in the
  // same frame.
  MakeButton([] { EventTestAccess::Raise(BuildingBuyUIController::ChangeCoefficientPriceBuilding); });
  Tap(kButtonCentre, kButtonCentre);
  EXPECT_EQ(audio->effects, Strings{"purchase"}) << "the tap that buys is heard as the purchase";

  audio->effects.clear();
  TileController* noTile = nullptr;
  EventTestAccess::Raise(TileController::ConstructionCompliteReported, noTile);
  EventTestAccess::Raise(MiracleBuyUIController::MiracleCompliteReported);
  // Ends the frame shared by the two completions, of which the Miracle's wins. The shell burst
  // comes in the next frame and is heard on its own.
  world.Step(kFrame);
  EventTestAccess::Raise(Salute::ShellBurst);
  world.Step(kFrame);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(audio->effects, (Strings{"miracle_complete", "salute_shell"}));
}

TEST_F(GameSoundsTest, NothingIsPlayedWhilePausedNorKeptForLater) {
  MakeButton();
  world.SetAudioPaused(true);
  Tap(kButtonCentre, kButtonCentre);
  EventTestAccess::Raise(MiracleBuyUIController::MiracleCompliteReported);
  world.Step(kFrame);
  EXPECT_EQ(audio->effects, Strings{});

  world.SetAudioPaused(false);
  // A cue stored during the pause would come out in this frame; the tap afterwards shows that new
  // cues are heard again.
  world.Step(kFrame);
  EXPECT_EQ(audio->effects, Strings{});
  Tap(kButtonCentre, kButtonCentre);
  EXPECT_EQ(audio->effects, Strings{"tap"});
}

TEST_F(GameSoundsTest, ACueRaisedJustBeforeAPauseIsNotHeardUnderTheAd) {
  EventTestAccess::Raise(BonusResourceController::BonusCollectedReported);
  // The cue is raised while the sound is still on, so checking the pause only at that moment would
  // let it through; it has to count when the cue is due to play.
  world.SetAudioPaused(true);
  world.Step(kFrame);
  EXPECT_EQ(audio->effects, Strings{});
}

TEST_F(GameSoundsTest, EverySoundTheGamePlaysIsInTheContent) {
  const std::filesystem::path folder = std::filesystem::path(HEXSTEAD_CONTENT_DIR) / "sounds";
  // Counts from 0 up to Tap, so a cue is checked only if its value is not above Tap's; Tap has to
  // stay the last enumerator.
  for (int cue = 0; cue <= static_cast<int>(SoundCue::Tap); ++cue) {
    const std::string name = GameSounds::EffectOf(static_cast<SoundCue>(cue));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / (name + ".wav"))) << name;
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / (sounds->music + ".wav"))) << sounds->music;
}

}  // namespace
}  // namespace hex
