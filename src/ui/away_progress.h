#pragma once
// Time away from the game, played: at start-up the time since the save's last write (up to the player's
// cap, 8 hours unless changed) runs as the production steps it would have been, fast, while the loading
// screen shows a bar; then the "While you were away" panel says how long it was and what each stock
// gained. A clock behind the save (set back, or a save from another device's future) plays nothing.
#include <array>
#include <string>
#include <vector>

#include "platform/component.h"

namespace hex {

class Image;
class RichText;

class AwayProgress : public Component {
  HEX_COMPONENT(AwayProgress);

 public:
  static constexpr double kDefaultCapHours = 8;
  static constexpr double kLongestCapHours = 24;
  // Shorter times away are played as well, but pass without a panel.
  static constexpr double kShortestShownSeconds = 60;

  // The loading screen's bar, shown while the time away is played, and its fill.
  Ref<GameObject> loadingBar;
  Ref<Image> loadingBarFill;
  // The panel, its time line and one line per stock (money, food, wood, stone).
  Ref<GameObject> panel;
  Ref<RichText> textTime;
  std::vector<Ref<RichText>> textGains;
  std::string timeText = "You were away for {time}.";

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // Seconds to play for the time from `lastSave` to `now`: whole fixed steps of `step`, at most
  // `capHours`; none when the save has no time (0) or the clock is behind it.
  static double SecondsToPlay(double lastSave, double now, double capHours, float step);
  // "7 h 12 min", "12 min", "45 s".
  static std::string AwayText(double seconds);
  // "+1.2k" for a gain, "−30" for a loss.
  static std::string GainText(double gain);

  // The time played this start and what each stock gained by it (0 when none was played).
  double PlayedSeconds() const { return playedSeconds_; }
  const std::array<double, 4>& Gains() const { return gains_; }
  bool PanelShown() const;
  void ClosePanel();

 private:
  // Plays the time from `lastWrite` (the save's last write) to now, when there is any to play; at start-up
  // and on coming back to the front.
  void PlayTimeAway(double lastWrite);
  std::array<double, 4> Stocks() const;
  void ShowPanel();

  double playedSeconds_ = 0;
  bool panelDue_ = false;
  std::array<double, 4> before_{};
  std::array<double, 4> gains_{};
};

}  // namespace hex
