#include "ui/stocks_display.h"

#include "core/game_helper.h"
#include "core/player_data.h"
#include "platform/button.h"
#include "platform/rich_text.h"
#include "platform/save_store.h"
#include "platform/world.h"

namespace hex {

namespace {

void Show(const Ref<RichText>& label, const char* icon, double amount) {
  if (label) label->SetText(std::string("<sprite name=") + icon + "> " + GameHelper::PriceFormat(amount));
}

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
}

void StocksDisplay::Start() {
  if (textSaveNotice)
    if (auto* button = textSaveNotice->GetGameObject().GetComponent<Button>())
      button->AddListener([this] { DismissSaveNotice(); });
  RefreshSaveNotice();
}

void StocksDisplay::Update() {
  RefreshSaveNotice();
  PlayerData* player = PlayerData::playerData.Get();
  if (!player) return;
  Show(textMoney, "Money", player->money);
  Show(textFood, "Food", player->food);
  Show(textWood, "Wood", player->wood);
  Show(textStone, "Stone", player->stone);
}

std::string StocksDisplay::SaveNoticeText() const {
  const SaveStore& store = *GetWorld().GetSaveStore();
  std::string text;
  auto add = [&](const std::string& line) { text += (text.empty() ? "" : "\n") + line; };
  if (std::string reason = store.NotSavingReason(); !reason.empty())
    add(WithReason(saveTexts.notSaved, reason));
  bool loadFoundDamage = PlayerData::playerData && !PlayerData::playerData->LoadProblems().empty();
  if (!store.KeptAsidePath().empty())
    add(saveTexts.keptAside);
  else if (store.FoundDamage() || loadFoundDamage)
    add(saveTexts.damaged);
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
  if (text != shownNotice_) {
    shownNotice_ = text;
    dismissed_ = false;
    textSaveNotice->SetText(text);
  }
  bool show = !text.empty() && !dismissed_;
  if (textSaveNotice->GetGameObject().ActiveSelf() != show) textSaveNotice->GetGameObject().SetActive(show);
}

}  // namespace hex
