#pragma once
// A level made from another one: the promotional levels are the main level with a few objects or
// components left out, a few fields set and their own objects added, so they follow every change of the
// main level without copying it.
//
//   {"base": "scenes/main",
//    "leaveOut": ["/Rewards", "/Ads:ADManager"],
//    "set": {"/Tutorial:TutorialController": {"aDVScene": true}},
//    "objects": [OBJECT, ...]}
//
// "leaveOut" names objects ("/Root/Child") or components ("/Root/Child:Type") of the base. Every
// reference of the base into what is left out reads as none, and a button's click that targets it is
// dropped. "set" writes fields of a component of the base: of an object written out in the base, or of
// the root of a template instance (as one of its overrides). "objects" are added after the base's roots.
#include <string>

#include <nlohmann/json.hpp>

namespace hex {

class SceneVariant {
 public:
  // Whether a scene file is a variant of another.
  static bool IsVariant(const nlohmann::json& doc) { return doc.is_object() && doc.contains("base"); }
  // The base scene's key ("scenes/main"). Throws ContentError when it is not a text.
  static std::string BaseKey(const nlohmann::json& variant, const std::string& file);
  // The scene the variant describes, built from its base's document. Throws ContentError naming `file`
  // and the entry for a path that names nothing in the base, or an entry of the wrong form.
  static nlohmann::json Compose(const nlohmann::json& variant, nlohmann::json base, const std::string& file);
};

}  // namespace hex
