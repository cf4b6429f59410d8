/*
 * Shows a timed banner with the new era's name when a Miracle is reported complete, and sends the
 * camera to the capital. The report calls Announce, which sets hideAt_, and Update takes the
 * banner down once that time has passed.
 */
#include "miracle/era_banner.h"

#include "core/era_names.h"
#include "core/player_data.h"
#include "map/level_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/problems.h"
#include "platform/rich_text.h"
#include "platform/world.h"
#include "ui/ui_text.h"

namespace hex {

void EraBanner::Fields(FieldVisitor& v) {
  v("levelController", levelController);
  v("banner", banner);
  v("title", title);
  v("nameEra", nameEra);
  v("shownSeconds", shownSeconds);
}

void EraBanner::Check(Problems& problems) const {
  if (!banner || !title) problems.Add("banner", "must name the banner and its title label");
  // The last era is an index into the list too, so it takes kLastEra + 1 names.
  if (nameEra.size() <= static_cast<size_t>(PlayerData::kLastEra))
    problems.Add("nameEra", "must name every era up to the one after the last Miracle");
}

void EraBanner::Start() {
  MiracleBuyUIController::MiracleCompliteReported.Subscribe(this, [this] { Announce(); });
}

void EraBanner::Update() {
  // A negative hideAt_ means that no hiding is due.
  if (hideAt_ < 0 || GetWorld().GetTime().time < hideAt_) return;
  hideAt_ = -1;
  SetShown(banner, false);
}

void EraBanner::Announce() {
  const float era = PlayerData::playerData ? PlayerData::playerData->numberEra : 0.0f;
  SetText(title, EraName(nameEra, era));
  SetShown(banner, true);
  // Another announcement while the banner is up moves this time on, so the new name gets its full
  // stay.
  hideAt_ = GetWorld().GetTime().time + shownSeconds;
  if (LevelController* level = levelController.Get()) level->GlideToCapital();
}

bool EraBanner::Showing() const {
  return banner && banner->ActiveInHierarchy();
}

}  // namespace hex
