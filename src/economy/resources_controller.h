#pragma once
// The economy's ledger: production, consumption, population and tax.
#include "platform/component.h"

namespace hex {

class ResourcesController : public Component {
  HEX_COMPONENT(ResourcesController);

 public:
  float taxDefaultPeople = 0;  // money per inhabitant per step before research

  void Fields(FieldVisitor& v) override { v("taxDefaultPeople", taxDefaultPeople); }
};

}  // namespace hex
