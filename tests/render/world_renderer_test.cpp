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
    SDL_RenderFlush(renderer);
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
  Shape("Far", {0, 0, 3}, {0, 0, 1});
  WorldRenderer draw(renderer, *icons);
  draw.Draw(world);
  Uint32 pixel = CentrePixel();
  EXPECT_GT((pixel >> 16) & 0xFF, 100u);
  EXPECT_EQ(pixel & 0xFF, 0u);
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
  Shape("Behind", {0, 0, -20}, {1, 1, 1});
  WorldRenderer draw(renderer, *icons);
  draw.Draw(world);
  EXPECT_EQ(draw.DrawnShapes(), 0u);
}

TEST_F(WorldRendererTest, ShapesPlacedOrSizedByNoNumberAreSkippedSafely) {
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

}  // namespace
}  // namespace hex
