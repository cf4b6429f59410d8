/*
 * Plays a firework from the object's children: each child is a shell, and each child of a shell is
 * a spark. Start launches the shells one after another, Launch raises a shell from the ground to
 * its place in the template, and Burst then spreads its sparks to theirs. Those placed positions
 * are the end points, so they are read before anything is moved.
 */
#include "miracle/salute.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/tween_service.h"
#include "platform/world.h"

namespace hex {

namespace {

void SetAlpha(GameObject& object, float alpha) {
  if (auto* shape = object.GetComponent<MeshRenderer>()) shape->color.a = alpha;
}

std::vector<GameObject*> Children(GameObject& parent) {
  std::vector<GameObject*> children;
  for (size_t i = 0; i < parent.ChildCount(); ++i) children.push_back(parent.Child(i));
  return children;
}

}  // namespace

void Salute::Fields(FieldVisitor& v) {
  v("riseSeconds", riseSeconds);
  v("burstSeconds", burstSeconds);
  v("shellDelaySeconds", shellDelaySeconds);
  v("sparkStartScale", sparkStartScale);
  v("sparkEndScale", sparkEndScale);
}

void Salute::Start() {
  float delay = 0;
  for (GameObject* shell : Children(GetGameObject())) {
    Launch(*shell, delay);
    delay += shellDelaySeconds;
  }
}

// The last shell starts after all the delays before it: three shells with a delay of 0.5, a rise
// of 1 and a burst of 1.5 seconds take 1 + 1 + 1.5 = 3.5.
float Salute::LastSeconds() const {
  const size_t shells = GetGameObject().ChildCount();
  const float lastDelay = shells > 0 ? shellDelaySeconds * static_cast<float>(shells - 1) : 0.0f;
  return lastDelay + riseSeconds + burstSeconds;
}

// The shell waits on the ground, its sparks folded into it, until its turn comes.
void Salute::Launch(GameObject& shell, float delay) {
  Transform& place = shell.GetTransform();
  const Vec3 top = place.LocalPosition();
  const Vec3 ground{top.x, 0, top.z};
  place.SetLocalPosition(ground);
  for (GameObject* spark : Children(shell)) spark->SetActive(false);
  // The tween's callbacks run later, so they hold a Ref and test it in case the shell is gone by
  // then.
  Ref<GameObject> target(&shell);
  GetWorld()
      .GetTweens()
      .ValueTo(&shell, 0, 1, riseSeconds,
               [target, ground, top](float t) {
                 if (target) target->GetTransform().SetLocalPosition(ground + (top - ground) * t);
               })
      .SetDelay(delay)
      .SetEase(Ease::OutQuad)
      .OnComplete([this, target] {
        if (target) Burst(*target);
      });
}

void Salute::Burst(GameObject& shell) {
  // The shell is made transparent, not inactive, because its sparks are its children and would
  // vanish with it.
  SetAlpha(shell, 0);
  ShellBurst.Raise();
  struct Spark {
    Ref<GameObject> object;
    Vec3 end;
  };
  std::vector<Spark> sparks;
  for (GameObject* spark : Children(shell)) {
    // The end point must be saved before the next line folds the spark into the shell's centre.
    sparks.push_back({spark, spark->GetTransform().LocalPosition()});
    spark->GetTransform().SetLocalPosition(Vec3::Zero());
    spark->GetTransform().SetLocalScale(Vec3::One() * sparkStartScale);
    spark->SetActive(true);
  }
  const float from = sparkStartScale;
  const float to = sparkEndScale;
  GetWorld()
      .GetTweens()
      .ValueTo(&shell, 0, 1, burstSeconds,
               [sparks, from, to](float t) {
                 // The sparks fly out fast and slow down; they fade only towards the end.
                 const float out = 1 - (1 - t) * (1 - t) * (1 - t);
                 // Halfway through, out is 1 - 0.125 = 0.875, so the sparks have covered most of
                 // their way while their alpha is still 0.875.
                 for (const Spark& spark : sparks) {
                   if (!spark.object) continue;
                   Transform& place = spark.object->GetTransform();
                   place.SetLocalPosition(spark.end * out);
                   place.SetLocalScale(Vec3::One() * (from + (to - from) * out));
                   SetAlpha(*spark.object, std::clamp(1 - t * t * t, 0.0f, 1.0f));
                 }
               })
      .SetEase(Ease::Linear);
}

}  // namespace hex
