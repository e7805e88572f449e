/*
 * Drives the save game from end to end: a test opens the shop, changes its objects, saves, throws
 * the world away with new_run() and opens the shop again to look at what came back. The save
 * folder carries the state from one run to the next, so pointers and references taken before
 * new_run() must not be used after it. Restoring happens in the tick inside open(), which is why
 * the checks can follow it directly. Probe fields that the components fill in along the way show
 * when the saved values arrived.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/savegame/saveable_object.h"
#include "platform/services/log.h"
#include "shop_fixture.h"

namespace sk::test {
namespace {

float distance(glm::vec3 a, glm::vec3 b) {
  return glm::distance(a, b);
}

// The first crate holding this product, or null; the tests deliver different products so that
// crates can be told apart after a restore. Entries must have a Crate component, as those from
// crates() do.
GameObject* crate_of(const std::vector<GameObject*>& crates, const std::string& product) {
  for (GameObject* c : crates)
    if (c->get_component<Crate>()->product == product) return c;
  return nullptr;
}

// Counts by name because a crate also has its template child Slot0, which is not stock.
int items_inside(const GameObject& crate) {
  int n = 0;
  for (const ObjectRef& child : crate.children())
    if (child->name() == "Item") ++n;
  return n;
}

TEST_F(Shop, DeliveredCratesComeBackFromTheirTemplateWithContentsAndPlacement) {
  open();
  // No tick follows the deliveries, so neither crate has filled itself when it is saved, and the
  // items counted later come from the second run.
  GameObject& apples = deliver({2, 0, 3}, "Apple", 11);
  apples.set_rotation(euler_degrees({0, 90, 0}));
  apples.set_local_scale({2, 2, 2});
  GameObject& pears = deliver({-1, 0, 0}, "Pear", 0);
  pears.get_component<Crate>()->open = true;
  pears.set_active(false);
  auto saved = save();
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(saved.value().objects, 5) << "two crates and the three saved scene objects";

  new_run();
  open();
  const auto found = crates();
  ASSERT_EQ(found.size(), 2u);
  GameObject* a = crate_of(found, "Apple");
  GameObject* p = crate_of(found, "Pear");
  ASSERT_TRUE(a != nullptr && p != nullptr);

  EXPECT_LT(distance(a->position(), {2, 0, 3}), 1e-5f);
  EXPECT_LT(glm::angle(a->rotation() * glm::inverse(euler_degrees({0, 90, 0}))), 1e-3f);
  EXPECT_EQ(a->local_scale(), glm::vec3(2, 2, 2));
  EXPECT_TRUE(a->active_self());
  EXPECT_EQ(a->tag(), "canPickUp");
  const Crate& ac = *a->get_component<Crate>();
  // start() counts from 0 to left inclusive, so 11 gives 12 items; a crate filled twice would hold
  // more.
  EXPECT_EQ(ac.left, 11);
  EXPECT_EQ(items_inside(*a), 12) << "filled once, from the saved contents";
  EXPECT_EQ(ac.slot, a->find_child("Slot0")) << "an unsaved reference keeps the template's own";

  EXPECT_FALSE(p->active_self());
  const Crate& pc = *p->get_component<Crate>();
  EXPECT_TRUE(pc.open);
  EXPECT_EQ(pc.left, 0);
  EXPECT_FALSE(pc.started) << "saved inactive, so it has not run";
}

TEST_F(Shop, SceneObjectsAreFoundByIdAndUpdatedAfterAwakeButBeforeStart) {
  open();
  find("Counter").get_component<Till>()->cash = 42.5f;
  find("Counter").get_component<Till>()->served = 7;
  find("Counter").set_position({1, 2, 3});
  find("Sign").set_active(false);
  find("Backroom").set_active(true);
  // The Backroom till has no cash in the scene file and would wake with the default 0, so a 3 at
  // awake must come from the snapshot.
  find("Backroom").get_component<Till>()->cash = 3.0f;
  ASSERT_TRUE(save());

  new_run();
  open();
  const Till& till = *find("Counter").get_component<Till>();
  EXPECT_FLOAT_EQ(till.cash, 42.5f);
  EXPECT_EQ(till.served, 7);
  EXPECT_FLOAT_EQ(till.cash_at_awake, 10.0f) << "awake sees the scene file";
  EXPECT_FLOAT_EQ(till.cash_at_start, 42.5f) << "start sees the snapshot";
  EXPECT_LT(distance(find("Counter").position(), {1, 2, 3}), 1e-5f);
  EXPECT_EQ(till.shelf, find("Shelf").ref()) << "an unsaved reference keeps the scene's own";
  EXPECT_FALSE(find("Sign").active_self());
  ASSERT_TRUE(find("Backroom").active_self());
  EXPECT_FLOAT_EQ(find("Backroom").get_component<Till>()->cash_at_awake, 3.0f)
      << "an object inactive in the scene file is restored before its first awake";
}

TEST_F(Shop, ReferencesBetweenSavedObjectsPointAtTheirRestoredSelves) {
  open();
  GameObject& a = deliver({1, 0, 0}, "Apple", 2);
  GameObject& b = deliver({2, 0, 0}, "Orange", 3);
  a.get_component<Crate>()->partner = b.ref();
  b.get_component<Crate>()->stacked_on = Ref<Crate>(a.get_component<Crate>());
  Till& till = *find("Counter").get_component<Till>();
  till.last_crate = b.ref();
  // The third entry is an empty reference and has to keep its place, so the restored queue is
  // still three long.
  till.queue = {Ref<Crate>(a.get_component<Crate>()), Ref<Crate>(b.get_component<Crate>()), {}};
  world().tick(1.0 / 60.0);  // the crates fill themselves with unsaved items
  {
    // Both crates hold items that have no SaveableObject, yet one warning covers them. The second
    // save runs in the same world and adds none.
    LogCapture log;
    ASSERT_TRUE(save());
    EXPECT_EQ(log.count("field 'items' is not saved"), 1) << "warned once for all crates";
    LogCapture again;
    ASSERT_TRUE(save());
    EXPECT_FALSE(again.contains("is not saved"));
  }

  new_run();
  open();
  const auto found = crates();
  GameObject* ra = crate_of(found, "Apple");
  GameObject* rb = crate_of(found, "Orange");
  ASSERT_TRUE(ra != nullptr && rb != nullptr);
  EXPECT_EQ(ra->get_component<Crate>()->partner, rb->ref());
  EXPECT_EQ(rb->get_component<Crate>()->stacked_on.get(), ra->get_component<Crate>());
  const Till& rt = *find("Counter").get_component<Till>();
  EXPECT_EQ(rt.last_crate, rb->ref());
  ASSERT_EQ(rt.queue.size(), 3u);
  EXPECT_EQ(rt.queue[0].get(), ra->get_component<Crate>());
  EXPECT_EQ(rt.queue[1].get(), rb->get_component<Crate>());
  EXPECT_FALSE(rt.queue[2]);
  EXPECT_EQ(items_inside(*ra), 3) << "the item list was left out, so the crate fills afresh";
}

TEST_F(Shop, RestoredObjectsKnowItBeforeTheyStartAndFreshOnesDoNot) {
  open();
  deliver({1, 0, 0}, "Apple", 4);
  ASSERT_TRUE(save());

  new_run();
  open();
  ASSERT_EQ(crates().size(), 1u);
  const Crate& restored = *crates()[0]->get_component<Crate>();
  // left_at_awake starts at -100 and this flag at false, so the expected values prove that awake
  // ran after the saved values were in place.
  EXPECT_TRUE(restored.restored_at_awake);
  EXPECT_EQ(restored.left_at_awake, 4) << "a copy is built with its saved values";
  EXPECT_EQ(restored.restored_calls, 1);
  // Means something only along with the count above, since the flag is also false when the call
  // never came.
  EXPECT_FALSE(restored.started_before_restored_call);
  EXPECT_TRUE(was_restored(find("Counter").ref()));
  EXPECT_FALSE(was_restored(find("Shelf").ref()));

  const Crate& fresh = *deliver({3, 0, 0}, "Pear", 1).get_component<Crate>();
  EXPECT_FALSE(fresh.restored_at_awake);
  EXPECT_EQ(fresh.restored_calls, 0);
}

TEST_F(Shop, EveryKindOfFieldSurvivesARun) {
  open();
  GameObject& crate = deliver({1, 0, 0}, "Apple", 2);
  Ledger& l = *find("Counter").get_component<Ledger>();
  l.flag = true;
  l.number = -123456;
  l.amount = 0.1f;
  // Plain JSON numbers cannot express infinity, which the curve below uses as well.
  l.limit = std::numeric_limits<float>::infinity();
  l.words = "Äpfel – 1 €";
  l.offset = {0.25f, -3};
  // Printed with six decimals, 1e-7 would become 0, so this spread of sizes catches such rounding.
  l.place = {1e-7f, 2, 3e6f};
  l.tint = {0.1f, 0.2f, 0.3f, 0.4f};
  l.target = crate.ref();
  l.till = Ref<Till>(find("Counter").get_component<Till>());
  l.sack = world().scenes().loader().load_template("Sack").value();
  l.calls = {{find("Counter").ref(), "Till", "Serve", 2},
             {crate.ref(), "Crate", "Open", 2.5f},
             {find("Counter").ref(), "Till", "Serve", std::string("two")}};
  l.curve = AnimationCurve({{0, 0, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}});
  l.counts = {3, 1, 4};
  // The empty inner list must stay between its neighbours; dropping it would leave two lists
  // instead of three.
  l.stacks = {{1}, {}, {2, 3}};
  l.names = {"a", ""};
  // Copied now because the ledger dies with its world in new_run().
  const std::vector<Keyframe> keys = l.curve.keys();
  ASSERT_TRUE(save());

  new_run();
  open();
  ASSERT_EQ(crates().size(), 1u);
  GameObject& rc = *crates()[0];
  const Ledger& r = *find("Counter").get_component<Ledger>();
  EXPECT_TRUE(r.flag);
  EXPECT_EQ(r.number, -123456);
  EXPECT_EQ(r.amount, 0.1f) << "floats come back bit for bit";
  EXPECT_TRUE(std::isinf(r.limit) && r.limit > 0);
  EXPECT_EQ(r.words, "Äpfel – 1 €");
  EXPECT_EQ(r.offset, glm::vec2(0.25f, -3));
  EXPECT_EQ(r.place, glm::vec3(1e-7f, 2, 3e6f));
  EXPECT_EQ(r.tint, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(r.target, rc.ref());
  EXPECT_EQ(r.till.get(), find("Counter").get_component<Till>());
  ASSERT_TRUE(r.sack);
  EXPECT_EQ(r.sack.name, "Sack");
  ASSERT_EQ(r.calls.size(), 3u);
  EXPECT_EQ(r.calls[0].target, find("Counter").ref());
  EXPECT_EQ(r.calls[0].method, "Serve");
  EXPECT_EQ(r.calls[0].argument, (MethodArg{2}));
  EXPECT_EQ(r.calls[1].target, rc.ref());
  EXPECT_EQ(r.calls[1].component, "Crate");
  EXPECT_EQ(r.calls[1].argument, (MethodArg{2.5f}));
  EXPECT_EQ(r.calls[2].argument, (MethodArg{std::string("two")}));
  EXPECT_EQ(r.curve.keys(), keys);
  EXPECT_EQ(r.counts, (std::vector<int>{3, 1, 4}));
  EXPECT_EQ(r.stacks, (std::vector<std::vector<int>>{{1}, {}, {2, 3}}));
  EXPECT_EQ(r.names, (std::vector<std::string>{"a", ""}));
}

TEST_F(Shop, CopiesOfCopiesGetIdsOfTheirOwnAndSceneObjectsWithoutOneAreLeftOut) {
  open();
  GameObject& first = deliver({1, 0, 0}, "Apple", 1);
  ASSERT_TRUE(save());
  // The template gives a prefab name but no id; saving numbers the copy.
  EXPECT_EQ(first.get_component<SaveableObject>()->id, "Crate#1");
  // A copy of a saved copy carries its original's id until it is saved.
  const ObjectRef second = world().instantiate(first.ref());
  // Made in play with neither an id nor a prefab name, so a later run could neither look it up nor
  // build it again.
  world().create_object("Stool").add_component<SaveableObject>();
  LogCapture log;
  ASSERT_TRUE(save());
  EXPECT_TRUE(log.contains("'Stool' has no save id")) << "a scene object cannot be found again";
  EXPECT_EQ(first.get_component<SaveableObject>()->id, "Crate#1");
  EXPECT_EQ(second->get_component<SaveableObject>()->id, "Crate#2");

  new_run();
  open();
  EXPECT_EQ(crates().size(), 2u);
}

TEST_F(Shop, ASecondRestoreMakesNoSecondCopies) {
  open();
  deliver({1, 0, 0}, "Apple", 1);
  ASSERT_TRUE(save());
  new_run();
  const SceneInfo scene = open();
  ASSERT_EQ(crates().size(), 1u);
  // open() has already restored the scene in its tick, so this call meets a crate that is there
  // and must not add another.
  auto again = manager().restore(scene);
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(crates().size(), 1u);
}

}  // namespace
}  // namespace sk::test
