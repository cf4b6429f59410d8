#pragma once
// The building kinds the game's own rules name, each spelled once, and the table of the kinds whose
// production research raises, with the research components that do it. A kind is the record's
// `nameBuilding`, the name a tile holds and the save file stores after the era digits.
#include <algorithm>
#include <array>
#include <string_view>

namespace hex::kinds {

inline constexpr std::string_view kCapital = "Capital";
inline constexpr std::string_view kMiracle = "Miracle";
inline constexpr std::string_view kHouse = "House";
inline constexpr std::string_view kTemple = "Temple";
inline constexpr std::string_view kHuntersHouse = "Hunters house";
inline constexpr std::string_view kSawmill = "Sawmill";
inline constexpr std::string_view kFishingFarm = "Fishing farm";
inline constexpr std::string_view kMine = "Mine";
inline constexpr std::string_view kFarm = "Farm";
inline constexpr std::string_view kMarket = "Market";
inline constexpr std::string_view kBank = "Bank";
inline constexpr std::string_view kOilDerrick = "Oil derrick";
inline constexpr std::string_view kBakery = "Bakery";
inline constexpr std::string_view kCosmodrome = "Cosmodrome";
inline constexpr std::string_view kPoultryFarm = "Poultry farm";

// A kind whose production research raises: the research component that carries its level, and for the
// two kinds with two researches the second one (empty for the others).
struct ImprovableKind {
  std::string_view kind;
  std::string_view research;
  std::string_view secondResearch;
};

// A completed construction of one of these is announced to the production research.
inline constexpr std::array<ImprovableKind, 11> kImprovableKinds{{
    {kHuntersHouse, "StudyHuntersHouseMining", ""},
    {kSawmill, "StudySawmillMining", "StudySawmillMining2"},
    {kFishingFarm, "StudyFishingFarmMining", ""},
    {kMine, "StudyQuarryMining", "StudyQuarryMining2"},
    {kFarm, "StudyFarmMining", ""},
    {kMarket, "StudyMarketMining", ""},
    {kBank, "StudyBankMining", ""},
    {kOilDerrick, "StudyOilDerrickMining", ""},
    {kBakery, "StudyBakeryMining", ""},
    {kCosmodrome, "StudyCosmodromeMining", ""},
    {kPoultryFarm, "StudyPoultryFarmMining", ""},
}};

// The kind a production research component improves; empty for a component the table does not name.
constexpr std::string_view ImprovedBy(std::string_view research) {
  for (const ImprovableKind& row : kImprovableKinds)
    if (row.research == research || row.secondResearch == research) return row.kind;
  return {};
}

constexpr bool IsImprovable(std::string_view kind) {
  return std::any_of(kImprovableKinds.begin(), kImprovableKinds.end(),
                     [kind](const ImprovableKind& row) { return row.kind == kind; });
}

}  // namespace hex::kinds
