#pragma once
// What a tile's construction asks of the layers above the map: the Miracle hears its construction start
// and complete, and the HUD's reward block shows once the first era is reached. The Miracle and the HUD
// fill in their parts when the program starts (in their components' files), so the map reads none of
// their headers; a part nobody filled in does nothing.

namespace hex {

class MiracleBuyUIController;
class UIController;

struct TileLinks {
  static inline void (*constractionMiracle)(MiracleBuyUIController& miracle) = [](MiracleBuyUIController&) {};
  static inline void (*miracleComplite)(MiracleBuyUIController& miracle) = [](MiracleBuyUIController&) {};
  static inline void (*showRVBlock)(UIController& ui) = [](UIController&) {};
};

}  // namespace hex
