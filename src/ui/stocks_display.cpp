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
  Show(textMoney, TypeResource::Money, *player);
  Show(textFood, TypeResource::Food, *player);
  Show(textWood, TypeResource::Wood, *player);
  Show(textStone, TypeResource::Stone, *player);
}

}  // namespace hex
