// Taps on the map: which presses select a tile, what a selection opens, where the camera goes, and that
// presses on the interface, drags and tutorial blockers select nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "core/game_helper.h"
#include "core/player_data.h"
#include "economy/prices_controller.h"
#include "economy/resources_controller.h"
#include "map/all_tiles_controller.h"
#include "map/camera_controller.h"
#include "map/level_controller.h"
#include "map/map_fixture.h"
#include "map/tile_controller.h"
#include "miracle/miracle_buy_ui_controller.h"
#include "platform/camera.h"
#include "platform/camera_gestures.h"
#include "platform/canvas.h"
#include "platform/collider.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/save_store.h"
#include "platform/scene_loader.h"
#include "platform/tween_service.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "temp_dir.h"
#include "ui/ui_controller.h"
#include "ui/world_ui_controller.h"

namespace hex {
namespace {

constexpr float kFrame = 1.0f / 60;
const char* const kMarkerName = "Selection Marker";

// Gives every reference the interface's controllers leave empty an object of its own, so their operations
// find the panels, labels and services a level gives them.
class StandInFiller final : public IgnoringFieldVisitor {
 public:
  StandInFiller(World& world, GameObject* holder) : world_(world), holder_(holder) {}
  void VisitRef(std::string_view name, RefSlot& slot) override {
    if (Kind() == FieldKind::State || slot.Get()) return;
    std::string type = slot.TypeName();
    GameObject* object = world_.CreateObject(std::string(name), holder_);
    if (type != "GameObject") {
      std::unique_ptr<Component> component = ComponentRegistry::Create(type);
      if (!component) return;  // a record
      object->AddComponent(std::move(component));
    }
    slot.Set(object);
  }

 private:
  World& world_;
  GameObject* holder_;
};

// A map of three rings of tiles, the main level's camera rig, the touch input and the interface's two
// controllers, with a selection marker template.
class LevelControllerTest : public ::testing::Test {
 protected:
  LevelControllerTest() { Log::SetQuiet(true); }
  ~LevelControllerTest() override {
    world_.reset();
    Log::SetQuiet(false);
  }

  // A saved game of open tiles with their buildings, then the level started.
  void Start(std::vector<int> openTiles = {0}, std::map<int, std::string> buildings = {{0, "00Capital"}},
             std::vector<int> constructions = {}) {
    {
      SaveStore store(dir_.String());
      store.SetIntList("openTiles", openTiles);
      store.SetIntStringMap("buildingsDictionary", buildings);
      store.SetIntList("constructionTiles", constructions);
    }
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.SetSaveStore(std::make_unique<SaveStore>(dir_.String()));
    SceneLoader loader(w, SceneLoader::DefaultContentDir());
    loader.LoadAllRecords();
    GameObject* tileTemplate = loader.LoadTemplate("templates/tile");
    GameObject* marker = w.CreateTemplate(kMarkerName);
    w.BeginBuild();
    w.CreateObject("GameHelper")->AddComponent<GameHelper>();
    GameObject* economy = w.CreateObject("Economy");
    auto* ledger = economy->AddComponent<ResourcesController>();
    auto* prices = economy->AddComponent<PricesController>();
    ledger->pricesController = prices;
    GameObject* tiles = w.CreateObject("Tiles", w.CreateObject("Map"));
    for (Vec3 p : test::HexRings(3)) w.Instantiate(*tileTemplate, p, Quat::Identity(), tiles);
    allTiles_ = tiles->AddComponent<AllTilesController>();
    BuildCameraRig(w);
    level_ = w.CreateObject("Level Controller")->AddComponent<LevelController>();
    ui_ = w.CreateObject("UI")->AddComponent<UIController>();
    worldUi_ = w.CreateObject("World UI")->AddComponent<WorldUIController>();
    level_->worldUIController = worldUi_;
    level_->uIController = ui_;
    level_->allTilesController = allTiles_;
    level_->pinchCamera = pinch_;
    level_->templateSelected = marker;
    level_->transformCamera = rig_;
    ui_->levelController = level_;
    ui_->worldUIController = worldUi_;
    ui_->resourcesController = ledger;
    ui_->pricesController = prices;
    ui_->dragCamera = rig_->GetComponent<DragCamera>();
    worldUi_->levelController = level_;
    worldUi_->resourcesController = ledger;
    worldUi_->pricesController = prices;
    GameObject* standIns = w.CreateObject("Stand-ins");
    StandInFiller filler(w, standIns);
    ui_->Fields(filler);
    worldUi_->Fields(filler);
    player_ = w.CreateObject("PlayerData")->AddComponent<PlayerData>();
    player_->wrapTiles = tiles;
    player_->levelController = level_;
    player_->resourcesController = ledger;
    player_->pricesController = prices;
    w.EndBuild();
    w.Step(kFrame);
  }

  void BuildCameraRig(World& w) {
    rig_ = w.CreateObject("Camera Rig");
    rig_->AddComponent<DragCamera>();
    GameObject* inner = w.CreateObject("Main Camera", rig_);
    inner->GetTransform().SetLocalRotation(Quat::Euler(55, 0, 0));
    camera_ = inner->AddComponent<Camera>();
    camera_->isMain = true;
    camera_->fieldOfView = 50;
    camera_->farClipPlane = 300;
    pinch_ = inner->AddComponent<PinchZoomCamera>();
    pinch_->zoom = 16;
    pinch_->minZoom = 7;
    pinch_->maxZoom = 45;
    w.GetUi().worldToScreen = [this](Vec3 point) -> std::optional<Vec2> {
      Vec3 screen = camera_->WorldToScreenPoint(point);
      if (screen.z < camera_->nearClipPlane) return std::nullopt;
      return Vec2{screen.x, screen.y};
    };
  }

  TileController& Tile(int id) { return *player_->tileControllers.at(static_cast<size_t>(id)); }
  // The first tile that is neither the capital's nor open, and meets `test`.
  template <class Test>
  TileController& FirstTile(Test test) {
    for (auto& t : player_->tileControllers)
      if (test(*t)) return *t;
    ADD_FAILURE() << "no such tile on the map";
    return Tile(0);
  }
  TileController& Buyable(int skip = 0) {
    return FirstTile([&](TileController& t) { return t.canBuyTile && skip-- == 0; });
  }

  // The rig over the tile, so it is seen in the middle of the screen.
  Vec2 LookAt(const TileController& tile) {
    world_->GetTweens().Kill(rig_);
    world_->GetTweens().Kill(&pinch_->GetGameObject());
    rig_->GetTransform().SetPosition(tile.GetTransform().Position());
    pinch_->zoom = 16;
    pinch_->ApplyZoom();
    Vec3 s = camera_->WorldToScreenPoint(tile.GetTransform().Position());
    return {s.x, s.y};
  }

  void Press(Vec2 at) {
    world_->GetInput().PressPointer(at);
    world_->Step(kFrame);
  }
  void MoveTo(Vec2 to) {
    world_->GetInput().MovePointer(to);
    world_->Step(kFrame);
  }
  void Release(Vec2 at) {
    world_->GetInput().ReleasePointer(at);
    world_->Step(kFrame);
  }
  void Tap(const TileController& tile) {
    Vec2 at = LookAt(tile);
    Press(at);
    Release(at);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world_->Step(kFrame);
  }

  int MarkerCount() const {
    int count = 0;
    for (size_t i = 0; i < world_->RootCount(); ++i)
      if (world_->Root(i)->Name() == kMarkerName) ++count;
    return count;
  }
  int TouchedTileCount() const {
    int count = 0;
    for (auto& t : player_->tileControllers) count += t->isTouching ? 1 : 0;
    return count;
  }
  bool NothingSelected() const {
    return !level_->selectedInst && !level_->MarkedTile() && MarkerCount() == 0 && TouchedTileCount() == 0;
  }

  // A screen-space or world-space panel over the point, catching presses.
  GameObject* PanelOver(Vec2 screenPoint, bool worldSpace, Vec3 worldPoint) {
    World& w = *world_;
    GameObject* panel = w.CreateObject(worldSpace ? "World Panel" : "Menu");
    auto* canvas = panel->AddComponent<Canvas>();
    auto* rect = panel->AddComponent<RectTransform>();
    if (worldSpace) {
      canvas->renderMode = CanvasRenderMode::WorldSpace;
      panel->GetTransform().SetPosition(worldPoint);
      rect->sizeDelta = {120, 80};
    } else {
      rect->anchorMin = rect->anchorMax = {0, 0};
      rect->pivot = {0.5f, 0.5f};
      rect->sizeDelta = {120, 80};
      rect->SetAnchoredPosition(screenPoint);
    }
    GameObject* back = w.CreateObject("Back", panel);
    back->AddComponent<RectTransform>()->StretchToParent();
    back->AddComponent<Image>()->raycastTarget = true;
    return panel;
  }

  TempDir dir_{"hexstead-taps"};
  std::unique_ptr<World> world_;
  PlayerData* player_ = nullptr;
  AllTilesController* allTiles_ = nullptr;
  LevelController* level_ = nullptr;
  UIController* ui_ = nullptr;
  WorldUIController* worldUi_ = nullptr;
  GameObject* rig_ = nullptr;
  Camera* camera_ = nullptr;
  PinchZoomCamera* pinch_ = nullptr;
};

// --- Tap or drag ------------------------------------------------------------------------------------------

struct PressCase {
  const char* name;
  // Where the release is, from where the press began.
  Vec2 (*release)(Vec2 start);
  bool selects;
};

Vec2 Radially(Vec2 start, float pixels) {
  return start * ((start.Length() + pixels) / start.Length());
}

TEST_F(LevelControllerTest, APressIsATapWhileThePointersDistanceFromTheScreenOriginChangesByAtMost2Point5) {
  const PressCase cases[] = {
      {"still", [](Vec2 s) { return s; }, true},
      {"2 px farther from the origin", [](Vec2 s) { return Radially(s, 2); }, true},
      {"2 px nearer the origin", [](Vec2 s) { return Radially(s, -2); }, true},
      {"3 px farther from the origin", [](Vec2 s) { return Radially(s, 3); }, false},
      {"3 px nearer the origin", [](Vec2 s) { return Radially(s, -3); }, false},
      // Either side of the 2.5 px tolerance.
      {"2.45 px farther", [](Vec2 s) { return Radially(s, 2.45f); }, true},
      {"2.45 px nearer", [](Vec2 s) { return Radially(s, -2.45f); }, true},
      {"2.55 px farther", [](Vec2 s) { return Radially(s, 2.55f); }, false},
      {"2.55 px nearer", [](Vec2 s) { return Radially(s, -2.55f); }, false},
      // The rule measures the distance from the origin corner, not the pointer's travel.
      {"30 px along the circle around the origin",
       [](Vec2 s) {
         float angle = 30 / s.Length();
         return Vec2{s.x * std::cos(angle) - s.y * std::sin(angle),
                     s.x * std::sin(angle) + s.y * std::cos(angle)};
       },
       true},
  };
  Start();
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    level_->CloseTouchingTile();
    Run(0.1f);
    TileController& tile = Buyable();
    Vec2 start = LookAt(tile);
    Press(start);
    Vec2 end = c.release(start);
    MoveTo(end);
    Release(end);
    EXPECT_EQ(tile.isTouching, c.selects);
    EXPECT_EQ(level_->MarkedTile() == &tile, c.selects);
    EXPECT_EQ(worldUi_->tileController == &tile, c.selects);
  }
}

TEST_F(LevelControllerTest, APressThatStartsOnAnInterfaceElementNeverSelectsATile) {
  Start();
  for (bool worldSpace : {false, true}) {
    SCOPED_TRACE(worldSpace ? "a panel over the map" : "a menu on the screen");
    TileController& tile = Buyable();
    Vec2 at = LookAt(tile);
    GameObject* panel = PanelOver(at, worldSpace, tile.GetTransform().Position());
    Press(at);
    // The panel goes away under the finger: the release is over the tile.
    panel->SetActive(false);
    Release(at);
    EXPECT_TRUE(NothingSelected());
    EXPECT_FALSE(worldUi_->tileController);
    world_->Destroy(panel);
  }
  // Without the panels the same press is a tap.
  Tap(Buyable());
  EXPECT_TRUE(Buyable().isTouching);
}

// --- The selection ----------------------------------------------------------------------------------------

TEST_F(LevelControllerTest, TappingOneTileThenAnotherLeavesOneMarkerAndOneTouchedTile) {
  Start();
  TileController& a = Buyable(0);
  TileController& b = Buyable(1);
  Tap(a);
  Run(0.1f);
  ASSERT_EQ(MarkerCount(), 1);
  ASSERT_TRUE(a.isTouching);
  Tap(b);
  Run(0.1f);
  EXPECT_EQ(MarkerCount(), 1);
  EXPECT_FALSE(a.isTouching);
  EXPECT_TRUE(b.isTouching);
  EXPECT_EQ(TouchedTileCount(), 1);
  EXPECT_EQ(level_->MarkedTile(), &b);
  EXPECT_EQ(level_->selectedInst->GetTransform().Position(), b.GetTransform().Position());
  EXPECT_EQ(worldUi_->tileController, &b);

  level_->CloseTouchingTile();
  Run(0.1f);
  EXPECT_TRUE(NothingSelected());
  EXPECT_FALSE(worldUi_->tileController);
  EXPECT_FALSE(ui_->tileController);
}

TEST_F(LevelControllerTest, TheMarkerPulsesForeverBetweenItsScaleAndSevenTenths) {
  Start();
  Tap(Buyable());
  Run(0.5f);
  Vec3 scale = level_->selectedInst->GetTransform().LocalScale();
  EXPECT_NEAR(scale.x, 0.7f, 0.02f);
  Run(0.5f);
  EXPECT_NEAR(level_->selectedInst->GetTransform().LocalScale().x, 1.0f, 0.02f);
  EXPECT_TRUE(world_->GetTweens().IsTweening(level_->selectedInst.Get()));
}

TEST_F(LevelControllerTest, ADragThatStartsOnAnotherTileLeavesTheSelectionAndItsPanelOnTheSelectedTile) {
  Start();
  TileController& a = Buyable(0);
  TileController& b = Buyable(1);
  Tap(a);
  Run(0.3f);
  Vec2 start = LookAt(b);
  Press(start);
  MoveTo(Radially(start, 20));
  MoveTo(Radially(start, 40));
  Release(Radially(start, 40));
  EXPECT_EQ(level_->PressedTile(), &b);
  EXPECT_EQ(level_->tileController, &a);
  EXPECT_EQ(level_->MarkedTile(), &a);
  EXPECT_EQ(worldUi_->tileController, &a);
  EXPECT_TRUE(a.isTouching);
  EXPECT_FALSE(b.isTouching);
  // What the panels ask of the selection afterwards (a purchase for the Miracle) is about the selected tile.
  level_->ZoomAndMoveCamera();
  Run(0.3f);
  EXPECT_NEAR(rig_->GetTransform().Position().x, a.positionTile.x, 1e-3f);
  EXPECT_NEAR(rig_->GetTransform().Position().z, a.positionTile.z + level_->offsetCameraBuiltTile, 1e-3f);
  // Ending the selection clears the flag of the tile the marker was on, not of the pressed one.
  level_->CloseTouchingTile();
  EXPECT_FALSE(a.isTouching);
  EXPECT_EQ(TouchedTileCount(), 0);
}

TEST_F(LevelControllerTest, HiddenTilesAndRevealedTilesThatCannotBeBoughtCannotBeSelected) {
  Start();
  TileController& hidden = FirstTile([](TileController& t) { return !t.inVisibility && !t.isOpenTile; });
  TileController& revealed =
      FirstTile([](TileController& t) { return t.inVisibility && !t.isOpenTile && !t.canBuyTile; });
  for (TileController* tile : {&hidden, &revealed}) {
    SCOPED_TRACE(tile == &hidden ? "hidden" : "revealed, not buyable");
    Tap(*tile);
    EXPECT_TRUE(NothingSelected());
    EXPECT_FALSE(worldUi_->tileController);
    EXPECT_FALSE(ui_->tileController);
  }
  // A selection stays as it was.
  TileController& a = Buyable();
  Tap(a);
  Tap(revealed);
  EXPECT_TRUE(a.isTouching);
  EXPECT_EQ(level_->MarkedTile(), &a);
}

TEST_F(LevelControllerTest, WhatTheRayHitsDecidesTheTile) {
  Start();
  TileController& tile = Buyable();
  Vec2 at = LookAt(tile);

  // A tutorial blocker on the tile stops the tap.
  tile.GetGameObject().SetTag(LevelController::kTutorialBlockTag);
  Press(at);
  Release(at);
  EXPECT_TRUE(NothingSelected());
  tile.GetGameObject().SetTag("Untagged");

  // A collider on the "Tile" layer above the tile, on an object below it, counts for the tile.
  GameObject* roof = world_->CreateObject("Roof", &tile.GetGameObject());
  roof->SetLayer(Layers::kTile);
  roof->GetTransform().SetLocalPosition({0, 1, 0});
  auto* collider = roof->AddComponent<Collider>();
  collider->shape = ColliderShape::Box;
  collider->size = {2, 0.5f, 2};
  Press(at);
  Release(at);
  EXPECT_TRUE(tile.isTouching);
  level_->CloseTouchingTile();

  // One that belongs to no tile is no hit, nor is a blocker above a tile.
  roof->SetParent(nullptr);
  Press(at);
  Release(at);
  EXPECT_TRUE(NothingSelected());
  roof->SetTag(LevelController::kTutorialBlockTag);
  Press(at);
  Release(at);
  EXPECT_TRUE(NothingSelected());
}

// --- What a tap opens, and the camera ---------------------------------------------------------------------

TEST_F(LevelControllerTest, EachTileOpensItsOwnPanelOrMenu) {
  // Tile 1 holds a house, tile 2 the Miracle, tile 3 stays empty; tile 0 is the capital.
  Start({0, 1, 2, 3}, {{0, "00Capital"}, {1, "00House"}, {2, "00Miracle"}});
  struct {
    const char* name;
    TileController* tile;
    bool worldPanel;
    bool buildMenu;
  } cases[] = {
      {"buyable", &Buyable(), true, false}, {"empty open", &Tile(3), false, true},
      {"house", &Tile(1), true, false},     {"capital", &Tile(0), true, false},
      {"Miracle", &Tile(2), false, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    level_->CloseTouchingTile();
    Tap(*c.tile);
    EXPECT_EQ(level_->tileController, c.tile);
    EXPECT_EQ(worldUi_->tileController == c.tile, c.worldPanel);
    EXPECT_EQ(ui_->tileController == c.tile, c.buildMenu);
  }
  // The Miracle's tap opens the research menu, which ends the selection first: the menu is open exactly
  // when the marker is gone.
  EXPECT_EQ(ui_->studyShow, !level_->selectedInst);
  EXPECT_EQ(ui_->studyShow, !Tile(2).isTouching);
}

TEST_F(LevelControllerTest, TheCameraStopsShortOfAnEmptyTileByOneOffsetAndOfOtherTilesByTheOther) {
  Start({0, 1, 2, 3}, {{0, "00Capital"}, {1, "00House"}, {2, "00Farm"}}, {2});
  ASSERT_TRUE(Tile(2).isConstruction);
  struct {
    const char* name;
    TileController* tile;
    bool empty;
  } cases[] = {
      {"empty open", &Tile(3), true},
      {"built", &Tile(1), false},
      {"under construction", &Tile(2), false},
      {"buyable", &Buyable(), false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    level_->CloseTouchingTile();
    Vec2 at = LookAt(*c.tile);
    float height = rig_->GetTransform().Position().y;
    Press(at);
    Release(at);
    Run(0.1f);
    EXPECT_NE(rig_->GetTransform().Position(), c.tile->positionTile) << "the move takes a quarter second";
    Run(0.2f);
    float offset = c.empty ? level_->offsetCameraEmptyTile : level_->offsetCameraBuiltTile;
    Vec3 rig = rig_->GetTransform().Position();
    EXPECT_NEAR(rig.x, c.tile->positionTile.x, 1e-3f);
    EXPECT_NEAR(rig.y, height, 1e-3f);
    EXPECT_NEAR(rig.z, c.tile->positionTile.z + offset, 1e-3f);
    EXPECT_NEAR(pinch_->zoom, level_->_DefaultCountZoom, 1e-3f);
  }
}

// The offsets are fitted to the level's rig: after the move an empty tile shows above a build menu that
// covers the lower half of a phone screen, and a built tile a little below the middle, where its panel has
// room above it. Both hold for a portrait and a landscape window.
TEST_F(LevelControllerTest, TheSelectedTileEndsInViewAboveItsMenuOrPanel) {
  Start({0, 1, 3}, {{0, "00Capital"}, {1, "00House"}});
  for (Vec2 screen : {Vec2{540, 960}, Vec2{1280, 720}}) {
    world_->GetInput().SetScreenSize(screen);
    for (TileController* tile : {&Tile(3), &Tile(1)}) {
      bool empty = tile == &Tile(3);
      SCOPED_TRACE(empty ? "empty open tile" : "built tile");
      level_->CloseTouchingTile();
      Tap(*tile);
      Run(0.3f);
      Vec3 viewport = camera_->WorldToViewportPoint(tile->positionTile);
      EXPECT_GT(viewport.x, 0.45f);
      EXPECT_LT(viewport.x, 0.55f);
      if (empty) {
        EXPECT_GT(viewport.y, 0.6f);
        EXPECT_LT(viewport.y, 0.85f);
      } else {
        EXPECT_GT(viewport.y, 0.25f);
        EXPECT_LT(viewport.y, 0.5f);
      }
    }
  }
}

TEST_F(LevelControllerTest, ADoubleTapOnEmptyGroundBringsTheCapitalBackIntoView) {
  Start();
  level_->tileControllerCapital = &Tile(0);
  TileController& hidden = FirstTile([](TileController& t) { return !t.inVisibility && !t.isOpenTile; });
  Vec3 away = hidden.GetTransform().Position();
  struct {
    const char* name;
    float pause;  // between the two taps
    float apart;  // pixels between them
    bool returns;
    float travel = 0;  // pixels the first press moves before it lifts
  } cases[] = {
      {"two quick taps", 0.1f, 5, true},
      {"too slow", 0.6f, 5, false},
      {"too far apart", 0.1f, 80, false},
      // Either side of the 0.4 s and 40 px the second tap may come within (the taps themselves take two
      // frames of the pause).
      {"just in time", 0.39f - 2 * kFrame, 5, true},
      {"just too late", 0.41f - 2 * kFrame, 5, false},
      {"just near enough", 0.1f, 39, true},
      {"just too far", 0.1f, 41, false},
      // A press on the ground that moves more than 10 px is a drag, not a tap.
      {"the first tap wobbles 9 px", 0.1f, 5, true, 9},
      {"the first press moves 11 px", 0.1f, 5, false, 11},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vec2 at = LookAt(hidden);
    Press(at);
    const Vec2 lifted = at + Vec2{0, c.travel};
    MoveTo(lifted);
    Release(lifted);
    world_->Step(c.pause);
    Vec2 second = lifted + Vec2{c.apart, 0};
    Press(second);
    Release(second);
    Run(0.3f);
    Vec3 rig = rig_->GetTransform().Position();
    if (c.returns) {
      EXPECT_NEAR(rig.x, Tile(0).positionTile.x, 1e-3f);
      EXPECT_NEAR(rig.z, Tile(0).positionTile.z + level_->offsetCameraBuiltTile, 1e-3f);
    } else if (c.travel == 0) {
      EXPECT_EQ(rig, away);
    } else {
      const Vec3 capitalView{Tile(0).positionTile.x, rig.y,
                             Tile(0).positionTile.z + level_->offsetCameraBuiltTile};
      EXPECT_GT((rig - capitalView).Length(), 1.0f) << "the press dragged the map, the capital stays away";
    }
    EXPECT_TRUE(NothingSelected());
    Run(0.5f);
  }
  // Two quick taps on a tile select it and leave the camera over it.
  TileController& tile = Buyable();
  Tap(tile);
  Tap(tile);
  Run(0.3f);
  EXPECT_TRUE(tile.isTouching);
  EXPECT_NEAR(rig_->GetTransform().Position().x, tile.positionTile.x, 1e-3f);
}

// --- The camera rig ---------------------------------------------------------------------------------------

TEST_F(LevelControllerTest, TheRigStaysOverTheRevealedMapPlusItsMargin) {
  Start();
  auto* controller = rig_->AddComponent<CameraController>();
  controller->innerCamera = &camera_->GetGameObject();
  controller->allTilesController = allTiles_;
  controller->marginRevealedArea = 3;
  Vec2 min, max;
  ASSERT_TRUE(controller->RevealedArea(min, max));
  float farthest = 0;
  for (auto& t : player_->tileControllers)
    if (t->inVisibility) farthest = std::max(farthest, t->GetTransform().Position().z);
  EXPECT_FLOAT_EQ(max.y, farthest + 3);

  rig_->GetTransform().SetPosition({500, 0, -500});
  world_->Step(kFrame);
  Vec3 p = rig_->GetTransform().Position();
  EXPECT_FLOAT_EQ(p.x, max.x);
  EXPECT_FLOAT_EQ(p.z, min.y);

  Vec3 inside{1, 0, 2};
  rig_->GetTransform().SetPosition(inside);
  world_->Step(kFrame);
  EXPECT_EQ(rig_->GetTransform().Position(), inside);

  // Opening the northmost buyable tile reveals more map to the north, and the rig may go farther.
  TileController* edge = nullptr;
  for (auto& t : player_->tileControllers)
    if (t->canBuyTile && (!edge || t->positionTile.z > edge->positionTile.z)) edge = t.Get();
  ASSERT_NE(edge, nullptr);
  edge->canBuyTile = false;
  edge->isOpenTile = true;
  edge->CheckAfterBuy();
  Vec2 min2, max2;
  controller->RevealedArea(min2, max2);
  EXPECT_GT(max2.y, max.y);
}

}  // namespace
}  // namespace hex
