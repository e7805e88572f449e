/*
 * Tests how scene and template JSON becomes objects in a world, and how bad JSON is refused as a
 * whole. The fixture clears the journal, registers the test components and points the world at a
 * temporary content folder. A test then goes one of two ways: load() hands text straight to the
 * loader, while calls on world.scenes() find files in that folder by name. Objects are looked up
 * again by path, and the journal tells whether any of them ran. Later tests cover buttons,
 * sliders, template overrides and the change from one scene to another.
 */
#include <gtest/gtest.h>

#include "common/case_names.h"
#include "common/content_dir.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/ui/image.h"
#include "platform/runtime/ui/slider.h"
#include "platform/runtime/ui/text.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "recorder.h"

namespace sk::test {
namespace {

/// Holds one field of each kind a scene can set.
class Holder : public Component {
 public:
  // Scene files ask for the component by this name in "type"; registering the class passes no
  // other name.
  static constexpr const char* kTypeName = "Holder";
  bool flag = false;
  int number = 0;
  float amount = 0;
  std::string words;
  glm::vec3 place{0};
  Color tint;
  ObjectRef target;
  // Given as an object path, just like target, but it resolves to the Text on that object, so a
  // file fails to load when the object has none.
  Ref<Text> label;
  // Given as a template name, not a path: "Box" stands for templates/Box.json.
  Prefab box;
  std::vector<std::string> names;
  std::vector<Ref<Recorder>> recorders;
  AnimationCurve curve;
  // The texts here are the keys a scene file uses under "fields". A key that is not visited is
  // refused as an unknown field, so a new member needs its line here before a file can set it.
  void visit(FieldVisitor& v) override {
    v("flag", flag);
    v("number", number);
    v("amount", amount);
    v("words", words);
    v("place", place);
    v("tint", tint);
    v("target", target);
    v("label", label);
    v("box", box);
    v("names", names);
    v("recorders", recorders);
    v("curve", curve);
  }
};

class SceneFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal outlives a single test, so entries left by an earlier one would fail the checks
    // that it is empty.
    journal().clear();
    // Both types must be registered before a file names them, or the load ends with "unknown
    // component". Text and Button are used below without a line here.
    world.registry().add<Recorder>();
    world.registry().add<Holder>();
    world.scenes().set_content_root(content.root());
  }
  // The name shop.json is only the label that error messages carry; the text comes from the
  // argument and no such file is written.
  Result<std::vector<ObjectRef>> load(const std::string& text) {
    return world.scenes().loader().load_scene_text(text, "shop.json", world.active_scene());
  }
  // Members are destroyed in reverse order, so the world goes before the folder it reads from. In
  // the template, other and peer hold the same path: one becomes a reference to the Lid object,
  // the other to the Recorder on it. The path starts at the template's own root.
  TempDirContent content{{"templates/Box.json",
                          R"({"objects": [{"name": "Box", "tag": "canPickUp", "position": [0, 1, 0],
            "components": [{"type": "Recorder", "fields": {"other": "Box/Lid", "peer": "Box/Lid"}}],
            "children": [{"name": "Lid", "components": [{"type": "Recorder"}]}]}]})"}};
  World world;
};

TEST_F(SceneFiles, EveryKindOfFieldIsSetFromTheFile) {
  auto loaded = load(R"({"objects": [
    {"name": "HUD", "layer": "UI", "children": [{"name": "Cash", "components": [{"type": "Text",
        "fields": {"text": "0.00"}}]}]},
    {"name": "R1", "components": [{"type": "Recorder"}]},
    {"name": "M", "tag": "Player", "position": [1, 2, 3], "components": [{"type": "Holder", "fields": {
      "flag": true, "number": -7, "amount": 2.5, "words": "Apple", "place": [1, 2, 3],
      "tint": [1, 0, 0], "target": "HUD/Cash", "label": "HUD/Cash", "box": "Box",
      "names": ["a", "b"], "recorders": ["R1", null],
      "curve": [[0, 0], [0.5, 1, 0, 0], [1, 0]]}}]}]})");
  ASSERT_TRUE(loaded) << loaded.error();
  ObjectRef m = world.find("M");
  ASSERT_TRUE(m);
  const Holder& h = *m->get_component<Holder>();
  EXPECT_TRUE(h.flag);
  EXPECT_EQ(h.number, -7);
  EXPECT_FLOAT_EQ(h.amount, 2.5f);
  EXPECT_EQ(h.words, "Apple");
  EXPECT_EQ(h.place, glm::vec3(1, 2, 3));
  // The file gives tint three numbers; the fourth component is filled in as 1.
  EXPECT_EQ(h.tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(h.target, world.find("HUD/Cash"));
  ASSERT_TRUE(h.label);
  EXPECT_EQ(h.label->text, "0.00");
  ASSERT_TRUE(h.box);
  EXPECT_EQ(h.box.root->tag(), "canPickUp");
  EXPECT_EQ(h.names, (std::vector<std::string>{"a", "b"}));
  // A null keeps its place in the list as an empty reference, so ["R1", null] gives two elements,
  // not one.
  ASSERT_EQ(h.recorders.size(), 2u);
  EXPECT_TRUE(h.recorders[0]);
  EXPECT_FALSE(h.recorders[1]);
  // Keys may have two numbers or four. The middle key, [0.5, 1, 0, 0], sets the value 1 at 0.5,
  // and the curve must pass through it.
  EXPECT_FLOAT_EQ(h.curve.evaluate(0.5f), 1.0f);
  EXPECT_EQ(m->tag(), "Player");
  EXPECT_EQ(world.find("HUD")->layer(), 5);
}

// One refused text: name becomes part of the test's name, and message need only occur somewhere in
// the error. The text ends at its first zero byte, because load() builds a string from the bare
// pointer.
struct BadFile {
  const char* name;
  const char* text;
  const char* message;
};

// Objects inside one another far deeper than any scene: 20,000 levels would overflow the stack
// of a loader that walked them.
const char* deeply_nested_scene() {
  // Static, because the case table keeps only a pointer to the characters and the tests run long
  // after this function has returned.
  static const std::string text = [] {
    std::string s = R"({"objects": [)";
    // Each pass opens two levels, an object and an array, in 27 characters. The 13 characters
    // before the loop are already two levels deep, so 31 passes reach level 64. The brace of the
    // 32nd is the first one too deep, at column 13 + 31 * 27 + 1 = 851, which is the column the
    // deep_nesting case expects.
    for (int i = 0; i < 20000; ++i) s += R"({"name": "A", "children": [)";
    for (int i = 0; i < 20000; ++i) s += "]}";
    return s + "]}";
  }();
  return text.c_str();
}

class BadSceneFiles : public SceneFiles, public ::testing::WithParamInterface<BadFile> {};

// Several cases put a good Recorder ahead of the broken part. A loader that added objects as it
// went would leave that Recorder in the scene, and the checks after the error look for such
// remains.
TEST_P(BadSceneFiles, AreRefusedWithAMessageNamingWhereAndNothingRuns) {
  const BadFile& c = GetParam();
  auto loaded = load(c.text);
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.error().find(c.message), std::string::npos) << loaded.error();
  EXPECT_NE(loaded.error().find("shop.json"), std::string::npos) << loaded.error();
  // Gives anything left behind a frame in which to run and write to the journal; without it an
  // empty journal would prove nothing.
  world.tick(0.1);
  EXPECT_TRUE(journal().empty()) << "a half-loaded file ran";
  EXPECT_FALSE(world.find("A"));
}

// For a text that stops early, the column is one past its end: the truncated case has 33
// characters and fails at column 34. For an overflowing number it is the number's last character.
// Two cases guard against narrowing before the range check: 4294967297 is 2^32 + 1 and would
// become layer 1 in 32 bits, and 18446744073709551615 would become -1. The later cases are valid
// JSON whose keys, names or values do not fit, and their messages name the object, component or
// field.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneFiles,
    ::testing::Values(
        BadFile{"not_json", "{", "line 1, column 2: syntax error"},
        BadFile{"empty", "", "line 1, column 1: syntax error"},
        BadFile{"truncated", R"({"objects": [{"name": "A", "compo)",
                "line 1, column 34: syntax error"},
        BadFile{"garbage_after_the_document", "{\"objects\": []}\n\x01\x02",
                "line 2, column 1: syntax error"},
        BadFile{"invalid_utf8", "{\"objects\": [{\"name\": \"A\xff\"}]}", "ill-formed UTF-8"},
        BadFile{"number_beyond_a_double", R"({"objects": [{"name": "A",
                  "position": [0, 1e999, 0]}]})",
                "line 2, column 39: number overflow parsing '1e999'"},
        BadFile{"number_beyond_a_float", R"({"objects": [{"name": "A", "components": [
                  {"type": "Recorder"}, {"type": "Holder", "fields": {"amount": 1e300}}]}]})",
                "field 'amount': number out of range"},
        BadFile{"number_beyond_an_int", R"({"objects": [{"name": "A", "components": [
                  {"type": "Recorder"}, {"type": "Holder",
                  "fields": {"number": 18446744073709551615}}]}]})",
                "field 'number': number out of range"},
        BadFile{"layer_that_wraps_to_a_small_one", R"({"objects": [{"name": "A",
                  "layer": 4294967297}]})",
                "field 'layer': expected a layer name or a number 0 to 31"},
        BadFile{"deep_nesting", deeply_nested_scene(),
                "line 1, column 851: nested deeper than 64 levels"},
        BadFile{"template_outside_the_folder", R"({"objects": [{"name": "A",
                  "template": "../scenes/shop"}]})",
                "template '../scenes/shop': not a plain file name"},
        BadFile{"unknown_component",
                R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "object 'A', component 'Nope': unknown component"},
        BadFile{"unknown_field", R"({"objects": [{"name": "A", "components": [
                  {"type": "Recorder"}, {"type": "Holder", "fields": {"nope": 1}}]}]})",
                "object 'A', component 'Holder', field 'nope': unknown field"},
        BadFile{"wrong_type", R"({"objects": [{"name": "A", "components": [
                  {"type": "Recorder"}, {"type": "Holder", "fields": {"number": "seven"}}]}]})",
                "field 'number': expected a whole number"},
        BadFile{"wrong_element", R"({"objects": [{"name": "A", "components": [
                  {"type": "Recorder"}, {"type": "Holder", "fields": {"names": ["a", 2]}}]}]})",
                "field 'names[1]': expected a text"},
        BadFile{"dangling", R"({"objects": [{"name": "A", "children": [{"name": "B",
                  "components": [{"type": "Recorder"}, {"type": "Holder",
                  "fields": {"target": "A/Nope"}}]}]}]})",
                "object 'A/B', component 'Holder', field 'target': no object at path 'A/Nope'"},
        BadFile{"wrong_component", R"({"objects": [{"name": "A", "components": [
                  {"type": "Recorder"}, {"type": "Holder", "fields": {"label": "A"}}]}]})",
                "object 'A' has no component 'Text'"},
        BadFile{"missing_template", R"({"objects": [{"name": "A", "components": [
                  {"type": "Recorder"}, {"type": "Holder", "fields": {"box": "Nope"}}]}]})",
                "template 'Nope'"},
        BadFile{"unknown_layer", R"({"objects": [{"name": "A", "layer": "Nope"}]})",
                "unknown layer 'Nope'"},
        BadFile{"unknown_key", R"({"objects": [{"name": "A", "colour": 1}]})",
                "unknown key 'colour'"},
        BadFile{"call_to_missing_method", R"({"objects": [{"name": "A", "components": [
                  {"type": "Recorder"}, {"type": "Button", "fields": {"on_click": [
                  {"target": "A", "component": "Recorder", "method": "Nope"}]}}]}]})",
                "component 'Recorder' of 'A' has no method 'Nope'"},
        BadFile{"call_to_absent_component", R"({"objects": [{"name": "A", "components": [
                  {"type": "Button", "fields": {"on_click": [
                  {"target": "A", "component": "Recorder", "method": "Ping"}]}}]}]})",
                "a call's target 'A' has no component 'Recorder'"},
        BadFile{"show_without_a_flag", R"({"objects": [{"name": "A", "components": [
                  {"type": "Button", "fields": {"on_click": [
                  {"target": "A", "component": "GameObject", "method": "SetActive"}]}}]}]})",
                "GameObject.SetActive with true or false"},
        BadFile{"overrides_without_template", R"({"objects": [{"name": "A",
                  "overrides": {"Lid": {}}}]})",
                "this object has no template"},
        BadFile{"override_of_missing_child", R"({"objects": [{"name": "A", "template": "Box",
                  "overrides": {"Nope": {"Recorder": {}}}}]})",
                "object 'A/Nope': no such object in the template copy"},
        BadFile{"override_of_missing_component", R"({"objects": [{"name": "A",
                  "template": "Box", "overrides": {"Lid": {"Holder": {"number": 1}}}}]})",
                "object 'A/Lid', component 'Holder': the object has no such component"}),
    CaseName{});

TEST_F(SceneFiles, AFileLargerThanAnyTheGameShipsIsRefusedUnread) {
  // 17 * 1024 * 1024 is 17825792 bytes, one mebibyte over the limit. Blanks alone are not a JSON
  // document, so an error about the size instead of the syntax shows that the size is checked
  // before any parsing.
  content.write("scenes/Huge.json", std::string(17u * 1024u * 1024u, ' '));
  LogCapture log;
  auto loaded = world.scenes().load("Huge");
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.error().find("Huge.json: 17825792 bytes, more than the 16777216 a file of the "
                                "game may hold"),
            std::string::npos)
      << loaded.error();
  // A failed load by name is also kept by the world, with the same message the caller receives.
  ASSERT_TRUE(world.content_fault());
  EXPECT_EQ(*world.content_fault(), loaded.error());
}

TEST_F(SceneFiles, ATemplateCopyHasItsOwnRemappedReferencesAndTheGivenPlacement) {
  auto box = world.scenes().loader().load_template("Box");
  ASSERT_TRUE(box) << box.error();
  // The given position replaces the template's own (0, 1, 0) instead of being added to it, which
  // would give (5, 1, 0).
  const ObjectRef a = world.instantiate(box.value(), {5, 0, 0}, euler_degrees({0, 90, 0}));
  const ObjectRef b = world.instantiate(box.value());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->tag(), "canPickUp");
  EXPECT_NEAR(glm::distance(a->position(), glm::vec3(5, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(b->position(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f)
      << "a copy without a placement takes the template's own";
  const Recorder& ra = *a->get_component<Recorder>();
  const Recorder& rb = *b->get_component<Recorder>();
  // Both copies come from one template whose reference says Box/Lid. Each must end up with its own
  // Lid; a plain copy of the field would leave both pointing at the template's child.
  EXPECT_EQ(ra.other, a->find_child("Lid"));
  EXPECT_EQ(rb.other, b->find_child("Lid"));
  EXPECT_EQ(ra.peer.get(), a->find_child("Lid")->get_component<Recorder>());
  // The template's root is a live object with the same tag, so a search that looked beyond the
  // scenes could return it in place of a copy.
  EXPECT_FALSE(world.find_with_tag("canPickUp") == box.value().root)
      << "the template itself is outside every scene";
}

TEST_F(SceneFiles, ButtonsCallBoundMethodsOnlyWhenInteractable) {
  auto loaded = load(R"({"objects": [
    {"name": "R", "components": [{"type": "Recorder"}]},
    {"name": "B", "components": [{"type": "Button", "fields": {"on_click": [
      {"target": "R", "component": "Recorder", "method": "Add", "argument": 2},
      {"target": "R", "component": "Recorder", "method": "Ping"}]}}]}]})");
  ASSERT_TRUE(loaded) << loaded.error();
  Button& button = *world.find("B")->get_component<Button>();
  Recorder& r = *world.find("R")->get_component<Recorder>();
  EXPECT_TRUE(button.click());
  // Add ran once with the argument 2 from the file, and Ping leaves count alone. The same value at
  // the end shows that the refused clicks called nothing.
  EXPECT_EQ(r.count, 2);
  button.interactable = false;
  EXPECT_FALSE(button.click());
  // Switched back on first, so that the next click can be refused only because the object is
  // inactive.
  button.interactable = true;
  world.find("B")->set_active(false);
  EXPECT_FALSE(button.click());
  EXPECT_EQ(r.count, 2);
}

TEST_F(SceneFiles, AButtonCanShowAndHideAnObject) {
  auto loaded = load(R"({"objects": [
    {"name": "Panel", "active": false},
    {"name": "Open", "components": [{"type": "Button", "fields": {"on_click": [
      {"target": "Panel", "component": "GameObject", "method": "SetActive", "argument": true}]}}]},
    {"name": "Close", "components": [{"type": "Button", "fields": {"on_click": [
      {"target": "Panel", "component": "GameObject", "method": "SetActive",
       "argument": false}]}}]}]})");
  ASSERT_TRUE(loaded) << loaded.error();
  // The panel starts hidden, where a search by name does not see it.
  const ObjectRef panel = world.find("Open")->get_component<Button>()->on_click.at(0).target;
  EXPECT_FALSE(panel->active_self());
  // "GameObject" is no component of Panel: the call goes to the object itself. It needs a true or
  // false argument, as the show_without_a_flag case shows.
  ASSERT_TRUE(world.find("Open")->get_component<Button>()->click());
  EXPECT_TRUE(panel->active_self());
  ASSERT_TRUE(world.find("Close")->get_component<Button>()->click());
  EXPECT_FALSE(panel->active_self());
}

// An override is keyed by the path below the copy's root, then by component, then by field, with
// "." for the root itself. The values are scene paths, so "R" and "A" are looked up in the scene
// and not inside the template.
TEST_F(SceneFiles, OverridesBindOneTemplateCopyWithoutChangingTheTemplate) {
  auto loaded = load(R"({"objects": [
    {"name": "R", "components": [{"type": "Recorder"}]},
    {"name": "A", "template": "Box", "overrides": {"Lid": {"Recorder": {"other": "R"}},
                                                   ".": {"Recorder": {"other": "A"}}}},
    {"name": "B", "template": "Box"}]})");
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(world.find("A/Lid")->get_component<Recorder>()->other, world.find("R"));
  // The template points this field at Lid; the override turns it to the copy's own root, which is
  // called A in the scene and not Box.
  EXPECT_EQ(world.find("A")->get_component<Recorder>()->other, world.find("A"));
  EXPECT_EQ(world.find("B")->get_component<Recorder>()->other, world.find("B/Lid"))
      << "the other copy keeps the template's own references";
}

TEST_F(SceneFiles, SliderKeepsItsValueInRangeAndReportsChanges) {
  GameObject& o = world.create_object("S");
  Slider& s = o.add_component<Slider>();
  std::vector<float> seen;
  // Added before the range is set, so that the first report, caused by the new minimum, is seen
  // too. std::get throws if the argument holds anything but a float.
  s.value_changed.add_listener([&](const MethodArg& a) { seen.push_back(std::get<float>(a)); });
  s.set_min_value(10.0f);
  s.set_max_value(14.0f);
  // Raising the minimum to 10 has already moved the value there and reported it. 20 is cut to 14
  // and reported once; the second 20 is cut to 14 again, changes nothing and stays silent. Setting
  // the maximum reports nothing either, which leaves 10, 14 and 12.5.
  s.set_value(20.0f);
  s.set_value(20.0f);
  s.set_value(12.5f);
  EXPECT_FLOAT_EQ(s.value(), 12.5f);
  EXPECT_EQ(seen, (std::vector<float>{10.0f, 14.0f, 12.5f}));
  Image& image = o.add_component<Image>();
  // A fill amount is held between 0 and 1: 1.3 becomes 1 and -0.2 becomes 0.
  image.set_fill_amount(1.3f);
  EXPECT_FLOAT_EQ(image.fill_amount(), 1.0f);
  image.set_fill_amount(-0.2f);
  EXPECT_FLOAT_EQ(image.fill_amount(), 0.0f);
}

TEST_F(SceneFiles, AsyncLoadReplacesTheSceneAfterAFrameAndSaysWhenDone) {
  content.write("scenes/Shop.json",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})");
  // A reference does not keep its object alive: it tests false once the object is gone, which is
  // how the end of the old scene is seen below.
  const ObjectRef old = world.create_object("Old").ref();
  world.tick(0.1);
  // Asked for during a frame: that frame ends on the old scene.
  std::shared_ptr<const AsyncLoad> progress;
  progress = world.scenes().load_async("Shop");
  // The request by itself loads nothing; the switch happens inside the next tick().
  EXPECT_FALSE(progress->is_done);
  world.tick(0.1);
  EXPECT_TRUE(progress->is_done);
  EXPECT_FALSE(old);
  EXPECT_TRUE(world.find("A"));
  EXPECT_EQ(world.scenes().scene_at(0).name, "Shop");
}

// With objects_of a scene borrows the objects of another but keeps its own name. Only one step is
// allowed: the scene it names must list its objects itself.
TEST_F(SceneFiles, ASceneCanBeAnotherScenesObjectsUnderItsOwnName) {
  content.write("scenes/Shop.json",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})");
  content.write("scenes/SecondShop.json", R"({"name": "SecondShop", "objects_of": "Shop"})");
  // Despite the name there is no circle here: Loop leads to SecondShop and that to Shop. It is
  // refused because SecondShop has only borrowed objects.
  content.write("scenes/Loop.json", R"({"objects_of": "SecondShop"})");
  auto loaded = world.scenes().load("SecondShop");
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded.value().name, "SecondShop");
  EXPECT_TRUE(world.find("A"));
  auto loop = world.scenes().load("Loop");
  ASSERT_FALSE(loop);
  EXPECT_NE(loop.error().find("must name a scene with objects of its own"), std::string::npos);
}

TEST_F(SceneFiles, ASceneThatFailsToLoadLeavesTheCurrentOneRunning) {
  content.write("scenes/Broken.json",
                R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  const ObjectRef old = world.create_object("Old").ref();
  // Must exist before the load, since the message is expected in the log as well as in the result.
  LogCapture capture;
  auto result = world.scenes().load("Broken");
  EXPECT_FALSE(result);
  // The file is checked before the running scene is given up, so a broken one costs nothing
  // already in play.
  EXPECT_TRUE(old);
  EXPECT_TRUE(capture.contains("Broken.json: object 'A', component 'Nope': unknown component"));
}

}  // namespace
}  // namespace sk::test
