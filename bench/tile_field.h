#pragma once
// A field of labelled tiles built in code, for measuring the renderer.
namespace hex {

class World;

// `count` tiles in a hexagonal patch around the origin, each with a world-space price label, under a
// camera that sees them all (for the renderer benchmark).
void BuildTileField(World& world, int count);

}  // namespace hex
