// Lifecycle order, deferred destruction, references to destroyed objects, template copies and routines.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/world.h"

namespace hex {
namespace {

// Every probe in this file appends here, so one vector holds the calls of all objects in the order
// they happened. It outlives each test's world, which is why the fixture empties it first.
std::vector<std::string> journal;

class Probe : public Component {
  HEX_COMPONENT(Probe);

 public:
  std::string label;
  int counter = 0;
  Ref<GameObject> target;
  Ref<Probe> partner;
  std::function<void(Probe&)> onStart;
  std::function<void(Probe&)> onUpdate;

  // The two callbacks are not visited here, while the template test below expects counter, target
  // and partner to reach a copy.
  void Fields(FieldVisitor& v) override {
    v("label", label);
    v("counter", counter);
    v("target", target);
    v("partner", partner);
  }
  // Logs the object's name, not label: an object can wake inside AddComponent, before the caller
  // has had a chance to set label.
  void Awake() override { journal.push_back("awake " + GetGameObject().Name()); }
  void Start() override {
    // The entry is written before the callback runs, so whatever the callback causes is logged
    // after it. Update keeps the same order.
    journal.push_back("start " + label);
    if (onStart) onStart(*this);
  }
  void Update() override {
    journal.push_back("update " + label);
    if (onUpdate) onUpdate(*this);
  }
  void FixedUpdate() override { journal.push_back("fixed " + label); }
  void OnDestroy() override { journal.push_back("destroy " + label); }
};

// Outside a build the new probe wakes during AddComponent, so label is still empty in Awake and is
// set only afterwards. Start runs later and sees it. The world owns the object; the returned
// pointer dangles once the object is destroyed.
Probe* AddProbe(World& world, const std::string& label, GameObject* parent = nullptr) {
  GameObject* o = world.CreateObject(label, parent);
  Probe* p = o->AddComponent<Probe>();
  p->label = label;
  return p;
}

class WorldTest : public ::testing::Test {
 protected:
  // Drops whatever an earlier test left in the shared journal, so a test can compare the whole
  // vector.
  void SetUp() override { journal.clear(); }
  World world;
};

TEST_F(WorldTest, LevelObjectsAllWakeBeforeAnyStartsAndInstancesStartAfterThem) {
  // Between BeginBuild and EndBuild new components are held back from waking, which gives the test
  // time to set labels and callbacks before any lifecycle call.
  world.BeginBuild();
  GameObject* a = world.CreateObject("a");
  Probe* pa = a->AddComponent<Probe>();
  pa->label = "a";
  GameObject* b = world.CreateObject("b");
  Probe* pb = b->AddComponent<Probe>();
  pb->label = "b";
  // a creates an instance during its start; the instance wakes at once and starts after b.
  pa->onStart = [&](Probe&) {
    Probe* made = AddProbe(world, "made");
    (void)made;
  };
  EXPECT_TRUE(journal.empty());
  // No Step follows: EndBuild itself wakes both probes and then runs the starts. The probe made
  // during a's start joins behind b, so "start made" comes last although its Awake came before b's
  // Start.
  world.EndBuild();
  EXPECT_EQ(journal, (std::vector<std::string>{"awake a", "awake b", "start a", "awake made", "start b",
                                               "start made"}));
}

TEST_F(WorldTest, ObjectCreatedDuringPlayWakesAtOnceAndStartsNextFrameBeforeItsFirstUpdate) {
  Probe* spawner = AddProbe(world, "spawner");
  bool spawned = false;
  spawner->onUpdate = [&](Probe&) {
    // The flag limits this to one new probe; without it every frame would add another and the
    // second journal would not match.
    if (!spawned) AddProbe(world, "late");
    spawned = true;
  };
  world.Step(0.1f);
  // The new probe wakes inside the spawner's Update, but it gets neither Start nor Update in this
  // frame.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"awake spawner", "start spawner", "update spawner", "awake late"}));
  journal.clear();
  world.Step(0.1f);
  // Pending starts run ahead of all updates, so "start late" leads even though the spawner woke
  // first.
  EXPECT_EQ(journal, (std::vector<std::string>{"start late", "update spawner", "update late"}));
}

TEST_F(WorldTest, FrameRunsDueFixedStepsBeforeUpdates) {
  world.GetTime().fixedDeltaTime = 1.0f;
  AddProbe(world, "p");
  // At 0.6 s no fixed step is due yet. This frame also uses up the awake and start entries, which
  // the clear then removes.
  world.Step(0.6f);
  journal.clear();
  world.Step(0.6f);  // crosses 1.0 s
  EXPECT_EQ(journal, (std::vector<std::string>{"fixed p", "update p"}));
  journal.clear();
  // Time goes from 1.2 s to 3.2 s, so two fixed steps are made up in one frame, followed by a
  // single update.
  world.Step(2.0f);  // crosses 2.0 and 3.0
  EXPECT_EQ(journal, (std::vector<std::string>{"fixed p", "fixed p", "update p"}));
  // One step from the second frame and two from the third; the first frame added none.
  EXPECT_EQ(world.GetTime().fixedStepCount, 3u);
}

TEST_F(WorldTest, DestructionWaitsForTheEndOfTheFrameAndThenReferencesReadNone) {
  Probe* victim = AddProbe(world, "victim");
  Probe* killer = AddProbe(world, "killer");
  // These references are taken before the destruction, so the test sees existing handles turn
  // empty rather than new ones made from a dead object.
  Ref<Probe> ref = victim;
  Ref<GameObject> objectRef = &victim->GetGameObject();
  killer->onUpdate = [&](Probe&) {
    // Only requests the destruction. The object has to stay whole until the frame ends, because
    // other code in the same frame may still hold a plain pointer to it.
    world.Destroy(&victim->GetGameObject());
    // Still readable until the frame ends.
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->label, "victim");
  };
  world.Step(0.1f);
  // From here on the plain pointer victim dangles, so the checks go through the references alone.
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objectRef);
  EXPECT_EQ(ref.Get(), nullptr);
  // Only the presence of the entry matters here, so the test searches for it instead of comparing
  // the whole journal.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "destroy victim"), journal.end());
}

TEST_F(WorldTest, ComponentAddedToAnObjectBeingDestroyedGoesWithItAndNeverWakes) {
  GameObject* o = world.CreateObject("doomed");
  // Called outside a frame, the destruction still waits, so o can be used on the next line and is
  // gone after the first Step.
  world.Destroy(o);
  o->AddComponent<Probe>();
  world.Step(0.1f);
  world.Step(0.1f);
  // Probe logs its OnDestroy too, so an empty journal shows more than the missing Awake: a
  // component that never woke gets no OnDestroy either.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(world.LiveComponentCount(), 0u);
}

TEST_F(WorldTest, DestroyingAParentDestroysItsChildrenAndDelayedDestroyWaits) {
  Probe* parent = AddProbe(world, "parent");
  Probe* child = AddProbe(world, "child", &parent->GetGameObject());
  Ref<Probe> childRef = child;
  // The delay counts world time. After 0.5 s the pair is still there; at 1.1 s the 1.0 s have
  // passed and both go, the child without a request of its own.
  world.Destroy(&parent->GetGameObject(), 1.0f);
  world.Step(0.5f);
  EXPECT_TRUE(childRef);
  world.Step(0.6f);
  EXPECT_FALSE(childRef);
  // The child was never a root, so zero roots means the parent itself is gone.
  EXPECT_EQ(world.RootCount(), 0u);
}

TEST_F(WorldTest, InactiveObjectWakesWhenActivatedAndIsNotUpdatedWhileInactive) {
  GameObject* o = world.CreateObject("hidden");
  // Must come before AddComponent: on an active object the probe would wake as soon as it is
  // added.
  o->SetActive(false);
  Probe* p = o->AddComponent<Probe>();
  p->label = "hidden";
  world.Step(0.1f);
  EXPECT_TRUE(journal.empty());
  o->SetActive(true);
  // Awake runs inside SetActive, before any Step; Start and the first Update wait for the next
  // frame.
  EXPECT_EQ(journal, std::vector<std::string>{"awake hidden"});
  world.Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"awake hidden", "start hidden", "update hidden"}));
}

// Logs only the enable and disable calls and overrides neither frame method, so it also serves
// below as the component that the frame loop has no reason to call.
class EnableProbe : public Component {
  HEX_COMPONENT(EnableProbe);

 public:
  void OnEnable() override { journal.push_back("enable " + GetGameObject().Name()); }
  void OnDisable() override { journal.push_back("disable " + GetGameObject().Name()); }
};

TEST_F(WorldTest, DeactivatingAnObjectDisablesItAndItsActiveChildrenOnly) {
  GameObject* parent = world.CreateObject("parent");
  GameObject* child = world.CreateObject("child", parent);
  GameObject* hiddenChild = world.CreateObject("hiddenChild", parent);
  for (GameObject* o : {parent, child, hiddenChild}) o->AddComponent<EnableProbe>();
  // Switches this child's own flag off first, so that hiding and showing the parent changes
  // nothing for it. The clear that follows drops the entries made by the setup.
  hiddenChild->SetActive(false);
  journal.clear();
  parent->SetActive(false);
  // The parent is reported before its child. hiddenChild was already disabled, so it gets no
  // second call, and showing the parent again does not enable it.
  EXPECT_EQ(journal, (std::vector<std::string>{"disable parent", "disable child"}));
  journal.clear();
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"enable parent", "enable child"}));
}

// --- Which components the frame loop calls -----------------------------------------------------------------

class FixedOnly : public Component {
  HEX_COMPONENT(FixedOnly);

 public:
  void FixedUpdate() override {}
};

// Overrides Update in a base between it and Component, as interface elements do.
class UpdatingBase : public Component {
 public:
  void Update() override {}
};
// Declares no Update of its own, so the check has to see an override inherited from a class in
// between.
class InheritsUpdate : public UpdatingBase {
  HEX_COMPONENT(InheritsUpdate);
};

// The components are made on their own, with no object or world, so FrameCalls must depend on the
// class alone and must not reach for its owner.
TEST_F(WorldTest, FrameCallsAreThoseTheClassOverrides) {
  struct Case {
    const char* name;
    std::unique_ptr<Component> component;
    unsigned calls;
  };
  Case cases[] = {
      {"both", std::make_unique<Probe>(), Component::kCallsUpdate | Component::kCallsFixedUpdate},
      {"neither", std::make_unique<EnableProbe>(), 0},
      {"fixed only", std::make_unique<FixedOnly>(), Component::kCallsFixedUpdate},
      {"update from a base", std::make_unique<InheritsUpdate>(), Component::kCallsUpdate},
  };
  for (auto& c : cases) EXPECT_EQ(c.component->FrameCalls(), c.calls) << c.name;
}

TEST_F(WorldTest, OnlyComponentsWithAFrameCallAreCountedAndThoseLeaveWhenDisabledOrDestroyed) {
  GameObject* o = world.CreateObject("o");
  o->AddComponent<EnableProbe>();
  o->AddComponent<FixedOnly>();
  Probe* probe = o->AddComponent<Probe>();
  world.Step(0.1f);
  // FixedOnly and Probe count; EnableProbe lives on the same object but has no frame call, so it
  // is left out.
  EXPECT_EQ(world.LiveComponentCount(), 2u);
  probe->SetEnabled(false);
  world.Step(0.1f);
  EXPECT_EQ(world.LiveComponentCount(), 1u);
  probe->SetEnabled(true);
  // Enabling adds the probe to the count at once, with no Step in between, whereas the count after
  // disabling is read once a frame has passed.
  EXPECT_EQ(world.LiveComponentCount(), 2u);
  world.Destroy(o);
  world.Step(0.1f);
  EXPECT_EQ(world.LiveComponentCount(), 0u);
}

// Changes made by one component's Update to the others, seen in the same frame and the next. The others
// woke after the changer unless the case says otherwise; updates run in wake order.
TEST_F(WorldTest, ChangesDuringAnUpdateApplyToLaterComponentsAtOnceAndKeepTheWakeOrder) {
  struct Case {
    const char* name;
    // The world is passed in because each case runs in one of its own, not in the fixture's.
    std::function<void(World&, Probe& other, GameObject& hidden)> change;
    std::vector<std::string> sameFrame, nextFrame;
  };
  // In the destroy case other already misses its update in the frame of the request, although its
  // OnDestroy comes only at the end of that frame. The last two cases switch off and on within one
  // call: other must be neither lost nor updated twice.
  Case cases[] = {
      {"disable",
       [](World&, Probe& other, GameObject&) { other.SetEnabled(false); },
       {"update changer"},
       {"update changer"}},
      {"destroy",
       [](World& w, Probe& other, GameObject&) { w.Destroy(&other.GetGameObject()); },
       {"update changer", "destroy other"},
       {"update changer"}},
      {"move under an inactive parent",
       [](World&, Probe& other, GameObject& hidden) { other.GetGameObject().SetParent(&hidden); },
       {"update changer"},
       {"update changer"}},
      {"disable and enable again",
       [](World&, Probe& other, GameObject&) {
         other.SetEnabled(false);
         other.SetEnabled(true);
       },
       {"update changer", "update other"},
       {"update changer", "update other"}},
      {"hide and show again",
       [](World&, Probe& other, GameObject&) {
         other.GetGameObject().SetActive(false);
         other.GetGameObject().SetActive(true);
       },
       {"update changer", "update other"},
       {"update changer", "update other"}},
  };
  for (auto& c : cases) {
    World w;
    GameObject* hidden = w.CreateObject("hidden");
    hidden->SetActive(false);
    Probe* changer = AddProbe(w, "changer");
    Probe* other = AddProbe(w, "other");
    // Gets the starts out of the way, so that the frames compared below hold only updates and
    // destructions.
    w.Step(0.1f);
    bool changed = false;
    changer->onUpdate = [&](Probe&) {
      // Applied in the first compared frame only. The second shows what lasts, and in the destroy
      // case other no longer exists by then.
      if (!changed) c.change(w, *other, *hidden);
      changed = true;
    };
    journal.clear();
    w.Step(0.1f);
    EXPECT_EQ(journal, c.sameFrame) << c.name;
    journal.clear();
    w.Step(0.1f);
    EXPECT_EQ(journal, c.nextFrame) << c.name;
  }
}

TEST_F(WorldTest, ComponentEnabledAgainLaterIsUpdatedInItsWakePlaceAndOnlyOncePerFrame) {
  Probe* first = AddProbe(world, "first");
  Probe* second = AddProbe(world, "second");
  Probe* third = AddProbe(world, "third");
  world.Step(0.1f);
  first->SetEnabled(false);
  world.Step(0.1f);  // first leaves the list at the end of this frame
  // second brings back first, which woke before it: first is updated from the next frame on, ahead of
  // second, and second and third still run once each in this frame.
  bool done = false;
  second->onUpdate = [&](Probe&) {
    // Here first has already left the list, unlike in the disable-and-enable case above, so it has
    // to be put back ahead of the component now running. Had that shifted the loop's place, second
    // would run twice or third would be missed.
    if (!done) first->SetEnabled(true);
    done = true;
  };
  journal.clear();
  world.Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"update second", "update third"}));
  journal.clear();
  world.Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"update first", "update second", "update third"}));
  (void)third;
}

TEST_F(WorldTest, MovingAnObjectOutOfAnInactiveParentDuringAnUpdateUpdatesItInThatFrame) {
  GameObject* hidden = world.CreateObject("hidden");
  Probe* mover = AddProbe(world, "mover");
  Probe* item = AddProbe(world, "item", hidden);
  world.Step(0.1f);
  // The item has had its Start by now. The frame after this lets it drop out of the updates before
  // the mover brings it back.
  hidden->SetActive(false);
  world.Step(0.1f);
  bool moved = false;
  mover->onUpdate = [&](Probe&) {
    // The counterpart of the test above: item woke after mover, so its place is still ahead of the
    // loop and it is updated in this same frame.
    if (!moved) item->GetGameObject().SetParent(nullptr);
    moved = true;
  };
  journal.clear();
  world.Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"update mover", "update item"}));
}

TEST_F(WorldTest, UnloadingTheLevelDuringAnUpdateStopsTheUpdatesOfWhatIsGoneOnly) {
  AddProbe(world, "before");
  Probe* unloader = AddProbe(world, "unloader");
  Probe* keeper = AddProbe(world, "keeper");
  AddProbe(world, "after");
  // The unloader has to be kept as well, since it calls UnloadLevel from inside its own Update.
  world.KeepAcrossLevels(&unloader->GetGameObject());
  world.KeepAcrossLevels(&keeper->GetGameObject());
  world.Step(0.1f);
  bool unloaded = false;
  unloader->onUpdate = [&](Probe&) {
    // Unlike Destroy, this takes effect during the call: both destroy entries come before "update
    // keeper". One removed object lies before the running one and one after it, and keeper must
    // still be updated exactly once.
    if (!unloaded) world.UnloadLevel();
    unloaded = true;
  };
  journal.clear();
  world.Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"update before", "update unloader", "destroy before",
                                               "destroy after", "update keeper"}));
  journal.clear();
  world.Step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"update unloader", "update keeper"}));
}

TEST_F(WorldTest, ComponentDisabledBeforeItsFirstFrameStartsOnlyOnceEnabled) {
  Probe* p = AddProbe(world, "late");
  // The probe has woken but not started, so its Start stays pending through the three frames
  // below.
  p->SetEnabled(false);
  for (int i = 0; i < 3; ++i) world.Step(0.1f);
  EXPECT_EQ(journal, std::vector<std::string>{"awake late"});
  p->SetEnabled(true);
  world.Step(0.1f);
  // Once enabled, it gets the pending Start and its first Update in the same frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"awake late", "start late", "update late"}));
}

TEST_F(WorldTest, ActiveInHierarchyFollowsParentsReparentingAndCopies) {
  GameObject* shown = world.CreateObject("shown");
  GameObject* hidden = world.CreateObject("hidden");
  hidden->SetActive(false);
  GameObject* item = world.CreateObject("item", hidden);
  EXPECT_FALSE(item->ActiveInHierarchy());
  // The item's own flag never changes in this part; only the chain above it decides the result.
  item->SetParent(shown);
  EXPECT_TRUE(item->ActiveInHierarchy());
  shown->SetActive(false);
  EXPECT_FALSE(item->ActiveInHierarchy());
  // ActiveSelf reads the object's own flag, which hiding a parent leaves alone.
  EXPECT_TRUE(item->ActiveSelf());

  GameObject* tmpl = world.CreateTemplate("panel");
  // Switched off in the template, so the copy has to take over the flag: the panel shows while its
  // child stays hidden until it is activated itself.
  world.CreateObject("closed", tmpl)->SetActive(false);
  GameObject* copy = world.Instantiate(*tmpl);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_FALSE(copy->FindChild("closed")->ActiveInHierarchy());
  copy->FindChild("closed")->SetActive(true);
  EXPECT_TRUE(copy->FindChild("closed")->ActiveInHierarchy());
}

TEST_F(WorldTest, ComponentLookUpsFollowDepthFirstOrderAndSkipInactiveUnlessAsked) {
  GameObject* root = world.CreateObject("root");
  GameObject* a = world.CreateObject("a", root);
  GameObject* a1 = world.CreateObject("a1", a);
  GameObject* b = world.CreateObject("b", root);
  // Components are added in the order a1, b, a, so the expected a, a1, b can come only from
  // walking the tree, not from the order of adding.
  for (GameObject* o : {a1, b, a}) o->AddComponent<Probe>()->label = o->Name();
  a->SetActive(false);
  // Hiding a also hides a1, whose own flag is still on, which leaves b alone.
  auto active = root->GetComponentsInChildren<Probe>();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0]->label, "b");
  auto all = root->GetComponentsInChildren<Probe>(true);
  std::vector<std::string> labels;
  for (Probe* p : all) labels.push_back(p->label);
  EXPECT_EQ(labels, (std::vector<std::string>{"a", "a1", "b"}));
  // The path starts at a root object, and a1 is found although its parent is inactive.
  EXPECT_EQ(world.Find("/root/a/a1"), a1);
}

TEST_F(WorldTest, ReparentingKeepsTheWorldPlacement) {
  GameObject* rig = world.CreateObject("rig");
  rig->GetTransform().SetPosition({10, 0, 0});
  rig->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
  GameObject* box = world.CreateObject("box");
  box->GetTransform().SetPosition({10, 0, 5});
  // With its default second argument SetParent keeps the world placement, so the local one has to
  // change.
  box->SetParent(rig);
  Vec3 p = box->GetTransform().Position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  // The box lies (0, 0, 5) from the rig in world axes. Turned into the rig's axes, that offset
  // becomes (-5, 0, 0).
  Vec3 local = box->GetTransform().LocalPosition();
  EXPECT_NEAR(local.x, -5, 1e-4);  // +z of the world is -x of a rig turned 90 degrees clockwise
  EXPECT_NEAR(rig->GetTransform().Forward().x, 1, 1e-5);
}

TEST_F(WorldTest, WorldStampChangesWithEveryMoveOnTheChainAndEveryReparenting) {
  GameObject* a = world.CreateObject("a");
  GameObject* b = world.CreateObject("b");
  GameObject* item = world.CreateObject("item", a);
  b->GetTransform().SetLocalPosition({1, 0, 0});  // b's chain now holds the higher number
  uint64_t underA = item->GetTransform().WorldStamp();
  // Moves only the parent; the item's stamp must still change, since its world placement did.
  a->GetTransform().SetLocalPosition({0, 0, 1});
  EXPECT_NE(item->GetTransform().WorldStamp(), underA);
  uint64_t before = item->GetTransform().WorldStamp();
  // Nothing on either chain moves here except the link itself. The stamps are compared for
  // inequality only, so no test relies on which is larger.
  item->SetParent(b, false);
  EXPECT_NE(item->GetTransform().WorldStamp(), before);
}

TEST_F(WorldTest, InstancesCopyTheTemplatesCurrentValuesAndRemapInternalReferences) {
  GameObject* tmpl = world.CreateTemplate("house");
  GameObject* roof = world.CreateObject("roof", tmpl);
  Probe* body = tmpl->AddComponent<Probe>();
  Probe* roofProbe = roof->AddComponent<Probe>();
  GameObject* outside = world.CreateObject("outside");
  // Two references point inside the template and one, on the roof, points out of it. Copying has
  // to treat the two kinds differently.
  body->target = roof;
  body->partner = roofProbe;
  roofProbe->target = outside;
  EXPECT_TRUE(journal.empty()) << "templates never wake";

  body->counter = 5;  // research raises a template's value: later instances inherit it
  GameObject* copy = world.Instantiate(*tmpl, {3, 0, 4}, Quat::Identity());
  Probe* copyBody = copy->GetComponent<Probe>();
  GameObject* copyRoof = copy->FindChild("roof");
  ASSERT_NE(copyRoof, nullptr);
  EXPECT_EQ(copyBody->counter, 5);
  // Inside references lead to the copy's own roof and probe. Had they kept the template's,
  // instances would act on the template.
  EXPECT_EQ(copyBody->target.Get(), copyRoof);
  EXPECT_EQ(copyBody->partner.Get(), copyRoof->GetComponent<Probe>());
  // The outside object was not copied, so this reference stays as it was.
  EXPECT_EQ(copyRoof->GetComponent<Probe>()->target.Get(), outside);
  EXPECT_EQ(copy->GetTransform().Position(), (Vec3{3, 0, 4}));
  // The template mark must be cleared on the whole copied tree, not just its root, or the children
  // would never wake.
  EXPECT_FALSE(copy->IsTemplate());
  EXPECT_FALSE(copyRoof->IsTemplate());
  // Template and copy share their names, so a count of 2 would mean that the template woke too.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "awake house"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "awake roof"), 1);
}

TEST_F(WorldTest, UnloadingALevelKeepsObjectsMarkedToSurvive) {
  Probe* keeper = AddProbe(world, "keeper");
  AddProbe(world, "level");
  world.KeepAcrossLevels(&keeper->GetGameObject());
  world.UnloadLevel();
  // Checked without a Step, as unloading does not wait for the end of a frame. It is an ASSERT
  // because Root(0) below needs a root.
  ASSERT_EQ(world.RootCount(), 1u);
  EXPECT_EQ(world.Root(0)->Name(), "keeper");
}

// --- Routines ---------------------------------------------------------------------------------------------

class Blinker : public Component {
  HEX_COMPONENT(Blinker);

 public:
  std::vector<double> ticks;
  // The body uses this component after each wait, so it must not be resumed once the component is
  // destroyed.
  Routine Blink(float wait, int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitForSeconds{wait};
      ticks.push_back(GetWorld().GetTime().time);
    }
  }
};

TEST_F(WorldTest, RoutinesResumeAfterTheirWaitsOnFrameTime) {
  Blinker* b = world.CreateObject("b")->AddComponent<Blinker>();
  b->StartCoroutine(b->Blink(0.5f, 3));
  // Twenty frames make 2.0 s, which leaves time for a fourth tick; exactly three show that the
  // loop ended.
  for (int i = 0; i < 20; ++i) world.Step(0.1f);
  ASSERT_EQ(b->ticks.size(), 3u);
  EXPECT_NEAR(b->ticks[0], 0.5, 1e-5);
  EXPECT_NEAR(b->ticks[1], 1.0, 1e-5);
  EXPECT_NEAR(b->ticks[2], 1.5, 1e-5);
}

TEST_F(WorldTest, RoutinesAndDelayedCallsStopWhenTheirComponentIsDestroyed) {
  Blinker* b = world.CreateObject("b")->AddComponent<Blinker>();
  int calls = 0;
  b->StartCoroutine(b->Blink(0.5f, 3));
  // Due at 0.7 s, so it is still pending after the 0.6 s frame in which the first tick falls.
  b->Invoke([&] { ++calls; }, 0.7f);
  world.Step(0.6f);
  ASSERT_EQ(b->ticks.size(), 1u);
  world.Destroy(&b->GetGameObject());
  world.Step(0.6f);  // destroyed at the end of this frame; the routine and the call run no more after it
  // Five more seconds, well past the remaining waits. b dangles by now and is not touched.
  for (int i = 0; i < 10; ++i) world.Step(0.5f);
  // In the frame that ends with the destruction the call is already due, so both 0 and 1 are
  // accepted.
  EXPECT_LE(calls, 1);
  SUCCEED();  // and no use-after-free under the sanitizers
}

class SelfStopper : public Component {
  HEX_COMPONENT(SelfStopper);

 public:
  int steps = 0;
  Routine StopAfterFirstWait(bool byHiding) {
    co_await WaitForSeconds{0.1f};
    ++steps;
    // Either way of stopping happens while this routine is running. The body carries on to its
    // next co_await, is suspended there and never gets to the second increment.
    if (byHiding)
      GetGameObject().SetActive(false);
    else
      StopAllCoroutines();
    co_await WaitForSeconds{0.1f};
    ++steps;
  }
};

TEST_F(WorldTest, RoutineThatStopsItselfEndsAtItsNextWait) {
  for (bool byHiding : {false, true}) {
    SelfStopper* s = world.CreateObject("stopper")->AddComponent<SelfStopper>();
    s->StartCoroutine(s->StopAfterFirstWait(byHiding));
    // One second covers both 0.1 s waits many times over, so a count of 1 means stopped and not
    // merely still waiting.
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_EQ(s->steps, 1) << (byHiding ? "hidden" : "stopped");
  }
}

TEST_F(WorldTest, StoppedRoutineDoesNotResume) {
  Blinker* b = world.CreateObject("b")->AddComponent<Blinker>();
  b->StartCoroutine(b->Blink(0.5f, 3));
  world.Step(0.6f);
  b->StopAllCoroutines();
  // Reaches 1.6 s, past the time of the second tick, so a routine that was still alive would have
  // added to the list.
  world.Step(1.0f);
  EXPECT_EQ(b->ticks.size(), 1u);
}

}  // namespace
}  // namespace hex
