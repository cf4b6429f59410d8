#pragma once
// Every price of the game and every test of whether the player can pay for something and keep it running,
// as plain functions of plain figures: no component or scene object is needed to call them. The price
// controller, the cards, the world panels and the Miracle read their coefficients and figures, call these
// and show the results.
//
// Prices grow with the settlement: a tile's opening price with the number of open tiles and its distance
// from the map's centre, building, upgrade and Miracle prices with the number of tiles built on, research
// prices with the level. Research divides tile, building and upgrade prices; research boosters discount
// research.
#include <array>
#include <cstddef>

#include "core/type_resource.h"

namespace hex {

// What the player can pay with and what the economy makes of it per production step, as the rules read it.
struct Holdings {
  std::array<double, 4> stocks{};    // money, food, wood, stone, in the order of kStockKinds
  float people = 0;                  // the ledger's population
  std::array<double, 4> netRates{};  // the ledger's net amount per step, same order
};

namespace price_rules {

// A tile at 2.5 or nearer to the centre costs this share of its price (see DistanceScaled).
inline constexpr float kMinDistanceFactor = 0.2f;
// A resource tile costs this many times a plain tile at the same distance.
inline constexpr float kResourceTileFactor = 3;
// Research boosters never make a level cheaper than a twentieth of its price.
inline constexpr float kMostResearchDiscount = 95;
// This research has two levels, the second one priced as a fixed multiple of the first.
inline constexpr int kTwoLevelResearch = 10;
inline constexpr float kSecondLevelFactor = 30;

// How a price grows: `coefficient` to the power `count` (open tiles, tiles built on, research levels).
float Growth(float coefficient, float count);
float Growth(float coefficient, size_t count);

// --- Tiles -------------------------------------------------------------------------------------------------

// `price` scaled by the distance d from the centre: price × (d − 2.5) ÷ 2.5, so d = 5 pays the price,
// d = 7.5 twice that, and the capital's neighbours (at about 2.6) about 4% of it: the first ring is nearly
// free. Only where the rule gives zero or less (d of 2.5 or nearer, which a map laid out tighter than the
// game's can have) the game charges kMinDistanceFactor of the price instead, so that opening a tile never
// pays the player.
float DistanceScaled(float price, float distance);
// The price of opening a tile at `distance` from the centre: the base price × `growth` (the tile growth
// factor to the power of the open tiles) ÷ the research divisor, scaled by distance; resource tiles pay
// kResourceTileFactor times that.
float TileOpeningPrice(float basePrice, float growth, float studyDivisor, float distance, bool resourceTile);

// --- Buildings, upgrades, the Miracle
// -----------------------------------------------------------------------

// One price entry of a building card: the record's price × `growth` (the building growth factor to the power
// of the tiles built on) ÷ the research divisor. People are asked for, not paid, and a House adds the same
// people however many buildings stand: a People entry is not scaled.
float BuildingEntryPrice(TypeResource type, float basePrice, float growth, float studyDivisor);
// Upgrading a building to the next era: its record's upgrade price × `growth` (the upgrade growth factor to
// the power of the tiles built on) ÷ the research divisor.
float UpgradePrice(float priceUpgrade, float growth, float studyDivisor);
// One price entry of the Miracle: the research coefficient is a percentage taken off here, so with none (1)
// the Miracle costs 99 % of its scaled price, rounded to whole units. Every entry is scaled; the population
// is still asked for unscaled (MeetsEntry).
float MiracleEntryPrice(float basePrice, float growth, float studyCoefficient);

// --- Research
// ------------------------------------------------------------------------------------------------

// The research boosters' summed discount as the shop applies it, capped at kMostResearchDiscount.
float ResearchDiscount(float procentAllBoosterResearch);
// The next level of research `numberStudy` at `level`: the base price × the level growth factor to the power
// of the level, rounded, less `discount` percent (that result keeps its fraction). The two-level research
// pays its price, then kSecondLevelFactor times it, each less the discount and rounded; beyond its two
// levels it keeps `lastPrice`.
float ResearchLevelPrice(int numberStudy, float basePrice, float levelGrowth, float level, float discount,
                         float lastPrice);

// --- Can the player afford and sustain it
// --------------------------------------------------------------------

// A price entry is met: a stock kind when the stock covers it, People when the ledger's population reaches
// it. No other kind is ever met.
bool Covers(const Holdings& holdings, TypeResource type, double price);
// One entry of a building's or the Miracle's price list is met: the stocks cover the price to pay, and the
// ledger's population reaches the record's figure, unscaled, however the prices have grown.
bool MeetsEntry(const Holdings& holdings, TypeResource type, float basePrice, float price);
// A purchase that adds `addedConsumption` of a stock kind per step leaves that stock still growing: its net
// rate stays above zero. At a net rate of zero a player with less than anything costs could never buy again.
// Only stock kinds can be sustained.
bool Sustains(const Holdings& holdings, TypeResource type, double addedConsumption);

}  // namespace price_rules
}  // namespace hex
