/*
 * Describes a research's fields to the visitor and checks its numbers against the rules of the
 * game. Check adds one entry per broken rule and carries on, so a single pass can report several
 * problems in the same research.
 */
#include "core/study_data.h"

#include <cmath>

namespace hex {

namespace {

constexpr int kLastEra = 5;
constexpr float kMostLevels = 1e6f;
// Research numbers the tutorial and the price rule give a role.
constexpr int kTutorialResearchA = 1, kTutorialResearchB = 3;
constexpr float kTutorialResearchLevel = 5;
constexpr int kTwoLevelResearch = 10;
constexpr float kTwoLevelResearchMaxLevels = 2;

// Both bounds are included. 2.5 fails because its truncated value is 2, and NaN fails because it
// equals nothing, itself included.
bool IsWhole(float v, float low, float high) {
  return v == std::trunc(v) && v >= low && v <= high;
}

}  // namespace

void StudyData::Check(Problems& problems) const {
  if (numberStudy < 0)
    problems.Add("numberStudy", "must be a whole number from 0, not " + std::to_string(numberStudy));
  if (!IsWhole(maxStudyProgression, 1, kMostLevels))
    problems.Add("maxStudyProgression",
                 "must be a whole number of levels from 1, not " + Problems::Number(maxStudyProgression));
  if (!IsWhole(numberEraStudy, 0, kLastEra))
    problems.Add("numberEraStudy",
                 "must be a whole era from 0 to 5, not " + Problems::Number(numberEraStudy));
  // Written as a negated comparison so that NaN, which compares false with everything, is reported
  // too.
  if (!(price > 0)) problems.Add("price", "must be above 0, not " + Problems::Number(price));
  // A separate rule from the range test above: 3 levels are a valid count in general, yet too few
  // for research 1 or 3.
  if ((numberStudy == kTutorialResearchA || numberStudy == kTutorialResearchB) &&
      maxStudyProgression < kTutorialResearchLevel)
    problems.Add("maxStudyProgression", "the tutorial has the player buy this research up to level 5");
  if (numberStudy == kTwoLevelResearch && maxStudyProgression > kTwoLevelResearchMaxLevels)
    problems.Add("maxStudyProgression", "research 10 is priced for two levels at most");
}

// Check reports its findings under these same names, so a renamed field has to change in both
// places.
void StudyData::Fields(FieldVisitor& v) {
  v("numberStudy", numberStudy);
  v("numberEraStudy", numberEraStudy);
  v("nameStudy", nameStudy);
  v("descriptionStudy", descriptionStudy);
  v("price", price);
  v("maxStudyProgression", maxStudyProgression);
  v("coefficient", coefficient);
  v("imageStudy", imageStudy);
}

}  // namespace hex
