// A tile's look (ground, border, decoration) is made when the tile is first revealed: a hidden tile draws
// only its fog, a tile revealed later draws its ground, and a hidden tile that opens gets its border.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "map/tile_look.h"
#include "map_fixture.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/layers.h"
#include "platform/mesh_renderer.h"
#include "render/icon_atlas.h"
#include "render/world_renderer.h"

namespace hex::test {
namespace {

// Draws the map from straight above one tile into a software renderer, as the map camera does: the hidden
// layer is not drawn.
class AboveTile {
 public:
  explicit AboveTile(World& world) : world_(world) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    icons_ = std::make_unique<IconAtlas>(renderer_, nullptr);
    draw_ = std::make_unique<WorldRenderer>(renderer_, *icons_);
    world.GetInput().SetScreenSize({200, 200});
    camera_ = world.CreateObject("Camera")->AddComponent<Camera>();
    camera_->fieldOfView = 20;
    camera_->SetCullingMask(Layers::GetMask({"Default", "Tile"}));
    world.SetMainCamera(camera_);
  }
  ~AboveTile() {
    draw_.reset();
    icons_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  AboveTile(const AboveTile&) = delete;
  AboveTile& operator=(const AboveTile&) = delete;

  // The colour at the centre of the tile, seen from above.
  SDL_Color CentreOf(const TileController& tile) {
    camera_->GetTransform().SetPositionAndRotation(tile.GetTransform().Position() + Vec3{0, 8, 0},
                                                   Quat::Euler(90, 0, 0));
    draw_->Draw(world_);
    SDL_RenderFlush(renderer_);
    Uint32 pixel = static_cast<Uint32*>(surface_->pixels)[100 * (surface_->pitch / 4) + 100];
    SDL_Color c;
    SDL_GetRGB(pixel, surface_->format, &c.r, &c.g, &c.b);
    return c;
  }

 private:
  World& world_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<IconAtlas> icons_;
  std::unique_ptr<WorldRenderer> draw_;
  Camera* camera_ = nullptr;
};

bool Registered(World& world, const MeshRenderer* mesh) {
  const auto& meshes = world.GetMeshes().Meshes();
  return std::find(meshes.begin(), meshes.end(), mesh) != meshes.end();
}

// Plain ground is green; the fog is blue-grey.
bool LooksLikeGround(SDL_Color c) {
  return c.g > c.r && c.g > c.b;
}

TEST(TileLookTest, AHiddenTileDrawsItsFogAndOnceRevealedItsNewlyMadeGround) {
  MapFixture map;
  map.Start(HexRings(3));
  AboveTile view(map.GetWorld());
  TileController& far = map.Tile(30);  // the third ring: out of the capital's view
  ASSERT_FALSE(far.inVisibility);
  ASSERT_EQ(far.tileResource, TileResource::Default);
  EXPECT_FALSE(far.GetComponent<TileLook>()->Made());
  EXPECT_FALSE(far.innerModel);
  EXPECT_TRUE(far.partsBorder.empty());
  EXPECT_FALSE(LooksLikeGround(view.CentreOf(far))) << "the fog covers it";

  // As the research that shows the whole map reveals it.
  far.inVisibility = true;
  far.ChangeVisibilityLayer();
  ASSERT_TRUE(far.GetComponent<TileLook>()->Made());
  GameObject* ground = far.GetGameObject().FindChild("Look/Mesh");
  ASSERT_TRUE(ground);
  EXPECT_TRUE(Registered(map.GetWorld(), ground->GetComponent<MeshRenderer>()));
  EXPECT_EQ(ground->Layer(), Layers::NameToLayer("Tile"));
  EXPECT_EQ(far.partsBorder.size(), 6u);
  ASSERT_TRUE(far.innerModel);
  EXPECT_TRUE(far.innerModel->ActiveSelf());
  EXPECT_TRUE(LooksLikeGround(view.CentreOf(far)));

  // Made once: another reveal keeps the same look.
  far.ChangeVisibilityLayer();
  EXPECT_EQ(ground, far.GetGameObject().FindChild("Look/Mesh"));
  EXPECT_EQ(far.GetGameObject().ChildCount(), 2u) << "the fog and one look";
}

// An open tile draws its border before its own check reveals it: the look is made for the border, then
// moved with the tile to the drawn layer.
TEST(TileLookTest, AHiddenTileThatOpensGetsItsLookWithItsBorderOnTheDrawnLayer) {
  MapFixture map;
  map.Start(HexRings(3));
  TileController& far = map.Tile(30);
  ASSERT_FALSE(far.GetComponent<TileLook>()->Made());
  far.isOpenTile = true;
  far.CheckNearbyTiles();
  GameObject* side = far.GetGameObject().FindChild("Look/Borders/Side 0");
  ASSERT_TRUE(side);
  EXPECT_TRUE(side->ActiveSelf());
  EXPECT_EQ(side->Layer(), Layers::NameToLayer("Tile"));
  ASSERT_EQ(far.renderersPartsBorder.size(), 6u);
  EXPECT_EQ(far.renderersPartsBorder[0]->color, far.colorOpenTile);
}

// A building stands on the tile before its look is made: the decoration is made hidden.
TEST(TileLookTest, TheDecorationOfATileWithABuildingIsMadeHidden) {
  MapFixture map;
  map.Start(HexRings(3));
  TileController& far = map.Tile(30);
  far.isBuilding = true;
  far.inVisibility = true;
  far.ChangeVisibilityLayer();
  ASSERT_TRUE(far.innerModel);
  EXPECT_FALSE(far.innerModel->ActiveSelf());
}

// The look brings the list of buildings a tile can carry, unless the tile names its own.
TEST(TileLookTest, ARevealedTileTakesTheLooksBuildingListUnlessItNamesItsOwn) {
  MapFixture map;
  map.Start(HexRings(3));
  TileController& plain = map.Tile(30);
  TileController& own = map.Tile(31);
  ASSERT_TRUE(plain.buildings.empty());
  GameObject* farm = map.GetWorld().FindTemplate("templates/buildings/Farm0");
  ASSERT_TRUE(farm);
  own.buildings = {farm};
  for (TileController* tile : {&plain, &own}) {
    tile->inVisibility = true;
    tile->ChangeVisibilityLayer();
  }
  EXPECT_EQ(plain.buildings.size(), map.Tile(0).buildings.size());
  EXPECT_GT(plain.buildings.size(), 1u);
  ASSERT_EQ(own.buildings.size(), 1u);
  EXPECT_EQ(own.buildings[0].Get(), farm);
}

}  // namespace
}  // namespace hex::test
