#pragma once
// The common part of the researches that act on the whole settlement: the research record, the HUD through
// which prices and the ledger are reached, the handler of research purchases that acts only for the own
// research, and the start-up routine that applies the saved level once the map and the economy are set up.
#include <optional>

#include "platform/component.h"
#include "platform/routine.h"

namespace hex {

class PricesController;
class ResourcesController;
class StudyData;
class UIController;

class StudyEffect : public Component {
 public:
  Ref<UIController> uIController;
  Ref<StudyData> studyData;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
  void Start() override;

  // A research level was bought; only the own research acts.
  void ChangeStudyProgression(int numberStudy);

 protected:
  // Start-up waits: the map, the prices and the ledger are set up within 0.1 s; the restored buildings are
  // all in place within 0.5 s.
  static constexpr float kAfterSetUpSeconds = 0.1f;
  static constexpr float kAfterRestoreSeconds = 0.5f;

  // `startUpWait`: seconds after start-up at which the saved level is applied; none for no start-up action.
  explicit StudyEffect(std::optional<float> startUpWait) : startUpWait_(startUpWait) {}

  // What a purchase of the own research does, the new level already stored.
  virtual void Apply() = 0;
  // What the start-up routine does with the saved level.
  virtual void ApplySavedLevel() { Apply(); }

  float Level() const;
  float Coefficient() const;
  // The effect of one level compounded over the levels bought, c^p in single precision: 1 at level 0.
  float CompoundCoefficient() const;
  PricesController* Prices() const;
  ResourcesController* Resources() const;

 private:
  Routine ApplySavedLevelAfterWait(float seconds);

  std::optional<float> startUpWait_;
};

}  // namespace hex
