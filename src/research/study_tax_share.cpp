/*
 * Each call adds one level's coefficient, so a purchase must cause exactly one call.
 */
#include "research/study_tax_share.h"

#include "economy/resources_controller.h"

namespace hex {

void StudyTaxShare::Apply() {
  if (ResourcesController* resources = Resources()) resources->taxPeopleStudy += Coefficient();
}

}  // namespace hex
