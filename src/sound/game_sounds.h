#pragma once
// What the player hears: the calm music loop from the start, and a short effect for what they did or what
// happened to their settlement. Each cue has one effect (the table in game_sounds.cpp); of the cues that
// arrive between two frames only the strongest is heard, so the tap that buys something is heard as the
// purchase, and a completed Miracle is not drowned by its own building's completion. Nothing is played,
// nor saved for later, while the audio is paused (an ad shows).
#include <optional>
#include <string>

#include "platform/component.h"

namespace hex {

// In order of strength: a later cue gives way to an earlier one.
enum class SoundCue {
  MiracleComplete,
  ResearchBought,
  BuildingComplete,
  BonusCollected,
  SaluteShell,
  Purchase,
  Refused,
  Tap
};

class GameSounds : public Component {
  HEX_COMPONENT(GameSounds);

 public:
  std::string music = "calm_loop";  // the loop under the whole game; empty: none

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // The effect a cue plays.
  static std::string EffectOf(SoundCue cue);
  // Takes the cue to be played with the frame's others.
  void Cue(SoundCue cue);

 private:
  void ListenToTheGame();
  void ListenToTheInterface();

  std::optional<SoundCue> pending_;
};

}  // namespace hex
