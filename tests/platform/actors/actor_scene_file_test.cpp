/*
 * Loads scenes from JSON text into a test world and checks that the actor components come out as
 * written. The first test compares the loaded fields with the text: numbers, flags, lists and
 * references to other objects by name or path. The second lets the world run, to show that an
 * event bound in the text really calls its method. Both go through the world's own scene loader
 * and then fetch components by object path.
 */
#include <gtest/gtest.h>

#include "actor_world.h"
#include "platform/actors/animation.h"
#include "platform/actors/animator.h"
#include "platform/actors/first_person_controller.h"
#include "platform/actors/nav_mesh_agent.h"
#include "platform/actors/outline.h"
#include "platform/actors/spline_follower.h"
#include "platform/actors/vehicle_controller.h"

namespace sk::test {
namespace {

class ActorScene : public ActorWorld {
 protected:
  // Finds the object at a path and returns its component of type T. Both must exist: the
  // expectations record a failure but do not stop the function, and the reference is taken
  // regardless. The fatal assertions cannot be used here, because they need a function that
  // returns nothing.
  template <class T>
  T& on(std::string_view path) {
    ObjectRef o = world.find(path);
    EXPECT_TRUE(o) << path;
    T* c = o->get_component<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
};

TEST_F(ActorScene, SceneFilesSetEveryActorByItsNames) {
  // Some references point ahead in the text. The follower's event names an Animator listed after
  // it, and the controller's head names a child that comes after the components. The loader can
  // therefore settle them only once the objects they name exist.
  constexpr const char* kScene = R"({"objects": [
    {"name": "wp0", "position": [0, 0, 0]},
    {"name": "wp1", "position": [4, 0, 0]},
    {"name": "customer", "components": [
      {"type": "SplineFollower", "fields": {"waypoints": ["wp0", "wp1"], "speed": 2,
        "start_waypoint": 1, "loop": true, "closed": true,
        "on_waypoint": [{"target": "customer", "component": "Animator", "method": "Play",
                        "argument": "Walk"}]}},
      {"type": "Animator", "fields": {"states": ["Idle", "Walk"]}},
      {"type": "Outline", "fields": {"outline_width": 4}},
      {"type": "NavMeshAgent", "fields": {"speed": 2, "acceleration": 5,
        "stopping_distance": 0.5, "radius": 0.3}}]},
    {"name": "okBtn", "components": [
      {"type": "Animation", "enabled": false, "fields": {"clips": ["pulse"], "length": 0.5,
        "play_automatically": false}}]},
    {"name": "fpsplayer", "components": [
      {"type": "FirstPersonController", "fields": {"move_speed": 3, "look_sensitivity": 1,
        "head": "fpsplayer/camera", "min_pitch": -60, "max_pitch": 70}}],
     "children": [{"name": "camera"}]},
    {"name": "Carplayer", "components": [
      {"type": "VehicleController", "fields": {"car": "wp1", "max_speed": 20,
        "max_reverse_speed": 5, "acceleration": 4, "braking": 9, "drag": 1,
        "steer_speed": 45}}]}]})";
  auto loaded =
      world.scenes().loader().load_scene_text(kScene, "actors.json", world.active_scene());
  // Stops the test with the loader's own message, since the lookups below need the objects.
  ASSERT_TRUE(loaded) << loaded.error();

  auto& follower = on<SplineFollower>("customer");
  // Two names in the text must become two entries in the list.
  EXPECT_EQ(follower.waypoints.size(), 2u);
  EXPECT_FLOAT_EQ(follower.speed, 2.0f);
  EXPECT_EQ(follower.start_waypoint, 1);
  EXPECT_TRUE(follower.loop);
  EXPECT_TRUE(follower.closed);
  ASSERT_EQ(follower.on_waypoint.size(), 1u);
  // Checks the binding as data only; the test below makes it fire.
  EXPECT_EQ(follower.on_waypoint[0].method, "Play");
  EXPECT_EQ(on<Animator>("customer").states, (std::vector<std::string>{"Idle", "Walk"}));
  // The text calls this field outline_width, while the code reads it back through width().
  EXPECT_FLOAT_EQ(on<Outline>("customer").width(), 4.0f);
  auto& agent = on<NavMeshAgent>("customer");
  EXPECT_FLOAT_EQ(agent.speed, 2.0f);
  EXPECT_FLOAT_EQ(agent.acceleration, 5.0f);
  EXPECT_FLOAT_EQ(agent.stopping_distance, 0.5f);
  EXPECT_FLOAT_EQ(agent.radius, 0.3f);
  auto& clip = on<Animation>("okBtn");
  // In the text, enabled stands beside the type and not among the fields: it belongs to the
  // component in general, not to Animation.
  EXPECT_FALSE(clip.enabled());
  EXPECT_EQ(clip.clips, std::vector<std::string>{"pulse"});
  EXPECT_FLOAT_EQ(clip.length, 0.5f);
  EXPECT_FALSE(clip.play_automatically);
  auto& fps = on<FirstPersonController>("fpsplayer");
  // The path must resolve to the very child object that a search of the world finds.
  EXPECT_EQ(fps.head, world.find("fpsplayer/camera"));
  EXPECT_FLOAT_EQ(fps.move_speed, 3.0f);
  EXPECT_FLOAT_EQ(fps.look_sensitivity, 1.0f);
  EXPECT_FLOAT_EQ(fps.min_pitch, -60.0f);
  EXPECT_FLOAT_EQ(fps.max_pitch, 70.0f);
  auto& car = on<VehicleController>("Carplayer");
  // The car is a separate object from the one holding the controller, so it too is a reference by
  // name.
  EXPECT_EQ(car.car, world.find("wp1"));
  EXPECT_FLOAT_EQ(car.max_speed, 20.0f);
  EXPECT_FLOAT_EQ(car.max_reverse_speed, 5.0f);
  EXPECT_FLOAT_EQ(car.acceleration, 4.0f);
  EXPECT_FLOAT_EQ(car.braking, 9.0f);
  EXPECT_FLOAT_EQ(car.drag, 1.0f);
  EXPECT_FLOAT_EQ(car.steer_speed, 45.0f);
}

// Nothing in the test calls Play. The follower reaches a waypoint, its event looks up the Animator
// on the customer and passes Walk as the argument.
TEST_F(ActorScene, AWaypointEventBoundInTheSceneReachesItsMethod) {
  constexpr const char* kScene = R"({"objects": [
    {"name": "wp0", "position": [0, 0, 0]},
    {"name": "wp1", "position": [1, 0, 0]},
    {"name": "customer", "components": [
      {"type": "Animator", "fields": {"states": ["Idle", "Walk"]}},
      {"type": "SplineFollower", "fields": {"waypoints": ["wp0", "wp1"],
        "on_waypoint": [{"target": "customer", "component": "Animator", "method": "Play",
                        "argument": "Walk"}]}}]}]})";
  auto loaded = world.scenes().loader().load_scene_text(kScene, "bound.json", world.active_scene());
  ASSERT_TRUE(loaded) << loaded.error();
  auto& animator = on<Animator>("customer");
  // Checked before time runs: the animator starts in the first state listed, so Walk can only come
  // from the event.
  EXPECT_EQ(animator.current_state(), "Idle");
  // The waypoints are 1 unit apart and the text sets no speed, so the follower's default must
  // bring it to a waypoint within 1.5 seconds.
  run(1.5);
  EXPECT_EQ(animator.current_state(), "Walk");
}

}  // namespace
}  // namespace sk::test
