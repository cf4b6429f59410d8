/*
 * Steps a world by hand to follow one progress bar through its two seconds, checking the fill
 * halfway and the bar's removal after the end.
 */
#include <gtest/gtest.h>

#include "map/building_progress.h"
#include "platform/image.h"
#include "platform/world.h"

namespace hex {
namespace {

TEST(BuildingProgressTest, FillsLinearlyOverTheTimeAndThenRemovesItself) {
  World world;
  GameObject* bar = world.CreateObject("Progress");
  auto* progress = bar->AddComponent<BuildingProgress>();
  auto* fill = world.CreateObject("Fill", bar)->AddComponent<Image>();
  fill->SetFillAmount(0);  // the bar fills from where it stands
  progress->imageProgress = fill;
  Ref<GameObject> barRef = bar;
  progress->InstantiateBuildingProgress(2.0f);
  for (int i = 0; i < 10; ++i) world.Step(0.1f);
  EXPECT_NEAR(fill->FillAmount(), 0.5f, 1e-4);
  // Twenty-one steps make 2.1 s; the extra one keeps rounding of 0.1 from leaving the bar
  // unfinished.
  for (int i = 0; i < 11; ++i) world.Step(0.1f);
  EXPECT_FALSE(barRef) << "the bar is destroyed once full";
}

}  // namespace
}  // namespace hex
