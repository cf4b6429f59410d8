// Scenes, templates and records from files: hierarchy, field values, references, instances with overrides,
// and the messages of broken files.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/asset.h"
#include "platform/field_json.h"
#include "platform/scene_loader.h"
#include "platform/scene_writer.h"
#include "platform/world.h"

namespace hex {

enum class Terrain { Default, Lake, Wood, Stone, Oil };
template <>
struct EnumTraits<Terrain> {
  static const EnumInfo& Info() {
    static const EnumInfo info{"Terrain",
                               {{"Default", 0}, {"Lake", 1}, {"Wood", 2}, {"Stone", 3}, {"Oil", 4}}};
    return info;
  }
};

namespace {

class CropRecord : public Asset {
  HEX_ASSET(CropRecord);

 public:
  float yield = 0;
  Ref<CropRecord> next;
  Ref<GameObject> picture;
  void Fields(FieldVisitor& v) override {
    v("yield", yield);
    v("next", next);
    v.Optional("picture", picture);
  }
};

class FieldPlot : public Component {
  HEX_COMPONENT(FieldPlot);

 public:
  Ref<CropRecord> crop;
  Ref<GameObject> marker;
  Ref<FieldPlot> neighbour;
  Ref<GameObject> self;
  Color tint;
  Terrain kind = Terrain::Default;
  std::vector<Terrain> kinds;
  void Fields(FieldVisitor& v) override {
    v("crop", crop);
    v("marker", marker);
    v("neighbour", neighbour);
    v("self", self);
    v("tint", tint);
    v("kind", kind);
    v("kinds", kinds);
  }
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  World world;
  SceneLoader loader{world, std::string(HEXSTEAD_TEST_DATA_DIR) + "/content"};

  std::string ErrorOf(const std::string& scene) {
    try {
      loader.LoadScene(scene);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(SceneLoaderTest, RecordsReferToEachOtherAndToTemplates) {
  loader.LoadAllRecords();
  auto* wheat0 = dynamic_cast<CropRecord*>(world.FindAsset("Wheat0"));
  ASSERT_NE(wheat0, nullptr);
  EXPECT_FLOAT_EQ(wheat0->yield, 2.5f);
  EXPECT_EQ(wheat0->next->AssetName(), "Wheat1");
  ASSERT_TRUE(wheat0->picture);
  EXPECT_TRUE(wheat0->picture->IsTemplate());
}

TEST_F(SceneLoaderTest, SceneInstancesCopyTheTemplateWithOverridesAndRemappedReferences) {
  loader.LoadAllRecords();
  loader.LoadScene("scenes/farm");
  GameObject* east = world.Find("/Farm/Plots/East");
  GameObject* west = world.Find("/Farm/Plots/West");
  ASSERT_TRUE(east && west);
  auto* eastPlot = east->GetComponent<FieldPlot>();
  auto* westPlot = west->GetComponent<FieldPlot>();
  EXPECT_EQ(eastPlot->kind, Terrain::Oil);
  EXPECT_EQ(westPlot->kind, Terrain::Lake);
  EXPECT_EQ(westPlot->kinds, (std::vector<Terrain>{Terrain::Wood, Terrain::Stone}));
  EXPECT_EQ(east->Layer(), 8);
  EXPECT_EQ(east->GetTransform().Position(), (Vec3{2, 0, 0}));
  // The marker reference points into each copy, not into the template.
  EXPECT_EQ(eastPlot->marker.Get(), east->FindChild("Marker"));
  EXPECT_EQ(westPlot->marker.Get(), west->FindChild("Marker"));
  EXPECT_EQ(east->FindChild("Marker")->GetComponent<FieldPlot>()->marker.Get(), east);
  EXPECT_FALSE(east->FindChild("Marker")->ActiveSelf());
  Color tint = east->FindChild("Marker")->GetComponent<FieldPlot>()->tint;
  EXPECT_EQ(tint, (Color{0, 1, 0, 1}));
  EXPECT_NEAR(eastPlot->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(eastPlot->crop->AssetName(), "Wheat0");
  // A template's reference to itself becomes a reference to the copy.
  EXPECT_EQ(eastPlot->self.Get(), east);
  EXPECT_EQ(world.Find("/Farm")->GetComponent<FieldPlot>()->neighbour.Get(), eastPlot);
}

TEST_F(SceneLoaderTest, BrokenFilesNameTheFileTheObjectAndTheField) {
  loader.LoadAllRecords();
  struct Case {
    const char* scene;
    const char* message;
  } cases[] = {
      {"scenes/bad_field", "scenes/bad_field.json: /Farm/Plot:FieldPlot: kind: \"Lava\" is not a Terrain"},
      {"scenes/bad_ref", "scenes/bad_ref.json: /Farm:FieldPlot: marker: no object at \"/Farm/Nowhere\""},
      {"scenes/bad_type", "scenes/bad_type.json: /Farm/Barn: unknown component type \"NoSuchThing\""},
      {"scenes/bad_unknown_field",
       "scenes/bad_unknown_field.json: /Farm:FieldPlot: colour: is not a field of FieldPlot"},
      {"scenes/bad_json", "scenes/bad_json.json: is not valid JSON"},
      {"scenes/bad_override", "scenes/bad_override.json: /Field: overrides: no child \"Nope\""},
      {"scenes/missing", "scenes/missing.json: cannot be opened"},
  };
  for (const Case& c : cases) {
    std::string error = ErrorOf(c.scene);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.scene << " gave: " << error;
    EXPECT_EQ(world.RootCount(), 0u) << c.scene << ": a level that failed leaves nothing behind";
  }
}

TEST_F(SceneLoaderTest, DebugViewWritesEveryDeclaredField) {
  loader.LoadAllRecords();
  loader.LoadScene("scenes/farm");
  JsonFieldWriter writer;
  world.Find("/Farm/Plots/East")->GetComponent<FieldPlot>()->Fields(writer);
  EXPECT_EQ(writer.values["kind"], "Oil");
  EXPECT_EQ(writer.values["marker"], "/Farm/Plots/East/Marker");
  EXPECT_EQ(writer.values["crop"], "$Wheat0");
  EXPECT_EQ(writer.values["tint"], "#FF000080");
}

TEST(SceneWriterTest, TheDemoLevelWritesBackAsItIsStored) {
  World world;
  SceneLoader loader(world, HEXSTEAD_CONTENT_DIR);
  loader.LoadScene("scenes/demo");
  std::ifstream in(std::string(HEXSTEAD_CONTENT_DIR) + "/scenes/demo.json");
  nlohmann::ordered_json stored = nlohmann::ordered_json::parse(in);
  EXPECT_EQ(SceneToJson(world, true), stored);
}

}  // namespace
}  // namespace hex
