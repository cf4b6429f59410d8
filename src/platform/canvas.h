#pragma once
// The root of an interface hierarchy: drawn over the screen, or placed over a point of the map.
#include "platform/component.h"

namespace hex {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
template <>
struct EnumTraits<CanvasRenderMode> {
  static const EnumInfo& Info();
};

class Canvas : public Component {
  HEX_COMPONENT(Canvas);

 public:
  // Only a root canvas's mode counts; a nested canvas lives in its root's space. A world-space canvas is a
  // rectangle of its RectTransform's sizeDelta in screen pixels, its pivot at the projected screen point of
  // the object's world position (see RectTransform).
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  // Higher draws on top. A nested canvas uses its own order only with overrideSorting, otherwise its
  // parent canvas's.
  int sortingOrder = 0;
  bool overrideSorting = false;
  // A world-space root canvas that scales with the zoom: its size at the map's usual zoom is its sizeDelta,
  // nearer it grows up to maxScale, farther out it shrinks and, once smaller than minReadableScale, fades
  // until it is gone at fadeOutScale (nothing drawn, nothing to hit). The zoom is read as the screen pixels
  // one world unit across the screen covers at the canvas's point.
  bool scaleWithDistance = false;
  float referencePixelsPerUnit = 64;
  float maxScale = 1.25f;
  float minReadableScale = 0.6f;
  float fadeOutScale = 0.45f;
  // A world-space root canvas that stays inside the interface's panel area (UiSystem::panelArea): moved
  // the least it takes, so a panel over a tile near the HUD is never drawn under it.
  bool keepInPanelArea = false;

  struct DistanceLook {
    float scale = 1;
    float alpha = 1;  // 0: not shown
  };
  // The canvas's look where one world unit covers `pixelsPerUnit` screen pixels; always scale 1 and fully
  // shown without scaleWithDistance.
  DistanceLook LookAtDistance(float pixelsPerUnit) const;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
  // The interface lists the objects of enabled canvases on active objects.
  void OnEnable() override;
  void OnDisable() override;

  // The nearest canvas above this one; none for a root canvas.
  Canvas* ParentCanvas() const;
  Canvas* RootCanvas();
  bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
  bool IsWorldSpace() { return RootCanvas()->renderMode == CanvasRenderMode::WorldSpace; }
  int EffectiveSortingOrder() const;

 private:
  friend class UiSystem;
  bool listed_ = false;
  size_t listIndex_ = 0;  // position in the interface's list of canvases
};

}  // namespace hex
