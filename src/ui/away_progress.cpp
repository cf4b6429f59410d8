/*
 * Works out how long the player was away, has the world play that time as a catch-up, and shows
 * what it brought. PlayTimeAway, reached from Start and from the Resumed event, notes the stocks,
 * starts the catch-up and sets panelDue_. Update fills the bar while the world catches up; on the
 * first frame after that it takes the stocks again, and the difference from before_ is the gain.
 */
#include "ui/away_progress.h"

#include <cmath>
#include <cstdio>

#include "core/game_helper.h"
#include "core/player_data.h"
#include "core/resource_table.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/world.h"
#include "ui/back_key.h"
#include "ui/ui_text.h"

namespace hex {

namespace {

constexpr double kSecondsPerHour = 3600;
constexpr double kSecondsPerMinute = 60;

// Replaces the first mark only; a text without the mark comes back unchanged.
std::string Replaced(std::string text, const std::string& mark, const std::string& with) {
  if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), with);
  return text;
}

}  // namespace

void AwayProgress::Fields(FieldVisitor& v) {
  v("loadingBar", loadingBar);
  v("loadingBarFill", loadingBarFill);
  v("panel", panel);
  v("textTime", textTime);
  v("textGains", textGains);
  v("timeText", timeText);
  v.Operation("ClosePanel", [this] { ClosePanel(); });
}

double AwayProgress::SecondsToPlay(double lastSave, double now, double capHours, float step) {
  // Written as "not greater than 0" so that a NaN also ends here; the division below needs a
  // positive step.
  if (!(lastSave > 0) || !(step > 0)) return 0;
  const double away = now - lastSave;
  if (away < 0) {
    char line[160];
    std::snprintf(
        line, sizeof line,
        "Away progress: the clock reads %.0f s before the save's last write; no time away is played", -away);
    Log::Warning(line);
    return 0;
  }
  // With a cap of 8 hours and a step of 0.5 s, 100.7 s away is 201 whole steps, so 100.5 s; 40000
  // s away is cut to 28800 s. A negative cap counts as 0.
  const double played = std::min(away, std::clamp(capHours, 0.0, kLongestCapHours) * kSecondsPerHour);
  return std::floor(played / step) * step;
}

// 25950 s gives 7 hours, and the remaining 750 s give 12 minutes; the last 30 s are dropped.
// Seconds appear only below one minute.
std::string AwayProgress::AwayText(double seconds) {
  const long long whole = static_cast<long long>(seconds);
  const long long hours = whole / static_cast<long long>(kSecondsPerHour);
  const long long minutes = whole % static_cast<long long>(kSecondsPerHour) / 60;
  char text[48];
  if (hours > 0 && minutes > 0)
    std::snprintf(text, sizeof text, "%lld h %lld min", hours, minutes);
  else if (hours > 0)
    std::snprintf(text, sizeof text, "%lld h", hours);
  else if (minutes > 0)
    std::snprintf(text, sizeof text, "%lld min", minutes);
  else
    std::snprintf(text, sizeof text, "%lld s", whole);
  return text;
}

std::string AwayProgress::GainText(double gain) {
  return (gain < 0 ? "\u2212" : "+") + GameHelper::PriceFormat(std::abs(gain));
}

void AwayProgress::Start() {
  // Answers false while the panel is closed, so that the key still reaches the handlers below.
  CloseFirstOnBack(GetWorld(), [self = Ref<AwayProgress>(this)] {
    if (!self || !self->PanelShown()) return false;
    self->ClosePanel();
    return true;
  });
  SetShown(loadingBar, false);
  GetWorld().Resumed.Subscribe(this, [this] {
    if (PlayerData* player = PlayerData::playerData.Get()) PlayTimeAway(player->TimeOfLastWrite());
  });
  if (PlayerData* player = PlayerData::playerData.Get()) PlayTimeAway(player->lastSaveTime);
}

void AwayProgress::PlayTimeAway(double lastWrite) {
  World& world = GetWorld();
  // A second call during a catch-up would overwrite playedSeconds_ and before_, which Update still
  // needs for the running one.
  if (world.CatchingUp()) return;
  const Settings& settings = world.GetSettings();
  if (settings.Number("awayProgress", 1) == 0) return;
  playedSeconds_ =
      SecondsToPlay(lastWrite, world.WallTime(), settings.Number("awayCapHours", kDefaultCapHours),
                    world.GetTime().fixedDeltaTime);
  if (playedSeconds_ <= 0) return;
  // Must be read before the catch-up begins, or production already played would be missing from
  // the gains.
  before_ = Stocks();
  world.BeginCatchUp(playedSeconds_);
  SetShown(loadingBar, true);
  panelDue_ = true;
  Log::Info("Away progress: playing " + AwayText(playedSeconds_) + " away");
}

void AwayProgress::Update() {
  if (GetWorld().CatchingUp()) {
    if (loadingBarFill) loadingBarFill->SetFillAmount(static_cast<float>(GetWorld().CatchUpProgress()));
    return;
  }
  if (!panelDue_) return;
  // Cleared at once, so the gains are taken once per catch-up and a panel the player closes stays
  // closed.
  panelDue_ = false;
  SetShown(loadingBar, false);
  const std::array<double, 4> after = Stocks();
  for (size_t i = 0; i < gains_.size(); ++i) gains_[i] = after[i] - before_[i];
  if (playedSeconds_ >= kShortestShownSeconds) ShowPanel();
}

std::array<double, 4> AwayProgress::Stocks() const {
  std::array<double, 4> stocks{};
  PlayerData* player = PlayerData::playerData.Get();
  if (!player) return stocks;
  for (size_t i = 0; i < kStockKinds.size(); ++i) stocks[i] = player->*kStockKinds[i].stock;
  return stocks;
}

void AwayProgress::ShowPanel() {
  SetText(textTime, Replaced(timeText, "{time}", AwayText(playedSeconds_)));
  for (size_t i = 0; i < textGains.size() && i < kStockKinds.size(); ++i)
    SetText(textGains[i], SpriteTag(kStockKinds[i].type) + " " + GainText(gains_[i]));
  SetShown(panel, true);
}

bool AwayProgress::PanelShown() const {
  return panel && panel->ActiveSelf();
}

void AwayProgress::ClosePanel() {
  SetShown(panel, false);
}

}  // namespace hex
