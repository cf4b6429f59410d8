#include "core/study_data.h"

namespace hex {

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
