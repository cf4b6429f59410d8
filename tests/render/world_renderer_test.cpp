/*
 * Draws a small world into a memory surface and checks which shapes WorldRenderer puts there, by
 * its count of drawn shapes and by the colour of the centre pixel. The fixture sets up the
 * surface, the renderer, the icon atlas and a camera at z = -10; each test adds shapes, makes a
 * WorldRenderer and calls Draw, in several tests again after changing the scene.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/layers.h"
#include "platform/mesh_renderer.h"
#include "platform/world.h"
#include "render/icon_atlas.h"
#include "render/world_renderer.h"

namespace hex {
namespace {

// Draws into a software renderer on a plain surface: no video driver involved.
class WorldRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    icons = std::make_unique<IconAtlas>(renderer, nullptr);
    world.GetInput().SetScreenSize({540, 960});
    GameObject* o = world.CreateObject("Camera");
    o->GetTransform().SetPosition({0, 0, -10});
    camera = o->AddComponent<Camera>();
    camera->backgroundColor = Color::Black();
    world.SetMainCamera(camera);
  }
  // Released in reverse order of creation: the atlas was built on the renderer and the renderer
  // draws into the surface, so neither may outlive what it uses.
  void TearDown() override {
    icons.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  GameObject* Shape(const char* name, Vec3 at, Color color, int layer = Layers::kDefault) {
    GameObject* o = world.CreateObject(name);
    o->GetTransform().SetPosition(at);
    o->SetLayer(layer);
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->shape = MeshShape::Box;
    mesh->color = color;
    return o;
  }
  Uint32 CentrePixel() {
    // SDL may still hold draw commands in a queue; without the flush the surface could show an
    // earlier state.
    SDL_RenderFlush(renderer);
    // The pitch is in bytes and a pixel takes 4, so this is row 480, column 270, the middle of 540
    // x 960. The mask drops alpha, so the black background reads as 0.
    return static_cast<Uint32*>(surface->pixels)[480 * (surface->pitch / 4) + 270] & 0xFFFFFF;
  }

  World world;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<IconAtlas> icons;
  Camera* camera = nullptr;
};

TEST_F(WorldRendererTest, NearerShapeCoversFartherWhateverTheOrder) {
  Shape("Near", {0, 0, 0}, {1, 0, 0});
  // The distances from the camera are 10 and 13. The far box is created last, so painting in order
  // of creation would leave blue in the centre.
  Shape("Far", {0, 0, 3}, {0, 0, 1});
  WorldRenderer draw(renderer, *icons);
  draw.Draw(world);
  Uint32 pixel = CentrePixel();
  EXPECT_GT((pixel >> 16) & 0xFF, 100u);
  EXPECT_EQ(pixel & 0xFF, 0u);
}

// The interface paints over the world afterwards: what an opaque panel hides wholly is not drawn.
TEST_F(WorldRendererTest, ShapesWhollyUnderAnOpaquePanelAreSkipped) {
  Shape("Box", {0, 0, 0}, {1, 0, 0});
  WorldRenderer draw(renderer, *icons);
  draw.Draw(world, {{0, 0, 540, 960}});
  EXPECT_EQ(draw.DrawnShapes(), 0u);
  // The panels cover rows 0 to 469 and 490 to 959; the gap includes row 480, which CentrePixel
  // reads.
  draw.Draw(world, {{0, 0, 540, 470}, {0, 490, 540, 470}});
  EXPECT_EQ(draw.DrawnShapes(), 1u) << "two panels with a gap between them hide it only in part";
  EXPECT_NE(CentrePixel(), 0u);
}

TEST_F(WorldRendererTest, LayerOutsideTheCullingMaskIsNotDrawn) {
  Shape("Hidden", {0, 0, 0}, {1, 1, 1}, Layers::kNotSee);
  camera->SetCullingMask(Layers::kEverything & ~(1u << Layers::kNotSee));
  WorldRenderer draw(renderer, *icons);
  draw.Draw(world);
  EXPECT_EQ(draw.DrawnShapes(), 0u);
  EXPECT_EQ(CentrePixel(), 0u);
  camera->SetCullingMask(Layers::kEverything);
  draw.Draw(world);
  EXPECT_EQ(draw.DrawnShapes(), 1u);
}

TEST_F(WorldRendererTest, ShapesBehindTheCameraAreSkipped) {
  // This is 10 behind the camera and exactly on its axis, so a check of sideways and vertical
  // position alone would not reject it.
  Shape("Behind", {0, 0, -20}, {1, 1, 1});
  WorldRenderer draw(renderer, *icons);
  draw.Draw(world);
  EXPECT_EQ(draw.DrawnShapes(), 0u);
}

TEST_F(WorldRendererTest, ShapesPlacedOrSizedByNoNumberAreSkippedSafely) {
  // Ordered comparisons with NaN are false, so a test that only asks whether a shape lies past an
  // edge would let this one through.
  Shape("Lost", {NAN, 0, 0}, {1, 1, 1});
  GameObject* badge = Shape("Badge", {0, 0, 0}, {1, 1, 1});
  auto* mesh = badge->GetComponent<MeshRenderer>();
  mesh->shape = MeshShape::Billboard;
  mesh->icon = "Money";
  mesh->size = {NAN, NAN, NAN};
  WorldRenderer draw(renderer, *icons);
  draw.Draw(world);
  EXPECT_EQ(draw.DrawnShapes(), 1u);  // only the badge, whose icon size falls back to the smallest
}

// The camera stands 10 in front of the origin looking along +z: at the origin's depth the screen shows
// x from -3.25 to 3.25 and y from -5.8 to 5.8.
TEST_F(WorldRendererTest, ShapesWhollyBesideTheScreenAreDroppedAndShapesReachingIntoItAreDrawn) {
  struct Case {
    const char* name;
    Vec3 at;
    Vec3 size;
    MeshShape shape;
    size_t drawn;
  };
  // A box of size 1 at x = 6 starts at 5.5, past 3.25; one of size 3 at x = 4 starts at 2.5 and
  // reaches in. At z = 30 the depth is 40, so the view extends four times as far, to about y =
  // -23, still short of -40.
  const Case cases[] = {
      {"in the middle", {0, 0, 0}, {1, 1, 1}, MeshShape::Box, 1},
      {"right of the screen", {6, 0, 0}, {1, 1, 1}, MeshShape::Box, 0},
      {"left of the screen", {-6, 0, 0}, {1, 1, 1}, MeshShape::HexPrism, 0},
      {"above the screen", {0, 8, 0}, {1, 1, 1}, MeshShape::Box, 0},
      {"below the screen, far away", {0, -40, 30}, {1, 1, 1}, MeshShape::Cylinder, 0},
      {"centre beside, long side reaching in", {4, 0, 0}, {3, 1, 1}, MeshShape::Box, 1},
      {"icon beside the screen", {6, 0, 0}, {1, 1, 1}, MeshShape::Billboard, 0},
      {"icon at the edge", {3.4f, 0, 0}, {1, 1, 1}, MeshShape::Billboard, 1},
  };
  WorldRenderer draw(renderer, *icons);
  for (const Case& c : cases) {
    GameObject* o = Shape(c.name, c.at, {1, 1, 1});
    auto* mesh = o->GetComponent<MeshRenderer>();
    mesh->shape = c.shape;
    mesh->size = c.size;
    mesh->icon = "Money";
    draw.Draw(world);
    EXPECT_EQ(draw.DrawnShapes(), c.drawn) << c.name;
    world.Destroy(o);
    world.Step(0.01f);
  }
}

TEST_F(WorldRendererTest, DrawListFollowsMovesActivationAndDestruction) {
  GameObject* rig = world.CreateObject("Rig");
  rig->GetTransform().SetPosition({8, 0, 0});
  GameObject* box = Shape("Box", {8, 0, 0}, {1, 1, 1});
  // The box has to keep its world position here, which makes its local offset 0. If 8 became the
  // local offset, moving the rig to the origin would leave the box beside the screen.
  box->SetParent(rig);
  WorldRenderer draw(renderer, *icons);
  draw.Draw(world);
  EXPECT_EQ(draw.DrawnShapes(), 0u) << "beside the screen";

  rig->GetTransform().SetPosition({0, 0, 0});  // the parent moves the box into view
  draw.Draw(world);
  EXPECT_EQ(draw.DrawnShapes(), 1u) << "moved in with its parent";

  box->GetTransform().SetLocalPosition({0, 9, 0});
  draw.Draw(world);
  EXPECT_EQ(draw.DrawnShapes(), 0u) << "moved out above";
  // Back in view, so that the zero counts below come from hiding and disabling, not from the
  // position.
  box->GetTransform().SetLocalPosition({0, 0, 0});

  rig->SetActive(false);
  draw.Draw(world);
  EXPECT_EQ(draw.DrawnShapes(), 0u) << "parent hidden";
  rig->SetActive(true);
  box->GetComponent<MeshRenderer>()->SetEnabled(false);
  draw.Draw(world);
  EXPECT_EQ(draw.DrawnShapes(), 0u) << "renderer disabled";
  box->GetComponent<MeshRenderer>()->SetEnabled(true);
  draw.Draw(world);
  EXPECT_EQ(draw.DrawnShapes(), 1u) << "renderer enabled again";
  EXPECT_EQ(world.GetMeshes().Meshes().size(), 1u);

  world.Destroy(rig);
  world.Step(0.01f);
  draw.Draw(world);
  EXPECT_EQ(draw.DrawnShapes(), 0u) << "destroyed";
  EXPECT_TRUE(world.GetMeshes().Meshes().empty());
}

TEST_F(WorldRendererTest, OnlyTheShapesInViewCountWhateverTheMapAroundThem) {
  WorldRenderer draw(renderer, *icons);
  Shape("Seen", {0, 0, 0}, {1, 1, 1});
  draw.Draw(world);
  ASSERT_EQ(draw.DrawnShapes(), 1u);
  // x runs from 20 to 69 and z from 0 to 39. Even in the last row, at depth 49, the view reaches
  // only about 16 sideways, so all 2000 stay outside it.
  for (int i = 0; i < 2000; ++i)
    Shape("Far", {20.0f + static_cast<float>(i % 50), 0, static_cast<float>(i / 50)}, {1, 1, 1});
  draw.Draw(world);
  EXPECT_EQ(draw.DrawnShapes(), 1u);
  EXPECT_EQ(world.GetMeshes().Meshes().size(), 2001u);
}

}  // namespace
}  // namespace hex
