// A level made from another: what is left out, what is set, and what its references into the left-out
// parts become.
#include <gtest/gtest.h>

#include "platform/scene_loader.h"
#include "platform/scene_variant.h"

namespace hex {
namespace {

using nlohmann::json;

// The tests address these objects by index: Ads 0, UI 1, Rewards 2, Rewardsish 3, Tutorial 4.
// Adding or moving one shifts the numbers below.
json Base() {
  return json::parse(R"({"objects": [
    {"name": "Ads", "components": [{"type": "ADManager", "fields": {"ui": "/UI:UIController"}},
                                   {"type": "GameAnalytics", "fields": {"ads": "/Ads:ADManager"}}]},
    {"name": "UI", "components": [{"type": "UIController", "fields": {"rewards": "/Rewards/Tab:Image",
                                                                       "list": ["/Rewards", "/UI"]}}],
     "children": [{"name": "Button", "components": [{"type": "Button", "fields": {"onClick": [
        {"target": "/Ads:ADManager", "operation": "Show"}, {"target": "/UI:UIController", "operation": "Close"}]}}]}]},
    {"name": "Rewards", "children": [{"name": "Tab"}]},
    {"name": "Rewardsish"},
    {"template": "templates/ui/tutorial", "name": "Tutorial"}
  ]})");
}

// The base is handed over already parsed, so the "scenes/main" named in the variants is not read
// from disk here.
json Compose(const std::string& variant) {
  return SceneVariant::Compose(json::parse(variant), Base(), "scenes/promo.json");
}

TEST(SceneVariantTest, LeftOutObjectsAndComponentsGoWithEveryReferenceToThem) {
  json scene = Compose(R"({"base": "scenes/main", "leaveOut": ["/Rewards", "/Ads:ADManager"]})");
  const json& objects = scene["objects"];
  // Five objects less Rewards leaves four. Ads stays, since only its ADManager was left out, and
  // Rewardsish moves up to index 2.
  ASSERT_EQ(objects.size(), 4u);
  EXPECT_EQ(objects[0]["components"].size(), 1u);
  EXPECT_TRUE(objects[0]["components"][0]["fields"]["ads"].is_null());
  const json& ui = objects[1]["components"][0]["fields"];
  // The reference named /Rewards/Tab:Image, which lies below the left-out /Rewards and so goes
  // with it.
  EXPECT_TRUE(ui["rewards"].is_null());
  // A list of references keeps its length and gets null in the gap, whereas a click binding with a
  // lost target is removed entirely, as checked next.
  EXPECT_EQ(ui["list"], json::parse(R"([null, "/UI"])"));
  const json& clicks = objects[1]["children"][0]["components"][0]["fields"]["onClick"];
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["operation"], "Close");
  EXPECT_EQ(objects[2]["name"], "Rewardsish");  // a name that only starts alike stays
}

TEST(SceneVariantTest, SetWritesFieldsOfComponentsAndOfTemplateInstancesAndObjectsAreAdded) {
  json scene = Compose(R"({"base": "scenes/main",
      "set": {"/Tutorial:TutorialController": {"aDVScene": true}, "/UI:UIController": {"speed": 2}},
      "objects": [{"name": "Promo"}]})");
  const json& objects = scene["objects"];
  // Tutorial is a template instance without a component list of its own, so the value goes into
  // its overrides under the component type.
  EXPECT_EQ(objects[4]["overrides"]["TutorialController"]["aDVScene"], true);
  EXPECT_EQ(objects[1]["components"][0]["fields"]["speed"], 2);
  // Setting speed must leave the other fields of the component as they were.
  EXPECT_EQ(objects[1]["components"][0]["fields"]["rewards"], "/Rewards/Tab:Image");
  EXPECT_EQ(objects.back()["name"], "Promo");
}

TEST(SceneVariantTest, PathsThatNameNothingAreContentErrors) {
  // Besides unknown paths, these cover a leaveOut and an objects that are not lists, and a set key
  // that names an object without a component.
  for (const char* variant : {
           R"({"base": "scenes/main", "leaveOut": ["/Nothing"]})",
           R"({"base": "scenes/main", "leaveOut": ["/Ads:Nothing"]})",
           R"({"base": "scenes/main", "leaveOut": "/Ads"})",
           R"({"base": "scenes/main", "set": {"/UI:Nothing": {"a": 1}}})",
           R"({"base": "scenes/main", "set": {"/UI": {"a": 1}}})",
           R"({"base": "scenes/main", "objects": {}})",
       })
    EXPECT_THROW(Compose(variant), ContentError) << variant;
  // The base handed in has a "base" key itself: a variant cannot be built on another variant, even
  // one with a valid object list.
  EXPECT_THROW(SceneVariant::Compose(json::parse(R"({"base": "scenes/a"})"),
                                     json::parse(R"({"base": "x", "objects": []})"), "scenes/b.json"),
               ContentError);
}

}  // namespace
}  // namespace hex
