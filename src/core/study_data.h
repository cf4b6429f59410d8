#pragma once
// One research: its number, the era from which it can be bought, its texts, price, levels and the effect of
// one level. Read-only content.
#include <string>

#include "platform/asset.h"

namespace hex {

class StudyData : public Asset {
  HEX_ASSET(StudyData);

 public:
  int numberStudy = 0;
  float numberEraStudy = 0;
  std::string nameStudy;
  std::string descriptionStudy;
  float price = 0;
  float maxStudyProgression = 0;
  float coefficient = 0;
  std::string imageStudy;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
};

}  // namespace hex
