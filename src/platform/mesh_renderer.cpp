#include "platform/mesh_renderer.h"

namespace hex {

const EnumInfo& EnumTraits<MeshShape>::Info() {
  static const EnumInfo info{"MeshShape",
                             {{"HexPrism", 0},
                              {"Box", 1},
                              {"Cylinder", 2},
                              {"Cone", 3},
                              {"Pyramid", 4},
                              {"BorderSegment", 5},
                              {"Billboard", 6}}};
  return info;
}

}  // namespace hex
