#pragma once
// The common part of the researches that raise the production of one building kind: the research record,
// the kind's building templates and the ways the kind's percentage (`studyCoefficient`) is changed on the
// map and on the templates. A new instance of a template starts with the template's percentage.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"

namespace hex {

class BuildingController;
class StudyData;

class StudyKindEffect : public Component {
 public:
  Ref<StudyData> studyData;
  // The building components of the kind's templates, one per era.
  std::vector<Ref<BuildingController>> buildingControllers;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;

  // The building kind this research improves ("Mine").
  const std::string& NameBuilding() const { return nameBuilding_; }

 protected:
  // The saved levels are applied this long after start-up, when the restored map is in place.
  static constexpr float kSavedLevelsDelaySeconds = 0.5f;

  // The kind comes from the table of improvable kinds; the table names this component.
  explicit StudyKindEffect(std::string_view nameBuilding) : nameBuilding_(nameBuilding) {}

  // `numberStudy` is the number of this component's own research.
  bool IsOwnStudy(int numberStudy) const;
  bool IsOfKind(const BuildingController& building) const;

  // The kind's percentage is set to (or raised by) `percent` on its templates and on every finished building
  // of the kind, in tile order; each such building is taken out of the ledger, works out its production
  // again and registers again. Buildings under construction get theirs when they complete.
  void SetPercent(float percent);
  void AddPercent(float percent);

  // Subscribes to purchases of research levels; the handler sees every research number.
  void SubscribeToPurchases();
  // From now on a just completed building of the kind gets `percent()` before it starts work.
  void SubscribeToCompletions(std::function<float()> percent);

  virtual void ChangeStudyProgression(int numberStudy) = 0;

 private:
  using PercentChange = std::function<void(float& studyCoefficient)>;
  void ChangeFinishedBuildings(const PercentChange& change);
  void ChangeTemplates(const PercentChange& change);

  std::string nameBuilding_;
};

}  // namespace hex
