/*
 * Shows the player's four stocks and a notice about the state of the save file. Update rewrites
 * the stock labels from PlayerData and rebuilds the notice text from the save store and the
 * player's load problems. The last text shown is kept in shownNotice_ and compared with the new
 * one, which decides whether a notice the player has dismissed comes back.
 */
#include "ui/stocks_display.h"

#include "core/game_helper.h"
#include "core/player_data.h"
#include "core/resource_table.h"
#include "platform/rich_text.h"
#include "platform/save_store.h"
#include "platform/world.h"

namespace hex {

namespace {

void Show(const Ref<RichText>& label, TypeResource type, const PlayerData& player) {
  const ResourceKind* kind = FindStockKind(type);
  if (!label || !kind) return;
  label->SetText("<sprite name=" + std::string(kind->name) + "> " +
                 GameHelper::PriceFormat(player.*kind->stock));
}

// Replaces the first "{reason}"; a text without the mark comes back unchanged.
std::string WithReason(std::string text, const std::string& reason) {
  const std::string mark = "{reason}";
  if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), reason);
  return text;
}

}  // namespace

void StocksDisplay::Fields(FieldVisitor& v) {
  v("textMoney", textMoney);
  v("textFood", textFood);
  v("textWood", textWood);
  v("textStone", textStone);
  v("textSaveNotice", textSaveNotice);
  v.Operation("DismissSaveNotice", [this] { DismissSaveNotice(); });
}

void StocksDisplay::Start() {
  RefreshSaveNotice();
}

void StocksDisplay::Update() {
  RefreshSaveNotice();
  PlayerData* player = PlayerData::playerData.Get();
  if (!player) return;
  Show(textMoney, TypeResource::Money, *player);
  Show(textFood, TypeResource::Food, *player);
  Show(textWood, TypeResource::Wood, *player);
  Show(textStone, TypeResource::Stone, *player);
}

std::string StocksDisplay::SaveNoticeText() const {
  const SaveStore& store = *GetWorld().GetSaveStore();
  std::string text;
  // Puts a line break between lines but not before the first.
  auto add = [&](const std::string& line) { text += (text.empty() ? "" : "\n") + line; };
  if (std::string reason = store.NotSavingReason(); !reason.empty())
    add(WithReason(saveTexts.notSaved, reason));
  bool loadFoundDamage = PlayerData::playerData && !PlayerData::playerData->LoadProblems().empty();
  // A file kept aside outranks partial damage, so one of the two texts appears, not both.
  if (!store.KeptAsidePath().empty())
    add(saveTexts.keptAside);
  else if (store.FoundDamage() || loadFoundDamage)
    add(saveTexts.damaged);
  // The closing hint is added last and just when there is something to close; on its own it would
  // make an empty notice visible.
  if (!text.empty() && !saveTexts.tapToClose.empty()) add(saveTexts.tapToClose);
  return text;
}

void StocksDisplay::DismissSaveNotice() {
  dismissed_ = true;
  if (textSaveNotice) textSaveNotice->GetGameObject().SetActive(false);
}

// A notice that changes (saving stopped, or works again) shows again even after a tap hid the old one.
void StocksDisplay::RefreshSaveNotice() {
  if (!textSaveNotice) return;
  std::string text = SaveNoticeText();
  // Comparing whole texts makes a new reason count as news, while an unchanged notice stays
  // dismissed.
  if (text != shownNotice_) {
    shownNotice_ = text;
    dismissed_ = false;
    textSaveNotice->SetText(text);
  }
  bool show = !text.empty() && !dismissed_;
  // Touches the object just when its state has to change, since this runs on each update.
  if (textSaveNotice->GetGameObject().ActiveSelf() != show) textSaveNotice->GetGameObject().SetActive(show);
}

}  // namespace hex
