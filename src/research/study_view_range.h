#pragma once
// The research that widens the view of every tile: each level has its own view radius, and every open tile
// then looks again.
#include "research/study_effect.h"

namespace hex {

class StudyViewRange : public StudyEffect {
  HEX_COMPONENT(StudyViewRange);

 public:
  StudyViewRange();

 protected:
  // Only the levels of the radius table change anything; below them the tiles keep their own radius.
  void Apply() override;

 private:
  void WidenView(float radius);
};

}  // namespace hex
