/*
 * Drives a World frame by frame and checks which component callbacks run, in which order and in
 * which frame. Most checks compare the shared journal, which Recorder components append to, with a
 * full list of expected lines, so a missing, extra or misplaced callback fails alike. Tests that
 * care only about later events clear the journal once the setup has run. Small helper components
 * cause changes from inside callbacks: copying an object, switching objects on or off, leaving and
 * rejoining the update pass. The last part checks frame hooks by run counts instead.
 */
#include <gtest/gtest.h>

#include "common/content_dir.h"
#include "platform/runtime/world.h"
#include "recorder.h"

namespace sk::test {
namespace {

using Lines = std::vector<std::string>;

/// Copies its original on its first frame.
struct Spawner : Component {
  static constexpr const char* kTypeName = "Spawner";
  ObjectRef original;
  bool done = false;
  void update() override {
    if (done) return;
    // Set before the copy is made, so later frames return early and the journal gets a single
    // "spawned".
    done = true;
    world().instantiate(original, {1, 2, 3}, {1, 0, 0, 0});
    journal().push_back("spawned");
  }
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is one static list for the whole process; lines left by an earlier test would
    // come first in this one's.
    journal().clear();
    // Scene text names its components by type, so Recorder has to be registered before such a text
    // is loaded.
    world.registry().add<Recorder>();
  }
  World world;
};

TEST_F(Lifecycle, ObjectMadeInCodeAwakesAndEnablesAtOnceAndStartsBeforeItsFirstFrame) {
  GameObject& o = world.create_object("A");
  auto& r = o.add_component<Recorder>();
  // Off by default, which is why other tests can tick without update lines in their journals.
  r.log_updates = true;
  EXPECT_EQ(journal(), (Lines{"A:awake", "A:enable"}));
  world.tick(0.1);
  world.tick(0.1);
  EXPECT_EQ(journal(), (Lines{"A:awake", "A:enable", "A:start", "A:update", "A:update"}));
}

TEST_F(Lifecycle, LoadedSceneRunsEveryAwakeAndEnableBeforeAnyStart) {
  auto loaded = world.scenes().loader().load_scene_text(R"({"objects": [
      {"name": "A", "components": [{"type": "Recorder"}]},
      {"name": "B", "components": [{"type": "Recorder"}],
       "children": [{"name": "C", "components": [{"type": "Recorder"}]}]}]})",
                                                        "test", world.active_scene());
  ASSERT_TRUE(loaded) << loaded.error();
  world.tick(0.1);
  // The order is depth first in the order of the text: B comes before its child C. All six awake
  // and enable lines come before the first start.
  EXPECT_EQ(journal(), (Lines{"A:awake", "A:enable", "B:awake", "B:enable", "C:awake", "C:enable",
                              "A:start", "B:start", "C:start"}));
}

TEST_F(Lifecycle, InactiveObjectWaitsForItsFirstActivationToAwake) {
  GameObject& o = world.create_object("A");
  o.set_active(false);
  // Added while the object is already off, so even the awake that normally runs inside
  // add_component is held back.
  o.add_component<Recorder>();
  world.tick(0.1);
  EXPECT_TRUE(journal().empty());
  o.set_active(true);
  world.tick(0.1);
  EXPECT_EQ(journal(), (Lines{"A:awake", "A:enable", "A:start"}));
}

/// Switches its own object off in its awake.
struct SwitchesItselfOff : Component {
  static constexpr const char* kTypeName = "SwitchesItselfOff";
  void awake() override { game_object().set_active(false); }
};

TEST_F(Lifecycle, APartOfALoadedTreeSwitchedOffByAnEarlierAwakeWaitsForItsActivation) {
  world.registry().add<SwitchesItselfOff>();
  auto loaded = world.scenes().loader().load_scene_text(R"({"objects": [
      {"name": "P", "components": [{"type": "SwitchesItselfOff"}, {"type": "Recorder"}],
       "children": [{"name": "C", "components": [{"type": "Recorder"}]}]},
      {"name": "Q", "components": [{"type": "Recorder"}]}]})",
                                                        "test", world.active_scene());
  ASSERT_TRUE(loaded) << loaded.error();
  world.tick(0.1);
  // P's first component switches P off in its awake, before the Recorder behind it and before the
  // child C are reached. Neither writes a line, while Q, a separate root, runs as usual.
  EXPECT_EQ(journal(), (Lines{"Q:awake", "Q:enable", "Q:start"}));

  journal().clear();
  world.find("Q")->set_active(false);
  // The first loaded root is P. The lines below also show that the awake which switched P off is
  // not run a second time, or P would have gone off again before its Recorder was enabled.
  loaded.value().front()->set_active(true);
  world.tick(0.1);
  EXPECT_EQ(journal(), (Lines{"Q:disable", "P:awake", "P:enable", "C:awake", "C:enable", "P:start",
                              "C:start"}));
}

TEST_F(Lifecycle, DisabledComponentStartsOnlyOnceEnabled) {
  GameObject& o = world.create_object("A");
  auto& r = o.add_component<Recorder>();
  r.set_enabled(false);
  world.tick(0.1);
  // The component was enabled inside add_component, so switching it off adds a disable line, but
  // the start waited for a tick and is now withheld.
  EXPECT_EQ(journal(), (Lines{"A:awake", "A:enable", "A:disable"}));
  r.set_enabled(true);
  world.tick(0.1);
  EXPECT_EQ(journal(), (Lines{"A:awake", "A:enable", "A:disable", "A:enable", "A:start"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheWholeTreeAndReactivatingEnablesIt) {
  GameObject& parent = world.create_object("P");
  GameObject& child = world.create_object("C");
  child.set_parent(parent.ref());
  parent.add_component<Recorder>();
  child.add_component<Recorder>();
  world.tick(0.1);
  journal().clear();
  parent.set_active(false);
  EXPECT_FALSE(child.active_in_hierarchy());
  // The child's own switch is untouched by its parent's; only the combined state changes. That is
  // how reactivating the parent can bring the child back.
  EXPECT_TRUE(child.active_self());
  parent.set_active(true);
  // There is no tick since the clear, so these lines were written inside the set_active calls
  // themselves.
  EXPECT_EQ(journal(), (Lines{"P:disable", "C:disable", "P:enable", "C:enable"}));
}

/// Shows `other` when enabled and hides it when disabled, as a panel with its buttons does.
struct ShowsAnother : Component {
  static constexpr const char* kTypeName = "ShowsAnother";
  ObjectRef other;
  void on_enable() override { show(true); }
  void on_disable() override { show(false); }
  void show(bool shown) {
    // An unset reference, or one whose object is gone, gives null and nothing is switched.
    if (GameObject* o = other.get()) o->set_active(shown);
  }
};

TEST_F(Lifecycle, ActivationChangesMadeFromActivationCallbacksRunInFullWhereTheyAreMade) {
  // P (with C under it) shows Q, whose own tree R shows S: three levels of changes at once.
  GameObject& p = world.create_object("P");
  GameObject& c = world.create_object("C");
  c.set_parent(p.ref());
  GameObject& q = world.create_object("Q");
  GameObject& r = world.create_object("R");
  r.set_parent(q.ref());
  GameObject& s = world.create_object("S");
  for (GameObject* o : {&q, &s}) o->set_active(false);
  // The Recorder goes on before ShowsAnother, so each object writes its own line before those of
  // the object it switches.
  for (GameObject* o : {&p, &c, &q, &r, &s}) o->add_component<Recorder>();
  r.add_component<ShowsAnother>().other = s.ref();
  // P is active, so this component is enabled inside add_component, while `other` is still empty,
  // and shows nothing. Q therefore has to be switched on by hand below. On R, which is off under
  // Q, the enable comes later, when `other` is already set.
  p.add_component<ShowsAnother>().other = q.ref();
  // Shown once, so every object is awake before the rounds are recorded.
  q.set_active(true);
  world.tick(0.1);
  journal().clear();
  for (int round = 0; round < 2; ++round) {
    p.set_active(false);
    EXPECT_FALSE(q.active_self());
    EXPECT_FALSE(s.active_self());
    p.set_active(true);
  }
  EXPECT_TRUE(s.active_in_hierarchy());
  // P's callback switches Q off in the middle of P's own change. Q, R and S all finish before the
  // walk returns to P's child C; a queued change would put C ahead of Q.
  const Lines once{"P:disable", "Q:disable", "R:disable", "S:disable", "C:disable",
                   "P:enable",  "Q:enable",  "R:enable",  "S:enable",  "C:enable"};
  Lines twice = once;
  // The second round must repeat the first exactly, so that no state left over from nested changes
  // adds or drops a callback.
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(journal(), twice);
}

/// Counts its frames; leaves the update pass after `leave_after` of them.
struct Ticker : Component {
  static constexpr const char* kTypeName = "Ticker";
  int frames = 0;
  // The count is at least 1 when compared, so -1 means the component never leaves.
  int leave_after = -1;
  Ref<Ticker> wakes;  // brought back into the update pass at each of its frames
  void update() override {
    ++frames;
    // Compared after the increment, so a value of 2 allows exactly two updates.
    if (frames == leave_after) set_updates_each_frame(false);
    if (Ticker* other = wakes.get()) other->set_updates_each_frame(true);
  }
};

TEST_F(Lifecycle, AComponentThatStartsLateUpdatesInTheOrderItWasMadeIn) {
  // A on an object switched off until later, B and C made after it and running at once.
  GameObject& a = world.create_object("A");
  a.set_active(false);
  a.add_component<Recorder>().log_updates = true;
  world.create_object("B").add_component<Recorder>().log_updates = true;
  world.tick(0.1);
  world.create_object("C").add_component<Recorder>().log_updates = true;
  world.tick(0.1);
  a.set_active(true);
  // Activation has already written A's awake and enable lines; clearing here leaves the start and
  // the updates.
  journal().clear();
  world.tick(0.1);
  world.tick(0.1);
  // A starts two frames after B, yet updates ahead of it, because the place in the pass follows
  // creation and not the start.
  EXPECT_EQ(journal(), (Lines{"A:start", "A:update", "B:update", "C:update", "A:update", "B:update",
                              "C:update"}));
}

TEST_F(Lifecycle, AComponentOutOfTheUpdatePassIsCalledAgainOnlyOnceItComesBack) {
  auto& resting = world.create_object("Resting").add_component<Ticker>();
  auto& busy = world.create_object("Busy").add_component<Ticker>();
  resting.leave_after = 2;
  for (int i = 0; i < 5; ++i) world.tick(0.1);
  EXPECT_EQ(resting.frames, 2);
  EXPECT_EQ(busy.frames, 5);
  EXPECT_FALSE(resting.updates_each_frame());

  // Back before a frame's update pass: called in that frame, and once a frame, however often
  // it was asked back or sent away and back.
  resting.set_updates_each_frame(true);
  resting.set_updates_each_frame(true);
  // Two requests before this tick still add only one call: 2 + 1 = 3.
  world.tick(0.1);
  EXPECT_EQ(resting.frames, 3);
  resting.set_updates_each_frame(false);
  resting.set_updates_each_frame(true);
  world.tick(0.1);
  EXPECT_EQ(resting.frames, 4);
}

TEST_F(Lifecycle, AComponentSentAwayAndBroughtBackInOnePassIsCalledOnceAFrameFromTheNext) {
  auto& item = world.create_object("Item").add_component<Ticker>();
  auto& shelf = world.create_object("Shelf").add_component<Ticker>();
  world.tick(0.1);
  // Out as the pass reaches it, back later in the same pass from the shelf's update.
  item.set_updates_each_frame(false);
  shelf.wakes = Ref<Ticker>(&item);
  world.tick(0.1);
  // The item was made first, so the pass is beyond its place when the shelf brings it back. It
  // misses this frame and stays at 1.
  EXPECT_EQ(item.frames, 1);
  for (int i = 0; i < 3; ++i) world.tick(0.1);
  // Three more frames give 1 + 3 = 4. The shelf repeats its request in each of them, and that must
  // not add a second call.
  EXPECT_EQ(item.frames, 4);
  EXPECT_EQ(shelf.frames, 5);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameThenHandlesTestFalse) {
  GameObject& parent = world.create_object("P");
  GameObject& child = world.create_object("C");
  child.set_parent(parent.ref());
  parent.add_component<Recorder>();
  Ref<Recorder> child_recorder(&child.add_component<Recorder>());
  const ObjectRef parent_ref = parent.ref();
  const ObjectRef child_ref = child.ref();
  world.tick(0.1);
  journal().clear();

  // Only the parent is named; the child and the component on it must go with it.
  world.destroy(parent_ref);
  EXPECT_TRUE(parent_ref) << "still there until the frame ends";
  world.tick(0.1);
  EXPECT_FALSE(parent_ref);
  EXPECT_FALSE(child_ref);
  EXPECT_FALSE(child_recorder);
  // Each object is disabled and then destroyed before the next one is touched, parent first.
  EXPECT_EQ(journal(), (Lines{"P:disable", "P:destroy", "C:disable", "C:destroy"}));
}

TEST_F(Lifecycle, AHandleToAReusedSlotDoesNotResolveToTheNewObject) {
  const ObjectRef old = world.create_object("old").ref();
  world.destroy(old);
  world.tick(0.1);
  const ObjectRef fresh = world.create_object("fresh").ref();
  // Shows that the slot really was reused; otherwise the old handle would be empty simply because
  // nothing sits there.
  EXPECT_EQ(old.id().index, fresh.id().index);
  EXPECT_FALSE(old);
  EXPECT_TRUE(fresh);
}

TEST_F(Lifecycle, AHandleFromAnEarlierWorldDoesNotResolveInALaterOne) {
  ObjectRef stale;
  {
    World first;
    stale = first.create_object("gone").ref();
  }
  World second;
  // Gives the second world an object that a stale handle could wrongly resolve to.
  second.create_object("new");
  EXPECT_FALSE(stale);
}

TEST_F(Lifecycle, ObjectCopiedMidFrameAwakesAtOnceAndStartsBeforeItsFirstFrame) {
  GameObject& original = world.create_object("T");
  // The label is one of the visited fields and must be in place before the copy's awake, which is
  // why the journal reads "copy:awake" and not the object's name.
  original.add_component<Recorder>().label = "copy";
  world.tick(0.1);
  journal().clear();
  auto& spawner = world.create_object("S").add_component<Spawner>();
  spawner.original = original.ref();
  world.tick(0.1);  // the spawner starts and copies in its first frame
  // The copy is made during the update pass, so its start is not in this frame but in the next.
  EXPECT_EQ(journal(), (Lines{"copy:awake", "copy:enable", "spawned"}));
  world.tick(0.1);
  EXPECT_EQ(journal().back(), "copy:start");
}

TEST_F(Lifecycle, DestroyingAComponentAloneLeavesItsObject) {
  GameObject& o = world.create_object("A");
  auto& r = o.add_component<Recorder>();
  const Ref<Recorder> ref(&r);
  world.tick(0.1);
  journal().clear();
  world.destroy(r);
  world.tick(0.1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(o.ref());
  EXPECT_EQ(journal(), (Lines{"A:disable", "A:destroy"}));
}

TEST_F(Lifecycle, KeptObjectsSurviveASceneLoadAndTheRestAreDestroyed) {
  test::TempDirContent content{{"scenes/Next.json", R"({"objects": [{"name": "N"}]})"}};
  world.scenes().set_content_root(content.root());
  const ObjectRef kept = world.create_object("Kept").ref();
  const ObjectRef dropped = world.create_object("Dropped").ref();
  world.dont_destroy_on_load(kept);
  ASSERT_TRUE(world.scenes().load("Next"));
  // Checked without a tick: a scene load destroys the objects that are not kept before it returns,
  // unlike destroy, which waits for the frame's end.
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
  EXPECT_TRUE(world.find("N"));
  EXPECT_EQ(world.scenes().scene_at(0).name, "Next");
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

/// A hook that adds another hook, and removes a third, while the hooks run.
struct ChainHook : FrameHook {
  World* world = nullptr;
  FrameHook* add = nullptr;
  FrameHook* drop = nullptr;
  int runs = 0;
  void before_update(World&, double) override {
    ++runs;
    // The exchange clears the pointer as it is used, so the second frame neither adds nor removes
    // anything again.
    if (add != nullptr) world->add_hook(std::exchange(add, nullptr));
    if (drop != nullptr) world->remove_hook(std::exchange(drop, nullptr));
  }
};

TEST(FrameHooks, HooksAddedOrRemovedDuringAPassTakeEffectFromTheNextFrame) {
  World world;
  ChainHook later, dropped, first;
  first.world = &world;
  first.add = &later;
  first.drop = &dropped;
  world.add_hook(&first);
  // Registered behind `first`, so it is still waiting its turn when `first` removes it.
  world.add_hook(&dropped);
  world.tick(0.1);
  EXPECT_EQ(first.runs, 1);
  EXPECT_EQ(later.runs, 0) << "a hook added during the pass waits for the next frame";
  EXPECT_EQ(dropped.runs, 0) << "a hook removed during the pass does not run";
  world.tick(0.1);
  EXPECT_EQ(later.runs, 1);
  // The hooks are declared after the world and so die before it; this leaves it no pointer to
  // them. `dropped` is already out.
  world.remove_hook(&first);
  world.remove_hook(&later);
}

}  // namespace
}  // namespace sk::test
