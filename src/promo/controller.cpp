/*
 * One season flag decides which of two objects is active, always the opposite of the other. It is
 * reset at start, then changed by key releases, and applied to both objects after each.
 */
#include "promo/controller.h"

#include "platform/input.h"
#include "platform/problems.h"
#include "platform/world.h"

namespace hex {

void Controller::Fields(FieldVisitor& v) {
  v("spring", spring);
  v("winter", winter);
  v.State("seasonState", seasonState);
}

void Controller::Check(Problems& problems) const {
  if (!spring) problems.Add("spring", "the spring dressing's root is needed");
  if (!winter) problems.Add("winter", "the winter dressing's root is needed");
  if (spring && spring.Get() == winter.Get()) problems.Add("winter", "must be another object than spring");
}

void Controller::Start() {
  // Play begins in spring, whatever the field held before.
  seasonState = false;
  ShowSeason();
}

void Controller::Update() {
  const Input& input = GetWorld().GetInput();
  // The second test sees what this one has just set.
  if (input.KeyUp("e") && !seasonState) seasonState = true;
  if (input.KeyUp("q") && seasonState) seasonState = false;
  ShowSeason();
}

void Controller::ShowSeason() {
  if (spring) spring->SetActive(!seasonState);
  if (winter) winter->SetActive(seasonState);
}

}  // namespace hex
