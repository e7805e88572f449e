// Finding components by class: the class itself, a base class, an interface held beside the
// component base, and references that keep their class after the slot is reused.
#include <gtest/gtest.h>

#include "platform/runtime/world.h"

namespace sk::test {
namespace {

struct Shape : Component {
  float area = 0.0f;
};
struct Square : Shape {
  static constexpr const char* kTypeName = "Square";
};
struct Circle : Shape {
  static constexpr const char* kTypeName = "Circle";
};
/// Not a component: a second base, so it sits at an offset inside the components that have it.
struct Payer {
  virtual ~Payer() = default;
  int paid = 0;
};
struct Customer : Component, Payer {
  static constexpr const char* kTypeName = "Customer";
};
struct Clerk : Component {
  static constexpr const char* kTypeName = "Clerk";
};

class ComponentLookup : public ::testing::Test {
 protected:
  World world;
};

TEST_F(ComponentLookup, FindsTheFirstComponentOfAClassOrOfAClassDerivedFromIt) {
  GameObject& o = world.create_object("A");
  auto& clerk = o.add_component<Clerk>();
  auto& circle = o.add_component<Circle>();
  auto& square = o.add_component<Square>();
  EXPECT_EQ(o.get_component<Clerk>(), &clerk);
  EXPECT_EQ(o.get_component<Square>(), &square);
  EXPECT_EQ(o.get_component<Circle>(), &circle);
  // The first one that is a Shape, asked again so the second answer comes from what was learnt.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(o.get_component<Shape>(), &circle);
  EXPECT_EQ(o.get_component<Customer>(), nullptr);
}

TEST_F(ComponentLookup, AnInterfaceBesideTheComponentBaseIsFoundAtItsOwnAddress) {
  GameObject& a = world.create_object("A");
  a.add_component<Clerk>();
  auto& first = a.add_component<Customer>();
  GameObject& b = world.create_object("B");
  auto& second = b.add_component<Customer>();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(a.get_component<Payer>(), static_cast<Payer*>(&first));
    EXPECT_EQ(b.get_component<Payer>(), static_cast<Payer*>(&second));
  }
  a.get_component<Payer>()->paid = 5;
  EXPECT_EQ(first.paid, 5);
  EXPECT_EQ(b.get_component<Payer>()->paid, 0);
}

TEST_F(ComponentLookup, AReferenceResolvesOnlyToItsOwnClass) {
  GameObject& o = world.create_object("A");
  const Ref<Shape> shape(&o.add_component<Square>());
  const Ref<Circle> as_circle(shape.id());
  EXPECT_NE(shape.get(), nullptr);
  EXPECT_EQ(as_circle.get(), nullptr);
  EXPECT_EQ(Ref<Payer>(shape.id()).get(), nullptr);
}

TEST_F(ComponentLookup, AReferenceToADestroyedComponentStaysEmptyWhenItsSlotIsReused) {
  GameObject& o = world.create_object("A");
  auto& square = o.add_component<Square>();
  const Ref<Square> old(&square);
  world.destroy(square);
  world.tick(0.1);
  auto& circle = o.add_component<Circle>();
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_EQ(circle.id().index, old.id().index) << "the slot was not reused; the check proves less";
  EXPECT_EQ(o.get_component<Shape>(), &circle);
}

}  // namespace
}  // namespace sk::test
