#pragma once
// The player's settings, behind the gear on the HUD: sound effects and music on or off with a volume each,
// away progress on or off with its cap, a new game (asked twice, the old save kept aside as a copy) and the
// game's version. The choices live in the settings file, not in the save, so a restart and a new game
// keep them; every change applies at once and is written at once.
#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace hex {

class Image;
class RichText;
class Slider;
struct AudioLevels;
class Settings;

class SettingsPanel : public Component {
  HEX_COMPONENT(SettingsPanel);

 public:
  Ref<GameObject> panel;
  Ref<GameObject> confirmNewGame;
  // Per switch: its button's image (accent while on) and its caption ("On" or "Off").
  Ref<Image> effectsSwitch, musicSwitch, awaySwitch;
  Ref<RichText> effectsSwitchText, musicSwitchText, awaySwitchText;
  // Per stepped value: its bar and its figure.
  Ref<Slider> effectsVolumeBar, musicVolumeBar, awayCapBar;
  Ref<RichText> effectsVolumeText, musicVolumeText, awayCapText;
  Ref<RichText> versionText;
  Color onColor{0.243f, 0.733f, 0.439f};   // accent
  Color offColor{0.918f, 0.882f, 0.812f};  // panel deep
  Color onInk = Color::White();
  Color offInk{0.180f, 0.165f, 0.141f};  // ink
  std::string onText = "On";
  std::string offText = "Off";
  std::string versionFormat = "Version {version}";

  void Fields(FieldVisitor& v) override;
  void Start() override;

  void Open();
  void Close();
  bool Shown() const;
  // A switch by its setting's name ("effectsOn", "musicOn", "awayProgress").
  void Toggle(const std::string& name);
  // A stepped value by its setting's name ("effectsVolume", "musicVolume", "awayCapHours"), one step.
  void StepUp(const std::string& name);
  void StepDown(const std::string& name);
  void AskNewGame();
  void CancelNewGame();
  // Keeps the save aside as "SaveData.before-new-game-<time>.db", empties it and starts the level again.
  void StartNewGame();

  // The sound levels the settings say.
  static AudioLevels LevelsOf(const Settings& settings);

 private:
  void Change(const std::string& name, double value);
  void Refresh();
  void ApplyAudio();
};

}  // namespace hex
