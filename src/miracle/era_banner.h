#pragma once
// The moment an era begins: when a Miracle completes, the camera glides to the capital, where the salute
// fires, and a banner under the HUD's top band names the new era for a few seconds. Taps pass through the
// banner; it never holds the player up.
#include <string>
#include <vector>

#include "platform/component.h"

namespace hex {

class LevelController;
class RichText;

class EraBanner : public Component {
  HEX_COMPONENT(EraBanner);

 public:
  Ref<LevelController> levelController;
  Ref<GameObject> banner;
  Ref<RichText> title;
  // One name per era, from the first; the banner names the era the player has just entered.
  std::vector<std::string> nameEra;
  float shownSeconds = 4;

  void Fields(FieldVisitor& v) override;
  void Check(Problems& problems) const override;
  void Start() override;
  void Update() override;

  // Names the player's era and brings the capital into view.
  void Announce();
  bool Showing() const;

 private:
  double hideAt_ = -1;
};

}  // namespace hex
