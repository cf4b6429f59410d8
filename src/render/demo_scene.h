#pragma once
// A small scene built in code that shows the renderer at work: a patch of hexagonal tiles with a few
// buildings under a tilted camera, labels with icons over the map and on the screen, and a button that
// changes the status label. Object paths used by the demo script:
//   "HUD/MoneyLabel", "HUD/StatusLabel", "HUD/BuildButton", "HUD/Progress", "Map/Tile_0_0"
namespace hex {

class World;

void BuildDemoScene(World& world);

// `count` tiles in a hexagonal patch around the origin, each with a world-space price label, under a
// camera that sees them all (for the renderer benchmark).
void BuildTileField(World& world, int count);

}  // namespace hex
