/*
 * Turns game and interface events into sound effects, at most one per update. Start subscribes
 * handlers that each pass a fixed cue to Cue, which keeps a single cue waiting in pending_; Update
 * takes it, clears it and plays its file. The order of SoundCue serves both as the priority,
 * lowest value first, and as the index into kEffects.
 */
#include "sound/game_sounds.h"

#include <array>
#include <string_view>
#include <utility>

#include "economy/bonus_resource_controller.h"
#include "map/tile_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "miracle/salute.h"
#include "platform/audio_service.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "research/study_buy_ui_controller.h"
#include "ui/building_buy_ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex {
namespace {

// The file under content/sounds/ (without ".wav") of each cue, in the order of SoundCue.
constexpr std::array<std::pair<SoundCue, std::string_view>, 8> kEffects = {{
    {SoundCue::MiracleComplete, "miracle_complete"},
    {SoundCue::ResearchBought, "research"},
    {SoundCue::BuildingComplete, "building_complete"},
    {SoundCue::BonusCollected, "bonus"},
    {SoundCue::SaluteShell, "salute_shell"},
    {SoundCue::Purchase, "purchase"},
    {SoundCue::Refused, "refused"},
    {SoundCue::Tap, "tap"},
}};

constexpr bool InCueOrder() {
  for (size_t i = 0; i < kEffects.size(); ++i)
    if (static_cast<size_t>(kEffects[i].first) != i) return false;
  return true;
}

}  // namespace

void GameSounds::Fields(FieldVisitor& v) {
  v("music", music);
}

std::string GameSounds::EffectOf(SoundCue cue) {
  // The size is counted from Tap, so Tap must stay the last cue. With both checks the cue's value
  // can index the table directly.
  static_assert(kEffects.size() == static_cast<size_t>(SoundCue::Tap) + 1, "every cue has an effect");
  static_assert(InCueOrder(), "the effects are listed in the order of the cues");
  return std::string(kEffects[static_cast<size_t>(cue)].second);
}

void GameSounds::Start() {
  ListenToTheGame();
  ListenToTheInterface();
  if (!music.empty()) GetWorld().GetAudio().PlayMusic(music);
}

void GameSounds::ListenToTheGame() {
  // The inner handler ignores its arguments, so it fits events of different signatures. It copies
  // c, which is gone once the outer lambda returns.
  auto cue = [this](SoundCue c) { return [this, c](auto&&...) { Cue(c); }; };
  BuildingBuyUIController::ChangeCoefficientPriceBuilding.Subscribe(this, cue(SoundCue::Purchase));
  WorldUIController::ChangeCoefficientPriceOpenTile.Subscribe(this, cue(SoundCue::Purchase));
  MiracleBuyUIController::MiracleBoughtReported.Subscribe(this, cue(SoundCue::Purchase));
  StudyBuyUIController::ChangeStudyProgression.Subscribe(this, cue(SoundCue::ResearchBought));
  TileController::ConstructionCompliteReported.Subscribe(this, cue(SoundCue::BuildingComplete));
  MiracleBuyUIController::MiracleCompliteReported.Subscribe(this, cue(SoundCue::MiracleComplete));
  BonusResourceController::BonusCollectedReported.Subscribe(this, cue(SoundCue::BonusCollected));
  Salute::ShellBurst.Subscribe(this, cue(SoundCue::SaluteShell));
}

void GameSounds::ListenToTheInterface() {
  UiSystem& ui = GetWorld().GetUi();
  ui.ButtonClicked.Subscribe(this, [this](Button&) { Cue(SoundCue::Tap); });
  ui.DisabledButtonTapped.Subscribe(this, [this](Button&) { Cue(SoundCue::Refused); });
}

void GameSounds::Cue(SoundCue cue) {
  if (GetWorld().GetAudio().Paused()) return;
  // The lower value wins whichever came first: a Tap (7) and a Purchase (5) before the same update
  // leave Purchase.
  if (!pending_ || cue < *pending_) pending_ = cue;
}

void GameSounds::Update() {
  if (!pending_) return;
  const SoundCue cue = *pending_;
  // Cleared before the pause check, so a cue caught by a pause is dropped and does not sound late
  // on resuming.
  pending_.reset();
  AudioService& audio = GetWorld().GetAudio();
  if (!audio.Paused()) audio.PlayEffect(EffectOf(cue));
}

}  // namespace hex
