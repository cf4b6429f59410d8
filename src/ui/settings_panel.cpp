/*
 * Shows and changes the sound and away-progress settings and starts a new game. Two tables, one of
 * switches and one of stepped values, tie each setting's name to its widgets through member
 * pointers, so one code path serves each kind. A change goes through Change, which stores and
 * saves the number, then applies the audio and redraws from the settings; the widgets are not read
 * back. StartNewGame puts the old save aside before it deletes anything.
 */
#include "ui/settings_panel.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/player_data.h"
#include "platform/audio_service.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/rich_text.h"
#include "platform/save_store.h"
#include "platform/settings.h"
#include "platform/slider.h"
#include "platform/world.h"
#include "ui/away_progress.h"
#include "ui/back_key.h"
#include "ui/ui_text.h"

#ifndef HEXSTEAD_VERSION
#define HEXSTEAD_VERSION "unknown"
#endif

namespace hex {

namespace {

const AudioLevels kDefaultLevels;

// A switch of the panel: its setting, on unless the settings say 0, and the button that shows it.
struct SwitchSetting {
  const char* name;
  Ref<Image> SettingsPanel::*button;
  Ref<RichText> SettingsPanel::*caption;
};

// The name is both the argument Toggle matches and the key in the settings. Toggle and Refresh
// loop over this table, so a new switch needs a row here.
const SwitchSetting kSwitches[] = {
    {"effectsOn", &SettingsPanel::effectsSwitch, &SettingsPanel::effectsSwitchText},
    {"musicOn", &SettingsPanel::musicSwitch, &SettingsPanel::musicSwitchText},
    {"awayProgress", &SettingsPanel::awaySwitch, &SettingsPanel::awaySwitchText},
};

std::string PercentText(double share) {
  // Rounded rather than cut: 0.29 * 100 comes out slightly under 29 in binary and would otherwise
  // read 28 %.
  return std::to_string(static_cast<int>(std::lround(share * 100))) + " %";
}

std::string HoursText(double hours) {
  return std::to_string(static_cast<int>(std::lround(hours))) + " h";
}

// A value the panel moves in steps, with its bar and its figure.
struct SteppedSetting {
  const char* name;
  double low, high, step, fallback;
  Ref<Slider> SettingsPanel::*bar;
  Ref<RichText> SettingsPanel::*figure;
  std::string (*text)(double);
};

// The volume fallbacks are read from kDefaultLevels, which must stay defined above this table,
// since objects in one file are initialised in order.
const SteppedSetting kSteppedSettings[] = {
    {"effectsVolume", 0, 1, 0.1, kDefaultLevels.effectsVolume, &SettingsPanel::effectsVolumeBar,
     &SettingsPanel::effectsVolumeText, PercentText},
    {"musicVolume", 0, 1, 0.1, kDefaultLevels.musicVolume, &SettingsPanel::musicVolumeBar,
     &SettingsPanel::musicVolumeText, PercentText},
    {"awayCapHours", 0, AwayProgress::kLongestCapHours, 1, AwayProgress::kDefaultCapHours,
     &SettingsPanel::awayCapBar, &SettingsPanel::awayCapText, HoursText},
};

// Null for a name without a row. StepUp and StepDown then do nothing, but LevelsOf dereferences
// the result, so the two volume rows must stay in the table.
const SteppedSetting* FindStepped(const std::string& name) {
  for (const SteppedSetting& setting : kSteppedSettings)
    if (name == setting.name) return &setting;
  return nullptr;
}

bool IsOn(const Settings& settings, const char* name) {
  return settings.Number(name, 1) != 0;
}

double SteppedValue(const Settings& settings, const SteppedSetting& setting) {
  return settings.Number(setting.name, setting.fallback);
}

}  // namespace

void SettingsPanel::Fields(FieldVisitor& v) {
  v("panel", panel);
  v("confirmNewGame", confirmNewGame);
  v("effectsSwitch", effectsSwitch);
  v("musicSwitch", musicSwitch);
  v("awaySwitch", awaySwitch);
  v("effectsSwitchText", effectsSwitchText);
  v("musicSwitchText", musicSwitchText);
  v("awaySwitchText", awaySwitchText);
  v("effectsVolumeBar", effectsVolumeBar);
  v("musicVolumeBar", musicVolumeBar);
  v("awayCapBar", awayCapBar);
  v("effectsVolumeText", effectsVolumeText);
  v("musicVolumeText", musicVolumeText);
  v("awayCapText", awayCapText);
  v("versionText", versionText);
  v("onColor", onColor);
  v("offColor", offColor);
  v("onInk", onInk);
  v("offInk", offInk);
  v("onText", onText);
  v("offText", offText);
  v("versionFormat", versionFormat);
  v.Operation("Open", [this] { Open(); });
  v.Operation("Close", [this] { Close(); });
  v.Operation("Toggle", [this](const std::string& name) { Toggle(name); });
  v.Operation("StepUp", [this](const std::string& name) { StepUp(name); });
  v.Operation("StepDown", [this](const std::string& name) { StepDown(name); });
  v.Operation("AskNewGame", [this] { AskNewGame(); });
  v.Operation("CancelNewGame", [this] { CancelNewGame(); });
  v.Operation("StartNewGame", [this] { StartNewGame(); });
}

// Works from the settings alone and touches no widget, so the levels can be had without a panel.
AudioLevels SettingsPanel::LevelsOf(const Settings& settings) {
  AudioLevels levels;
  levels.effectsOn = IsOn(settings, "effectsOn");
  levels.musicOn = IsOn(settings, "musicOn");
  levels.effectsVolume = static_cast<float>(SteppedValue(settings, *FindStepped("effectsVolume")));
  levels.musicVolume = static_cast<float>(SteppedValue(settings, *FindStepped("musicVolume")));
  return levels;
}

void SettingsPanel::Start() {
  SetShown(panel, false);
  SetShown(confirmNewGame, false);
  std::string version = versionFormat;
  // The 9 is the length of "{version}". A format without the placeholder is shown as it stands.
  if (size_t at = version.find("{version}"); at != std::string::npos)
    version.replace(at, 9, HEXSTEAD_VERSION);
  SetText(versionText, version);
  // Back undoes one layer at a time: the new-game question first, and the panel itself on the next
  // press. While the panel is hidden the handler does nothing and returns false.
  CloseFirstOnBack(GetWorld(), [self = Ref<SettingsPanel>(this)] {
    if (!self || !self->Shown()) return false;
    if (self->confirmNewGame && self->confirmNewGame->ActiveSelf())
      self->CancelNewGame();
    else
      self->Close();
    return true;
  });
  ApplyAudio();
  Refresh();
}

void SettingsPanel::Open() {
  Refresh();
  // A question left open earlier must not greet the player when the panel opens again.
  SetShown(confirmNewGame, false);
  SetShown(panel, true);
}

void SettingsPanel::Close() {
  SetShown(confirmNewGame, false);
  SetShown(panel, false);
}

bool SettingsPanel::Shown() const {
  return panel && panel->ActiveSelf();
}

void SettingsPanel::Toggle(const std::string& name) {
  for (const SwitchSetting& setting : kSwitches)
    if (name == setting.name) Change(name, IsOn(GetWorld().GetSettings(), setting.name) ? 0 : 1);
}

void SettingsPanel::StepUp(const std::string& name) {
  // The step is clamped to the row's range: a volume of 0.95 goes up to 1, not 1.05. At the limit
  // the same value is stored again.
  if (const SteppedSetting* setting = FindStepped(name))
    Change(name, std::min(setting->high, SteppedValue(GetWorld().GetSettings(), *setting) + setting->step));
}

void SettingsPanel::StepDown(const std::string& name) {
  if (const SteppedSetting* setting = FindStepped(name))
    Change(name, std::max(setting->low, SteppedValue(GetWorld().GetSettings(), *setting) - setting->step));
}

void SettingsPanel::Change(const std::string& name, double value) {
  // Tenths stay tenths: ten steps of 0.1 come back to exactly 1.
  value = std::round(value * 1000) / 1000;
  Settings& settings = GetWorld().GetSettings();
  // The number has to be stored first, because ApplyAudio and Refresh take no value and read it
  // back from the settings.
  settings.SetPlayerNumber(name, value);
  settings.Save();
  ApplyAudio();
  Refresh();
}

void SettingsPanel::ApplyAudio() {
  GetWorld().GetAudio().SetLevels(LevelsOf(GetWorld().GetSettings()));
}

void SettingsPanel::Refresh() {
  const Settings& settings = GetWorld().GetSettings();
  for (const SwitchSetting& setting : kSwitches) {
    const bool on = IsOn(settings, setting.name);
    SetColour(this->*setting.button, on ? onColor : offColor);
    if (RichText* caption = (this->*setting.caption).Get()) {
      caption->SetText(on ? onText : offText);
      caption->color = on ? onInk : offInk;
    }
  }
  for (const SteppedSetting& setting : kSteppedSettings) {
    const double value = SteppedValue(settings, setting);
    // A missing bar is skipped, and the figure below is still written.
    if (Slider* bar = (this->*setting.bar).Get()) {
      bar->SetMaxValue(static_cast<float>(setting.high));
      bar->SetMinValue(static_cast<float>(setting.low));
      bar->SetValue(static_cast<float>(value));
    }
    SetText(this->*setting.figure, setting.text(value));
  }
}

void SettingsPanel::AskNewGame() {
  SetShown(confirmNewGame, true);
}

void SettingsPanel::CancelNewGame() {
  SetShown(confirmNewGame, false);
}

void SettingsPanel::StartNewGame() {
  SaveStore& store = *GetWorld().GetSaveStore();
  // The stocks are saved before the copy is made, so that the copy is taken after the player's
  // latest amounts were handed to the save.
  if (PlayerData* player = PlayerData::playerData.Get()) player->SaveResources();
  const std::string copy = store.KeepCopy("before-new-game");
  std::error_code ignored;
  // An empty name means no copy was made. If a save file exists, the new game is called off before
  // the deletion below; if there is none, there is nothing to lose and it goes ahead.
  if (copy.empty() && std::filesystem::exists(store.FilePath(), ignored)) {
    Log::Warning("New game: the old save could not be kept aside, so it stays and no new game starts");
    CancelNewGame();
    return;
  }
  if (!copy.empty()) Log::Info("New game: the old save is kept as " + copy);
  store.DeleteFile();
  GetWorld().RequestEnd(World::EndRequest::kRestart);
}

}  // namespace hex
