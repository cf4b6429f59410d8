#pragma once
// The camera rig: switches the inner camera on when the level starts, and keeps the rig, the ground point
// the camera looks at, over the revealed part of the map (plus a margin) however far the player drags.
#include "platform/component.h"
#include "platform/math.h"

namespace hex {

class AllTilesController;

class CameraController : public Component {
  HEX_COMPONENT(CameraController);

 public:
  Ref<GameObject> innerCamera;
  // The tiles whose revealed part bounds the rig; none: the rig goes wherever it is moved.
  Ref<AllTilesController> allTilesController;
  // How far beyond the outermost revealed tile centres the rig may go, in world units.
  float marginRevealedArea = 1.5f;

  void Fields(FieldVisitor& v) override;
  void Start() override;
  // Runs after the rig's drag has moved it this frame (it sits below the drag on the rig).
  void Update() override;

  // The rectangle (x, z) around the centres of the revealed and open tiles, grown by the margin; false
  // when no tile is revealed.
  bool RevealedArea(Vec2& min, Vec2& max) const;
  void ClampRig();

 private:
  // The revealed area, worked out again only after the map revealed more.
  bool areaStale_ = true;
  bool hasArea_ = false;
  Vec2 areaMin_, areaMax_;
};

}  // namespace hex
