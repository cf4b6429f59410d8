#include "ui/stocks_display.h"

#include "core/game_helper.h"
#include "core/player_data.h"
#include "platform/rich_text.h"
#include "platform/save_store.h"
#include "platform/world.h"

namespace hex {

namespace {

void Show(const Ref<RichText>& label, const char* icon, double amount) {
  if (label) label->SetText(std::string("<sprite name=") + icon + "> " + GameHelper::PriceFormat(amount));
}

}  // namespace

void StocksDisplay::Fields(FieldVisitor& v) {
  v("textMoney", textMoney);
  v("textFood", textFood);
  v("textWood", textWood);
  v("textStone", textStone);
  v("textSaveNotice", textSaveNotice);
  v("saveNotice", saveNotice);
}

void StocksDisplay::Start() {
  if (!textSaveNotice) return;
  SaveStore* store = GetWorld().GetSaveStore();
  bool damaged = store && !store->Problems().empty();
  if (PlayerData::playerData && !PlayerData::playerData->LoadProblems().empty()) damaged = true;
  textSaveNotice->SetText(saveNotice);
  textSaveNotice->GetGameObject().SetActive(damaged);
}

void StocksDisplay::Update() {
  PlayerData* player = PlayerData::playerData.Get();
  if (!player) return;
  Show(textMoney, "Money", player->money);
  Show(textFood, "Food", player->food);
  Show(textWood, "Wood", player->wood);
  Show(textStone, "Stone", player->stone);
}

}  // namespace hex
