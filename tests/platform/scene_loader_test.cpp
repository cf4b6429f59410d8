// Scenes, templates and records from files: hierarchy, field values, references, instances with overrides,
// and the messages of broken files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/asset.h"
#include "platform/button.h"
#include "platform/field_json.h"
#include "platform/rich_text.h"
#include "platform/scene_loader.h"
#include "platform/scene_writer.h"
#include "platform/world.h"

namespace hex {

// Content files use the names listed in EnumTraits below, so a new value here needs its pair there
// before a file can use it.
enum class Terrain { Default, Lake, Wood, Stone, Oil };
// A specialisation must stand in the namespace of its primary template, so this one comes before
// the unnamed namespace opens.
template <>
struct EnumTraits<Terrain> {
  static const EnumInfo& Info() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The type name ends up in messages such as "Lava" is not a Terrain.
    static const EnumInfo info{"Terrain",
                               {{"Default", 0}, {"Lake", 1}, {"Wood", 2}, {"Stone", 3}, {"Oil", 4}}};
    return info;
  }
};

namespace {

// A record with one member for each way a field can be declared: a required number, a required
// reference, an optional reference and run-time state. The record cases further down depend on
// that mix.
class CropRecord : public Asset {
  HEX_ASSET(CropRecord);

 public:
  float yield = 0;
  Ref<CropRecord> next;
  Ref<GameObject> picture;
  int harvests = 0;
  void Fields(FieldVisitor& v) override {
    v("yield", yield);
    // Required means the key has to be present, not that the reference has to point somewhere: a
    // record with "next": null loads.
    v("next", next);
    // May be left out of a file. The Oats case with just yield and next loads without it.
    v.Optional("picture", picture);
    // State is for the running game. A record that gives harvests is refused with "is run-time
    // state, not content".
    v.State("harvests", harvests);
  }
};

// A till that buttons press and that collects the resources a button names. What it did also goes to its
// journal, which outlives it, so a call after its end would show.
class Counter : public Component {
  HEX_COMPONENT(Counter);

 public:
  int presses = 0;
  std::vector<std::string> collected;
  // Null unless a test sets it. Ownership is shared so that a test can still read the list after
  // the component has been destroyed.
  std::shared_ptr<std::vector<std::string>> journal;
  void Fields(FieldVisitor& v) override {
    v.State("presses", presses);
    v.State("collected", collected);
    // The operation captures this, so it may run only while the counter lives. The comma makes the
    // note come before the count.
    v.Operation("Press", [this] { Note("Press"), ++presses; });
    // Taking a parameter is what makes an argument compulsory in a binding: Collect without one is
    // refused, and so is Press with one.
    v.Operation("Collect",
                [this](const std::string& kind) { Note("Collect " + kind), collected.push_back(kind); });
  }

 private:
  // Does nothing without a journal, so tests that only look at presses and collected need not set
  // one up.
  void Note(const std::string& what) {
    if (journal) journal->push_back(what);
  }
};

// Holds a reference to a record, to an object and to a component, besides a colour, an enum and a
// list of enums, so one component exercises the reading, the remapping and the writing of all of
// them.
class FieldPlot : public Component {
  HEX_COMPONENT(FieldPlot);

 public:
  Ref<CropRecord> crop;
  Ref<GameObject> marker;
  Ref<FieldPlot> neighbour;
  // Lets an object refer to itself, which tests that instancing turns a template's own address
  // into the copy's.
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
  // Declared after world because it is built from it, and members are initialised in order of
  // declaration. Keys such as "scenes/farm" are relative to this directory and leave out ".json".
  SceneLoader loader{world, std::string(HEXSTEAD_TEST_DATA_DIR) + "/content"};

  // Loads into the fixture's shared world, so whatever a failed load left there would still be
  // seen by the caller. Exceptions other than ContentError pass through and fail the test.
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
  // The cast gives null for an asset of another type, so the ASSERT below stops the test before a
  // wrong record is read.
  auto* wheat0 = dynamic_cast<CropRecord*>(world.FindAsset("Wheat0"));
  ASSERT_NE(wheat0, nullptr);
  EXPECT_FLOAT_EQ(wheat0->yield, 2.5f);
  EXPECT_EQ(wheat0->next->AssetName(), "Wheat1");
  ASSERT_TRUE(wheat0->picture);
  // The record points at the template itself, not at an object instantiated from it.
  EXPECT_TRUE(wheat0->picture->IsTemplate());
}

TEST_F(SceneLoaderTest, SceneInstancesCopyTheTemplateWithOverridesAndRemappedReferences) {
  // The plots of the scene refer to the record Wheat0, so the records are loaded first.
  loader.LoadAllRecords();
  loader.LoadScene("scenes/farm");
  GameObject* east = world.Find("/Farm/Plots/East");
  GameObject* west = world.Find("/Farm/Plots/West");
  ASSERT_TRUE(east && west);
  auto* eastPlot = east->GetComponent<FieldPlot>();
  auto* westPlot = west->GetComponent<FieldPlot>();
  // The two plots differ in kind, which shows that a value set for one instance does not spill
  // into the other.
  EXPECT_EQ(eastPlot->kind, Terrain::Oil);
  EXPECT_EQ(westPlot->kind, Terrain::Lake);
  EXPECT_EQ(westPlot->kinds, (std::vector<Terrain>{Terrain::Wood, Terrain::Stone}));
  EXPECT_EQ(east->Layer(), 8);
  EXPECT_EQ(east->GetTransform().Position(), (Vec3{2, 0, 0}));
  // The marker reference points into each copy, not into the template.
  EXPECT_EQ(eastPlot->marker.Get(), east->FindChild("Marker"));
  EXPECT_EQ(westPlot->marker.Get(), west->FindChild("Marker"));
  // The opposite direction: a child that refers to the root of its template must get the root of
  // its own copy.
  EXPECT_EQ(east->FindChild("Marker")->GetComponent<FieldPlot>()->marker.Get(), east);
  EXPECT_FALSE(east->FindChild("Marker")->ActiveSelf());
  Color tint = east->FindChild("Marker")->GetComponent<FieldPlot>()->tint;
  EXPECT_EQ(tint, (Color{0, 1, 0, 1}));
  // The alpha byte is 80 in hexadecimal, that is 128, and 128 / 255 is about 0.502. The tolerance
  // allows for float rounding.
  EXPECT_NEAR(eastPlot->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(eastPlot->crop->AssetName(), "Wheat0");
  // A template's reference to itself becomes a reference to the copy.
  EXPECT_EQ(eastPlot->self.Get(), east);
  // Here an object outside the instance refers into it. The neighbour is a component reference, so
  // it is compared with the plot component and not with the object East.
  EXPECT_EQ(world.Find("/Farm")->GetComponent<FieldPlot>()->neighbour.Get(), eastPlot);
}

// A message is made of the file, the object's path, the component type and field where there is
// one, and then the reason. A change to that wording has to be repeated here.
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
  // The cases share one world, so an object left behind by one failed load would also upset the
  // root count of those after it.
  for (const Case& c : cases) {
    std::string error = ErrorOf(c.scene);
    // The message is searched for rather than compared whole, so extra detail around it does not
    // break the test.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.scene << " gave: " << error;
    EXPECT_EQ(world.RootCount(), 0u) << c.scene << ": a level that failed leaves nothing behind";
  }
}

TEST_F(SceneLoaderTest, DebugViewWritesEveryDeclaredField) {
  loader.LoadAllRecords();
  loader.LoadScene("scenes/farm");
  JsonFieldWriter writer;
  // The writer goes through the same Fields method that declares the fields for loading. An enum
  // comes out as its name, an object as its path, a record as "$" and its name, and a colour as
  // RRGGBBAA digits.
  world.Find("/Farm/Plots/East")->GetComponent<FieldPlot>()->Fields(writer);
  EXPECT_EQ(writer.values["kind"], "Oil");
  EXPECT_EQ(writer.values["marker"], "/Farm/Plots/East/Marker");
  EXPECT_EQ(writer.values["crop"], "$Wheat0");
  EXPECT_EQ(writer.values["tint"], "#FF000080");
}

// --- Click lists ------------------------------------------------------------------------------------------

class ButtonsSceneTest : public SceneLoaderTest {
 protected:
  // The scene is loaded anew for each test, so presses and collected start fresh. An exception
  // thrown here fails the test before its body runs.
  void SetUp() override { loader.LoadScene("scenes/buttons"); }
  // Nothing is checked before dereferencing, so the path must name an object of scenes/buttons
  // that has a Counter.
  Counter& CounterAt(const std::string& path) { return *world.Find(path)->GetComponent<Counter>(); }
  // The button sits on a child named "Press" while the Counter sits on the panel itself. Going
  // through Button::Click runs the whole onClick list as it was loaded.
  void Click(GameObject& panel) { panel.FindChild("Press")->GetComponent<Button>()->Click(); }
};

TEST_F(ButtonsSceneTest, ATemplatesClickListRunsTheOperationOfItsOwnCopy) {
  Click(*world.Find("/Shop/Left"));
  EXPECT_EQ(CounterAt("/Shop/Left").presses, 1);
  EXPECT_EQ(CounterAt("/Shop/Right").presses, 0);
  // The template has a Counter of its own. A binding that was not remapped when the instance was
  // made would have raised this count instead of Left's.
  EXPECT_EQ(world.FindTemplate("templates/panel")->GetComponent<Counter>()->presses, 0);
}

TEST_F(ButtonsSceneTest, AnInstanceOverridesItsClickListWithTargetsOfTheScene) {
  Click(*world.Find("/Shop/Right"));
  EXPECT_EQ(CounterAt("/Shop/Right").presses, 1);
  // The overriding list also holds a Collect with the argument "Money" aimed at the shop, which
  // lies outside the instance.
  EXPECT_EQ(CounterAt("/Shop").collected, std::vector<std::string>{"Money"});
}

TEST_F(ButtonsSceneTest, InstantiatingRemapsTargetsInsideTheCopyAndKeepsThoseOutside) {
  // Pressed once before copying, so that there is state to copy: Right stands at 1 and the shop
  // has one "Money".
  Click(*world.Find("/Shop/Right"));
  // The source is a live object of the scene, not a template, so its bindings already point at
  // real components.
  GameObject* copy = world.Instantiate(*world.Find("/Shop/Right"));
  Click(*copy);
  // The copy starts with the 1 it took over, and its own click makes 2. Right staying at 1 proves
  // that the copy no longer presses the original.
  EXPECT_EQ(copy->GetComponent<Counter>()->presses, 2) << "run-time state is copied, then pressed once";
  EXPECT_EQ(CounterAt("/Shop/Right").presses, 1);
  // One "Money" comes from each click, because the shop is outside the copied object and stays the
  // target of both.
  EXPECT_EQ(CounterAt("/Shop").collected, (std::vector<std::string>{"Money", "Money"}));
}

TEST_F(ButtonsSceneTest, ADestroyedTargetIsNeverCalled) {
  Counter& shop = CounterAt("/Shop");
  auto journal = std::make_shared<std::vector<std::string>>();
  // Has to be set while the component still exists; the test keeps its own share for reading
  // afterwards.
  shop.journal = journal;
  world.Destroy(&shop);
  // After the destroy and this step the reference `shop` must not be used any more, so the checks
  // below read the journal instead.
  world.Step(1.0f / 60);
  Click(*world.Find("/Shop/Right"));
  EXPECT_TRUE(journal->empty());
  EXPECT_EQ(CounterAt("/Shop/Right").presses, 1) << "the rest of the list still runs";
}

TEST_F(ButtonsSceneTest, TheDebugViewShowsStateAndOperationsAndTheContentFormLeavesStateOut) {
  // Gives the shop's Counter some state, without which leaving it out of the content form would
  // prove nothing.
  Click(*world.Find("/Shop/Right"));
  nlohmann::ordered_json debug = ObjectToJson(*world.Find("/Shop"));
  EXPECT_EQ(debug["components"][0]["fields"]["collected"], nlohmann::ordered_json({"Money"}));
  EXPECT_EQ(debug["components"][0]["operations"], nlohmann::ordered_json({"Press", "Collect(argument)"}));
  nlohmann::ordered_json content = ObjectToJson(*world.Find("/Shop"), true);
  EXPECT_FALSE(content["components"][0]["fields"].contains("collected"));
  EXPECT_FALSE(content["components"][0].contains("operations"));
  // This walks to the second child of the shop, its first child's first component, and the second
  // binding there. The binding must be written in the three-key form that files use, with the
  // target as /path:Type.
  EXPECT_EQ(
      content["children"][1]["children"][0]["components"][0]["fields"]["onClick"][1],
      nlohmann::ordered_json({{"target", "/Shop:Counter"}, {"operation", "Collect"}, {"argument", "Money"}}));
}

// --- Files written by the test, each beside the message it must give
// ----------------------------------------

class WrittenContentTest : public ::testing::Test {
 protected:
  // The directory bears the name of the running test, so different tests do not see each other's
  // files. current_test_info() is set by the time a fixture is constructed. Nothing is created
  // until Write is called.
  WrittenContentTest()
      : dir_(std::filesystem::path(::testing::TempDir()) /
             ("hexstead_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {}
  ~WrittenContentTest() override { std::filesystem::remove_all(dir_); }

  void Write(const std::string& relativePath, const std::string& text) {
    std::filesystem::path path = dir_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
    // An existing file is replaced. The temporary stream closes at the end of the statement, so a
    // loader started afterwards reads the complete text.
    std::ofstream(path) << text;
  }
  // The message of the first ContentError of `load`, empty when it loads.
  std::string ErrorOf(const std::function<void(SceneLoader&)>& load) {
    // A new world and loader for each call keep anything loaded by an earlier case from hiding or
    // causing an error in this one.
    World world;
    SceneLoader loader(world, dir_.string());
    try {
      load(loader);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
  void Reset() { std::filesystem::remove_all(dir_); }
  std::string Dir() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

TEST_F(WrittenContentTest, EveryBadBindingIsAContentErrorNamingTheFileTheObjectAndTheField) {
  struct Case {
    // The JSON of a single binding, pasted into the onClick list below. The message is what must
    // follow the file name.
    const char* binding;
    const char* message;
  } cases[] = {
      {R"({"target": "/Shop:Counter", "operation": "Dance"})",
       R"(/Shop/Press:Button: onClick: "/Shop:Counter": Counter has no operation "Dance")"},
      {R"({"target": "/Shop/Till:Counter", "operation": "Press"})",
       R"(/Shop/Press:Button: onClick: no object at "/Shop/Till")"},
      {R"({"target": "/Shop/Press:Counter", "operation": "Press"})",
       R"(/Shop/Press:Button: onClick: the object "/Shop/Press" has no Counter)"},
      {R"({"target": "/Shop", "operation": "Press"})",
       R"(/Shop/Press:Button: onClick: "/Shop" is not a component (name one as /path:Type))"},
      {R"({"target": "/Shop:Counter", "operation": "Press", "argument": "Money"})",
       R"(/Shop/Press:Button: onClick: "/Shop:Counter": Counter.Press takes no argument)"},
      {R"({"target": "/Shop:Counter", "operation": "Collect"})",
       R"(/Shop/Press:Button: onClick: "/Shop:Counter": Counter.Collect needs an argument)"},
      {R"({"target": "/Shop:Counter"})",
       R"(/Shop/Press:Button: onClick: a binding needs "operation" as a text)"},
      {R"({"target": "/Shop:Counter", "operation": "Press", "when": "now"})",
       R"(/Shop/Press:Button: onClick: unknown key "when" of a binding)"},
  };
  // The same shop, once as a level and once as a template.
  for (const Case& c : cases) {
    // The Counter belongs to /Shop and the Button to /Shop/Press. The case that expects "has no
    // Counter" relies on the button's object not having one.
    std::string shop = std::string(R"({"name": "Shop", "components": [{"type": "Counter"}], "children": [
        {"name": "Press", "components": [{"type": "Button", "fields": {"onClick": [)") +
                       c.binding + "]}}]}]}";
    // A scene keeps a list under "objects" and a template one object under "object". Since the
    // root is called Shop in both, the same message is expected after either file name.
    Write("scenes/case.json", R"({"objects": [)" + shop + "]}");
    Write("templates/case.json", R"({"object": )" + shop + "}");
    std::string sceneError = ErrorOf([](SceneLoader& loader) { loader.LoadScene("scenes/case"); });
    std::string templateError = ErrorOf([](SceneLoader& loader) { loader.LoadTemplate("templates/case"); });
    // Position 0 means that the message must begin with the file name; more text may follow.
    EXPECT_EQ(sceneError.find(std::string("scenes/case.json: ") + c.message), 0u) << sceneError;
    EXPECT_EQ(templateError.find(std::string("templates/case.json: ") + c.message), 0u) << templateError;
  }
}

TEST_F(WrittenContentTest, StateIsRefusedInContentAndARecordSetsEveryFieldNotDeclaredOptional) {
  // Fields are visited in the order CropRecord declares them, so a record without any fields is
  // reported for yield, the first required one.
  struct Case {
    const char* name;
    // The first folder of this path also decides which load call the loop makes.
    const char* file;
    const char* text;
    const char* message;  // empty: loads
  } cases[] = {
      {"state in a scene", "scenes/case.json",
       R"({"objects": [{"name": "Shop", "components": [{"type": "Counter", "fields": {"presses": 2}}]}]})",
       "scenes/case.json: /Shop:Counter: presses: is run-time state, not content"},
      {"state in a template", "templates/case.json",
       R"({"object": {"name": "Shop", "components": [{"type": "Counter", "fields": {"collected": []}}]}})",
       "templates/case.json: /Shop:Counter: collected: is run-time state, not content"},
      {"state in a record", "records/case.json",
       R"({"records": [{"type": "CropRecord", "assetName": "Oats", "fields": {"yield": 1, "next": null,
                                                                           "harvests": 3}}]})",
       "records/case.json: Oats: harvests: is run-time state, not content"},
      {"a required field left out", "records/case.json",
       R"({"records": [{"type": "CropRecord", "assetName": "Oats", "fields": {"next": null}}]})",
       "records/case.json: Oats: yield: is missing (a record sets every field that is not declared "
       "optional)"},
      {"no fields at all", "records/case.json",
       R"({"records": [{"type": "CropRecord", "assetName": "Oats"}]})",
       "records/case.json: Oats: yield: is missing"},
      {"a research without its coefficient", "records/case.json",
       R"({"records": [{"type": "StudyData", "assetName": "Ploughs", "fields": {"numberStudy": 0,
           "numberEraStudy": 0, "nameStudy": "Ploughs", "descriptionStudy": "", "price": 10,
           "maxStudyProgression": 5, "imageStudy": "Food"}}]})",
       "records/case.json: Ploughs: coefficient: is missing"},
      {"only an optional field left out", "records/case.json",
       R"({"records": [{"type": "CropRecord", "assetName": "Oats", "fields": {"yield": 1, "next": null}}]})",
       ""},
  };
  for (const Case& c : cases) {
    // Clears the directory so that the case's own file is the only one a load can find.
    Reset();
    Write(c.file, c.text);
    std::string error = ErrorOf([&](SceneLoader& loader) {
      std::string file = c.file;
      if (file.starts_with("records/"))
        loader.LoadAllRecords();
      else if (file.starts_with("scenes/"))
        loader.LoadScene("scenes/case");
      else
        loader.LoadTemplate("templates/case");
    });
    // Tests the first character: an empty message stands for a case that has to load without an
    // error.
    if (*c.message)
      EXPECT_EQ(error.find(c.message), 0u) << c.name << " gave: " << error;
    else
      EXPECT_EQ(error, "") << c.name;
  }
}

// Run-time state marked as such and required record fields must not make shipped content unloadable.
TEST(ShippedContentTest, EveryRecordTemplateAndSceneLoads) {
  namespace fs = std::filesystem;
  // These are the files the game ships with, not the test data used by the fixtures above.
  const fs::path dir = HEXSTEAD_CONTENT_DIR;
  auto keysUnder = [&](const char* folder) {
    std::vector<std::string> keys;
    // Goes into subfolders too, so a new file is covered without being listed here.
    for (const auto& entry : fs::recursive_directory_iterator(dir / folder))
      if (entry.path().extension() == ".json")
        keys.push_back(fs::relative(entry.path(), dir).replace_extension().generic_string());
    return keys;
  };
  World world;
  SceneLoader loader(world, dir.string());
  EXPECT_NO_THROW(loader.LoadAllRecords());
  // EXPECT_NO_THROW lets the loop go on, so one run reports all the files that fail, by key.
  for (const std::string& key : keysUnder("templates")) EXPECT_NO_THROW(loader.LoadTemplate(key)) << key;
  for (const std::string& key : keysUnder("scenes")) {
    // Each scene gets a world of its own, so objects and names of one cannot affect the next.
    World sceneWorld;
    SceneLoader sceneLoader(sceneWorld, dir.string());
    sceneLoader.LoadAllRecords();
    EXPECT_NO_THROW(sceneLoader.LoadScene(key)) << key;
  }
}

TEST(SceneWriterTest, TheDemoLevelWritesBackAsItIsStored) {
  World world;
  SceneLoader loader(world, HEXSTEAD_CONTENT_DIR);
  loader.LoadScene("scenes/demo");
  std::ifstream in(std::string(HEXSTEAD_CONTENT_DIR) + "/scenes/demo.json");
  // An ordered_json compares its keys in order, so the level must come back with the same key
  // order as well as the same values.
  nlohmann::ordered_json stored = nlohmann::ordered_json::parse(in);
  EXPECT_EQ(SceneToJson(world, true), stored);
}

// A text field may name one of the player's texts; a name with no text behind it is a content problem.
TEST_F(WrittenContentTest, ATextFieldMayNameOneOfThePlayersTexts) {
  // The count is a number on purpose: a key that exists but holds no text has to be refused just
  // like an unknown one.
  Write("texts/en.json", R"({"shop": {"greeting": "Welcome!", "count": 3}})");
  // The value is pasted in as raw JSON, so a caller passes an object or a text with its own
  // quotes.
  auto label = [](const std::string& value) {
    return R"({"objects": [{"name": "Sign", "components": [{"type": "RichText", "fields": {"text": )" +
           value + "}}]}]}";
  };
  Write("scenes/case.json", label(R"({"textKey": "shop.greeting"})"));
  // ErrorOf would discard its world on return, so this test keeps one to look at the loaded text.
  World world;
  SceneLoader loader(world, Dir());
  loader.LoadScene("scenes/case");
  ASSERT_EQ(world.RootCount(), 1u);
  // The dotted key walks through nested objects, "shop" and then "greeting". The component
  // receives the text itself, not the key.
  EXPECT_EQ(world.Root(0)->GetComponent<RichText>()->text, "Welcome!");

  const struct {
    const char* value;
    const char* message;
  } refused[] = {
      {R"({"textKey": "shop.farewell"})", R"(text: no text "shop.farewell" in texts/en.json)"},
      {R"({"textKey": "shop.count"})", R"(text: no text "shop.count" in texts/en.json)"},
      {R"({"key": "shop.greeting"})", R"(text: expected a text or {"textKey": "key"})"},
  };
  for (const auto& c : refused) {
    // Replaces just the scene; texts/en.json stays in place, and ErrorOf reads both with a new
    // loader.
    Write("scenes/case.json", label(c.value));
    std::string error = ErrorOf([](SceneLoader& l) { l.LoadScene("scenes/case"); });
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace hex
