/*
 * Builds a hexagonal patch of tiles in code, so that the renderer can be measured without loading
 * a level. BuildTileField sizes the patch from the requested count, sets the camera back in
 * proportion, then lays the tiles row by row under one "Map" object. The helpers above it each
 * make one kind of piece and hand it back for further setting up. Object creation all happens
 * between BeginBuild and EndBuild.
 */
#include "tile_field.h"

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

// The offset shifts the drawn shape and leaves the object's own origin alone, so children placed
// on it need not allow for it.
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

RectTransform* Place(GameObject* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(position);
  return rt;
}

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
  camera->SetCullingMask(Layers::kEverything & ~(1u << Layers::kNotSee));
  return camera;
}

// The canvas has a fixed size of 90 by 26, and the text inside is anchored to its corners with no
// extra size, so it fills the canvas.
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

}  // namespace

void BuildTileField(World& world, int count) {
  world.BeginBuild();
  // A patch of radius n holds 1 + 3n(n + 1) tiles, and the smallest that fits is taken: 127 tiles
  // give radius 6, 128 give 7.
  int radius = 0;
  while (1 + 3 * radius * (radius + 1) < count) ++radius;
  // Height and setback both grow with the distance, so the angle to the origin stays near 51.7
  // degrees, which the pitch of 52 matches. Radius 6 gives distance 22, height 20.9.
  float distance = 3.0f * static_cast<float>(radius) + 4;
  AddCamera(world, {0, distance * 0.95f, -distance * 0.75f}, 52);
  GameObject* map = world.CreateObject("Map");
  int made = 0;
  // Rows fill from the lowest r, so a count between two full patches leaves the last rows short:
  // 10 tiles use radius 2 as rows of 3, 4 and 3.
  for (int r = -radius; r <= radius && made < count; ++r)
    for (int q = -radius; q <= radius && made < count; ++q) {
      // Cuts two corners off the q, r square to leave a hexagon: at radius 1 it drops (-1, -1) and
      // (1, 1), keeping 7 of 9.
      if (std::abs(q + r) > radius) continue;
      GameObject* tile =
          Part(world, map, "Tile_" + std::to_string(q) + "_" + std::to_string(r), TileCentre(q, r));
      tile->SetLayer(Layers::kTile);
      Color color =
          (q + r) % 3 == 0 ? HexColor(0x7CB342) : (q % 2 == 0 ? HexColor(0x8D8D7A) : HexColor(0x558B2F));
      AddMesh(tile, MeshShape::HexPrism, {0.96f, 0.3f, 0.96f}, color, {0, 0.15f, 0});
      // The running number makes each label's text different: 10, 11, 12 and so on.
      AddWorldLabel(world, tile, "<sprite name=Money> " + std::to_string(10 + made));
      ++made;
    }
  world.EndBuild();
}

}  // namespace hex
