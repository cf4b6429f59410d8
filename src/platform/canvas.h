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

  void Fields(FieldVisitor& v) override;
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
