// The world's list of meshes to draw: whatever order meshes leave it in, drawn since they came or not, it
// lists each remaining mesh once, in its list and in its cells, and none that left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "platform/mesh_renderer.h"
#include "platform/world.h"

namespace hex {
namespace {

// How many times each mesh is visited by a view that sees everything.
std::map<const MeshRenderer*, int> VisitedByAWholeView(const MeshRegistry& registry) {
  std::map<const MeshRenderer*, int> visits;
  registry.ForEachInView([](Vec3, float) { return true; },
                         [&](const MeshRenderer& mesh) { ++visits[&mesh]; });
  return visits;
}

void ExpectListsExactly(World& world, const std::vector<MeshRenderer*>& live, bool refreshed) {
  MeshRegistry& registry = world.GetMeshes();
  std::vector<MeshRenderer*> listed = registry.Meshes();
  std::vector<MeshRenderer*> expected = live;
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(listed, expected);
  if (!refreshed) return;
  std::map<const MeshRenderer*, int> visits = VisitedByAWholeView(registry);
  ASSERT_EQ(visits.size(), live.size());
  for (MeshRenderer* mesh : live) ASSERT_EQ(visits[mesh], 1) << mesh->GetGameObject().Name();
}

struct RemovalCase {
  const char* name;
  unsigned seed;            // the order the meshes leave in
  bool drawnBeforeLeaving;  // the registry placed them in cells first
  int movedEvery;           // every n-th mesh moved to another cell before leaving (0: none)
};

class MeshRegistryRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(MeshRegistryRemoval, LeavesEveryOtherMeshListedOnce) {
  const RemovalCase& c = GetParam();
  World world;
  std::vector<MeshRenderer*> live;
  constexpr int kMeshes = 300;
  for (int i = 0; i < kMeshes; ++i) {
    GameObject* o = world.CreateObject("Mesh " + std::to_string(i));
    // Many to a cell, over several cells, and a few placed by no number.
    const float x = i % 37 == 0 ? NAN : static_cast<float>(i % 20) * 3.0f;
    o->GetTransform().SetPosition({x, 0, static_cast<float>(i / 20) * 3.0f});
    live.push_back(o->AddComponent<MeshRenderer>());
  }
  if (c.drawnBeforeLeaving) world.GetMeshes().Refresh(world);
  for (int i = 0; c.movedEvery && i < kMeshes; i += c.movedEvery)
    live[i]->GetTransform().SetPosition({100.0f + static_cast<float>(i), 0, 0});

  std::vector<MeshRenderer*> leaving = live;
  std::shuffle(leaving.begin(), leaving.end(), std::mt19937(c.seed));
  for (size_t i = 0; i < leaving.size(); ++i) {
    MeshRenderer* mesh = leaving[i];
    // Every way a mesh leaves: disabled, its object hidden, destroyed.
    if (i % 3 == 0) mesh->SetEnabled(false);
    if (i % 3 == 1) mesh->GetGameObject().SetActive(false);
    if (i % 3 == 2) world.Destroy(&mesh->GetGameObject());
    std::erase(live, mesh);
    if (i % 3 == 2) world.Step(0.01f);  // the destruction happens at the end of the frame
    ExpectListsExactly(world, live, false);
    if (i % 17 == 0) {
      world.GetMeshes().Refresh(world);
      ExpectListsExactly(world, live, true);
    }
  }
  world.GetMeshes().Refresh(world);
  ExpectListsExactly(world, live, true);
}

INSTANTIATE_TEST_SUITE_P(Orders, MeshRegistryRemoval,
                         ::testing::Values(RemovalCase{"NeverDrawn", 1, false, 0},
                                           RemovalCase{"Drawn", 2, true, 0},
                                           RemovalCase{"DrawnThenMoved", 3, true, 4},
                                           RemovalCase{"MovedBeforeFirstDrawing", 4, false, 3}),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

// A mesh that comes back after leaving is listed again, once.
TEST(MeshRegistry, AMeshThatReturnsIsListedOnce) {
  World world;
  GameObject* o = world.CreateObject("Mesh");
  auto* mesh = o->AddComponent<MeshRenderer>();
  GameObject* other = world.CreateObject("Other");
  auto* stays = other->AddComponent<MeshRenderer>();
  world.GetMeshes().Refresh(world);
  for (int round = 0; round < 3; ++round) {
    o->SetActive(false);
    o->SetActive(true);
    mesh->SetEnabled(false);
    mesh->SetEnabled(true);
  }
  ExpectListsExactly(world, {mesh, stays}, false);
  world.GetMeshes().Refresh(world);
  ExpectListsExactly(world, {mesh, stays}, true);
}

}  // namespace
}  // namespace hex
