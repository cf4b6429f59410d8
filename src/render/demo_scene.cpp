/*
 * Fills a World with one of two scenes: a small decorated map with an on-screen interface, or a
 * larger field of labelled hexagonal tiles. Both put a camera and a "Map" object into the world
 * between BeginBuild and EndBuild, then hang the tiles below the map at positions worked out from
 * the grid coordinates q and r. Nothing wakes until EndBuild, so the helpers can add a component
 * first and set its fields afterwards. The demo scene looks some tiles up again by path, so their
 * names and the parent's name must stay in step with those lookups.
 */
#include "render/demo_scene.h"

#include <cmath>
#include <string>

#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/layers.h"
#include "platform/mesh_renderer.h"
#include "platform/outline.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/slider.h"
#include "platform/world.h"
#include "render/painter.h"

namespace hex {
namespace {

// Tiles are regular hexagons of corner radius 0.5 with a corner pointing along z.
constexpr float kTileRadius = 0.5f;

Vec3 TileCentre(int q, int r) {
  return {std::sqrt(3.0f) * kTileRadius * (static_cast<float>(q) + static_cast<float>(r) * 0.5f), 0,
          1.5f * kTileRadius * static_cast<float>(r)};
}

// One object may carry several meshes, told apart by their offsets: the house is a box and a
// pyramid on the same object. The mesh is returned so that a caller can set what has no parameter
// here, as the chest does with its icon.
MeshRenderer* AddMesh(GameObject* object, MeshShape shape, Vec3 size, Color color, Vec3 offset = {}) {
  auto* mesh = object->AddComponent<MeshRenderer>();
  mesh->shape = shape;
  mesh->size = size;
  mesh->color = color;
  mesh->offset = offset;
  return mesh;
}

GameObject* Part(World& world, GameObject* parent, const std::string& name, Vec3 local) {
  GameObject* o = world.CreateObject(name, parent);
  o->GetTransform().SetLocalPosition(local);
  return o;
}

// The size goes into sizeDelta, so with stretched anchors it is the difference from the parent's
// span, not a length: {0, 0} fills the parent and {-4, -4} leaves a margin of 2 on each side
// around a centred pivot.
RectTransform* Place(GameObject* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(position);
  return rt;
}

// Labels are no raycast targets, so a text lying over a control, like the caption that covers the
// whole build button, does not catch the pointer in its place.
RichText* AddLabel(GameObject* o, const std::string& text, float fontSize, TextAlignH align,
                   Color color = Color::White()) {
  auto* label = o->AddComponent<RichText>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = align;
  label->verticalAlignment = TextAlignV::Middle;
  label->color = color;
  label->raycastTarget = false;
  return label;
}

Camera* AddCamera(World& world, Vec3 position, float pitch) {
  GameObject* o = world.CreateObject("Main Camera");
  o->GetTransform().SetPosition(position);
  o->GetTransform().SetRotation(Quat::Euler(pitch, 0, 0));
  auto* camera = o->AddComponent<Camera>();
  camera->isMain = true;
  camera->fieldOfView = 50;
  camera->backgroundColor = HexColor(0x1D3B57);
  // Clears a single layer bit and keeps all others, so objects on kNotSee stay in the world but
  // are left out of this camera's picture.
  camera->SetCullingMask(Layers::kEverything & ~(1u << Layers::kNotSee));
  return camera;
}

// The canvas sits 0.35 above the tile's origin, just clear of a tile top at 0.3. As a child of the
// tile it follows the tile's transform, and the label inside stretches over the full 90 by 26
// canvas.
void AddWorldLabel(World& world, GameObject* tile, const std::string& text) {
  GameObject* canvasObject = Part(world, tile, "PriceCanvas", {0, 0.35f, 0});
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::WorldSpace;
  Place(canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {90, 26});
  GameObject* label = world.CreateObject("Price", canvasObject);
  Place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
  AddLabel(label, text, 18, TextAlignH::Center);
  label->AddComponent<Outline>()->effectColor = {0, 0, 0, 0.8f};
}

struct Terrain {
  Color color;
  const char* name;
};

// Kinds other than 1 and 2 get no decoration. The parts become children of the tile, so their
// positions are offsets from the tile's centre.
void Decorate(World& world, GameObject* tile, int kind) {
  if (kind == 1) {  // forest
    for (Vec3 at : {Vec3{-0.15f, 0, -0.1f}, Vec3{0.17f, 0, 0.05f}, Vec3{-0.02f, 0, 0.2f}}) {
      GameObject* tree = Part(world, tile, "Tree", at);
      AddMesh(tree, MeshShape::Cylinder, {0.06f, 0.12f, 0.06f}, HexColor(0x6B4423), {0, 0.21f, 0});
      AddMesh(tree, MeshShape::Cone, {0.22f, 0.34f, 0.22f}, HexColor(0x2E7D32), {0, 0.43f, 0});
    }
  } else if (kind == 2) {  // stone
    GameObject* rock = Part(world, tile, "Rock", {0.05f, 0, 0});
    AddMesh(rock, MeshShape::Pyramid, {0.34f, 0.3f, 0.3f}, HexColor(0x9E9E9E), {0, 0.3f, 0});
  }
}

}  // namespace

// Expects a world that is not already building, since it opens and closes the build itself. The
// order inside matters where a later step looks up a tile made by an earlier one.
void BuildDemoScene(World& world) {
  world.BeginBuild();
  AddCamera(world, {0, 7.6f, -6.4f}, 54);

  GameObject* map = world.CreateObject("Map");
  // Indexed by the tile's kind, so the order is fixed: Decorate puts trees on 1 and a rock on 2,
  // and the height below treats 3 as water.
  const Terrain terrains[] = {{HexColor(0x7CB342), "Grass"},
                              {HexColor(0x558B2F), "Forest"},
                              {HexColor(0x8D8D7A), "Stone"},
                              {HexColor(0x42A5F5), "Lake"}};
  const int radius = 3;
  for (int q = -radius; q <= radius; ++q)
    for (int r = -radius; r <= radius; ++r) {
      // Dropping the corners where q and r add up to more than the radius turns the square of 49
      // coordinates into a hexagon of 1 + 3 * 3 * 4 = 37 tiles.
      if (std::abs(q + r) > radius) continue;
      // A repeatable scatter instead of random numbers, so the scene is the same on every run. The
      // 40 keeps the sum positive, as the remainder must not be negative when used as an index:
      // the lowest case, q = 0 and r = -3, gives -39 + 40 = 1.
      int kind = (q * 7 + r * 13 + 40) % 5;
      // Five remainders share four terrains; the spare one becomes more grass.
      kind = kind == 4 ? 0 : kind;
      // The middle tile carries the house and tower, so it must stay undecorated and 0.3 high
      // whatever the formula above yields.
      if (q == 0 && r == 0) kind = 0;
      GameObject* tile =
          Part(world, map, "Tile_" + std::to_string(q) + "_" + std::to_string(r), TileCentre(q, r));
      tile->SetLayer(Layers::kTile);
      float height = kind == 3 ? 0.12f : 0.3f;
      // Lifting the prism by half its height puts its base at y = 0 for both heights, so the
      // lake's surface lies lower than the land around it.
      AddMesh(tile, MeshShape::HexPrism, {0.96f, height, 0.96f}, terrains[kind].color, {0, height / 2, 0});
      Decorate(world, tile, kind);
    }
  // The settlement: a house and a tower on the middle tile, a border along its edge.
  GameObject* centre = world.Find("Map/Tile_0_0");
  // The house stands at y = 0.3, the top of the middle tile. Its walls reach from 0 to 0.22 above
  // that, and the roof, 0.18 high and centred at 0.31, starts exactly there; the tower's parts are
  // stacked the same way.
  GameObject* house = Part(world, centre, "House", {-0.12f, 0.3f, 0});
  AddMesh(house, MeshShape::Box, {0.3f, 0.22f, 0.3f}, HexColor(0xF5E6C8), {0, 0.11f, 0});
  AddMesh(house, MeshShape::Pyramid, {0.36f, 0.18f, 0.36f}, HexColor(0xC0392B), {0, 0.31f, 0});
  GameObject* tower = Part(world, centre, "Tower", {0.2f, 0.3f, 0.08f});
  AddMesh(tower, MeshShape::Cylinder, {0.14f, 0.45f, 0.14f}, HexColor(0xBDBDBD), {0, 0.225f, 0});
  AddMesh(tower, MeshShape::Cone, {0.18f, 0.18f, 0.18f}, HexColor(0x1565C0), {0, 0.54f, 0});
  GameObject* chest = Part(world, map, "ChestIcon", TileCentre(2, -1) + Vec3{0, 0.75f, 0});
  AddMesh(chest, MeshShape::Billboard, {0.4f, 0.4f, 0.4f}, Color::White())->icon = "Money";
  // On a layer the camera leaves out: never drawn.
  GameObject* hidden = Part(world, map, "HiddenMarker", {0, 0.6f, 0});
  hidden->SetLayer(Layers::kNotSee);
  // Large and magenta, so it would be plain to see over the map if the camera's culling mask
  // stopped working.
  AddMesh(hidden, MeshShape::Box, {2, 2, 2}, {1, 0, 1, 1});
  for (int i = 0; i < 6; ++i) {
    // Tile corners point along z at 0, 60, 120 degrees and so on, so the middles of the edges lie
    // at 30, 90, 150. Each segment is moved out by the distance from centre to edge, 0.866 * 0.5 *
    // 0.96 = 0.416, and turned by the same angle; the height 0.305 keeps it just above the tile's
    // top.
    float angle = 30.0f + 60.0f * static_cast<float>(i);
    GameObject* edge = Part(world, centre, "Border",
                            Vec3{std::sin(angle * kDegToRad), 0, std::cos(angle * kDegToRad)} *
                                    (std::sqrt(3.0f) * 0.5f * kTileRadius * 0.96f) +
                                Vec3{0, 0.305f, 0});
    edge->GetTransform().SetLocalRotation(Quat::Euler(0, angle, 0));
    AddMesh(edge, MeshShape::BorderSegment, {0.5f, 1, 0.05f}, HexColor(0xFFD54F));
  }
  AddWorldLabel(world, world.Find("Map/Tile_1_0"), "<sprite name=Money> 25");
  AddWorldLabel(world, world.Find("Map/Tile_-1_1"), "<sprite name=Money> 40");

  GameObject* hud = world.CreateObject("HUD");
  hud->SetLayer(Layers::kUI);
  hud->AddComponent<Canvas>()->sortingOrder = 1;
  GameObject* bar = world.CreateObject("TopBar", hud);
  Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 96});
  bar->AddComponent<Image>()->color = {0.05f, 0.08f, 0.12f, 0.75f};
  const char* stocks[] = {"<sprite name=Money> 70", "<sprite name=Food> 12", "<sprite name=Wood> 30",
                          "<sprite name=Stone> 8"};
  const char* rates[] = {"<color=#3EBB70>+5/s</color>", "<color=#3EBB70>+1/s</color>",
                         "<color=#E53935>-2/s</color>", "+0/s"};
  const char* names[] = {"MoneyLabel", "FoodLabel", "WoodLabel", "StoneLabel"};
  // The three arrays are read in parallel, so they need the same order and length. Columns start
  // at 12, 144, 276 and 408, leaving 4 units between labels 128 wide; the rate begins at 52 below
  // the top edge, under a stock label that ends at 50.
  for (int i = 0; i < 4; ++i) {
    GameObject* label = world.CreateObject(names[i], hud);
    Place(label, {0, 1}, {0, 1}, {0, 1}, {12 + 132.0f * static_cast<float>(i), -10}, {128, 40});
    AddLabel(label, stocks[i], 26, TextAlignH::Left);
    GameObject* rate = world.CreateObject(std::string(names[i]) + "Rate", hud);
    Place(rate, {0, 1}, {0, 1}, {0, 1}, {12 + 132.0f * static_cast<float>(i), -52}, {128, 30});
    AddLabel(rate, rates[i], 20, TextAlignH::Left);
  }

  GameObject* status = world.CreateObject("StatusLabel", hud);
  Place(status, {0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {-40, 80});
  RichText* statusLabel = AddLabel(status,
                                   "Tap Build to raise a house.\nIt costs <sprite name=Money> 50 and "
                                   "<sprite name=Wood> 10, takes <sprite name=Time> 30 s.",
                                   24, TextAlignH::Center);
  status->AddComponent<Outline>()->effectColor = {0, 0, 0, 0.7f};

  GameObject* progress = world.CreateObject("Progress", hud);
  Place(progress, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 160}, {300, 18});
  progress->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
  GameObject* fill = world.CreateObject("Fill", progress);
  Place(fill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-4, -4});
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->color = HexColor(0x3EBB70);
  fillImage->fillMethod = ImageFillMethod::Horizontal;
  auto* slider = progress->AddComponent<Slider>();
  slider->fillImage = fillImage;
  slider->SetValue(0.35f);

  GameObject* buttonObject = world.CreateObject("BuildButton", hud);
  Place(buttonObject, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {240, 80});
  auto* buttonImage = buttonObject->AddComponent<Image>();
  buttonImage->color = HexColor(0xF9A825);
  buttonObject->AddComponent<Outline>()->effectDistance = {2, -2};
  auto* button = buttonObject->AddComponent<Button>();
  button->targetGraphic = buttonImage;
  GameObject* caption = world.CreateObject("Caption", buttonObject);
  Place(caption, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
  AddLabel(caption, "Build", 34, TextAlignH::Center, HexColor(0x3E2723));
  // The listener outlives this function, so it holds Refs and tests each one before use instead of
  // keeping plain pointers to components that may be destroyed.
  Ref<RichText> statusRef(statusLabel);
  Ref<Slider> sliderRef(slider);
  Ref<Button> buttonRef(button);
  button->AddListener([statusRef, sliderRef, buttonRef] {
    if (statusRef) statusRef->SetText("House built! <sprite name=People> +5 <sprite name=Right> 15");
    if (sliderRef) sliderRef->SetValue(1);
    // Makes the build a one-time action: after the first click the button takes no more.
    if (buttonRef) buttonRef->interactable = false;
  });
  world.EndBuild();
}

// With a count of zero or less the result is a camera and an empty map.
void BuildTileField(World& world, int count) {
  world.BeginBuild();
  // Finds the smallest hexagon that holds the count. For 100 tiles a radius of 5 holds 91 and is
  // too small, so the radius becomes 6 with room for 127.
  int radius = 0;
  while (1 + 3 * radius * (radius + 1) < count) ++radius;
  // The camera moves back in proportion to the radius so that the whole patch stays in view:
  // radius 6 gives 22, hence a height of 20.9 and z = -16.5.
  float distance = 3.0f * static_cast<float>(radius) + 4;
  AddCamera(world, {0, distance * 0.95f, -distance * 0.75f}, 52);
  GameObject* map = world.CreateObject("Map");
  int made = 0;
  // Rows fill from the lowest r upwards and both loops stop at the count, so a count that does not
  // fill the hexagon leaves the gap in the last rows.
  for (int r = -radius; r <= radius && made < count; ++r)
    for (int q = -radius; q <= radius && made < count; ++q) {
      if (std::abs(q + r) > radius) continue;
      GameObject* tile =
          Part(world, map, "Tile_" + std::to_string(q) + "_" + std::to_string(r), TileCentre(q, r));
      tile->SetLayer(Layers::kTile);
      // The remainders can be negative here, which does no harm because they are only compared
      // with zero.
      Color color =
          (q + r) % 3 == 0 ? HexColor(0x7CB342) : (q % 2 == 0 ? HexColor(0x8D8D7A) : HexColor(0x558B2F));
      AddMesh(tile, MeshShape::HexPrism, {0.96f, 0.3f, 0.96f}, color, {0, 0.15f, 0});
      AddWorldLabel(world, tile, "<sprite name=Money> " + std::to_string(10 + made));
      ++made;
    }
  world.EndBuild();
}

}  // namespace hex
