/*
 * Loads scene texts against a temporary content folder and checks that objects naming the same
 * material share one Material, so a texture set through one renderer shows on the others, on
 * copies and in the next scene. The fixture writes the files and points the world's loader at
 * them; tests then load a text and reach renderers by object name. The parameterised part feeds in
 * one bad material at a time and expects the load to fail with a message that locates it.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "common/case_names.h"
#include "common/content_dir.h"
#include "platform/runtime/mesh_renderer.h"
#include "platform/runtime/world.h"

namespace sk::test {
namespace {

/// A content folder with two materials, a template drawn with one of them and a second scene.
class SharedMaterials : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the files are already on disk when the root is
  // set.
  SharedMaterials() { world.scenes().set_content_root(content.root()); }

  Result<std::vector<ObjectRef>> load(const std::string& text) {
    // The name passed here, "shop.json", is what error messages about the text begin with.
    return world.scenes().loader().load_scene_text(text, "shop.json", world.active_scene());
  }
  MeshRenderer& renderer(std::string_view path) {
    ObjectRef o = world.find(path);
    EXPECT_TRUE(o) << path;
    // Only for objects that carry a MeshRenderer, as the pointer is dereferenced directly.
    return *o->get_component<MeshRenderer>();
  }

  TempDirContent content{{"materials/Oak.json", R"({"main_texture": "oak_light"})"},
                         {"materials/Steel.json", R"({"main_texture": "steel"})"},
                         {"templates/Bar.json", R"({"objects": [{"name": "Bar", "components": [
          {"type": "MeshRenderer", "fields": {"mesh": "bar", "material": "Oak"}}]}]})"},
                         {"scenes/Showroom.json", R"({"objects": [{"name": "Sample", "components": [
          {"type": "MeshRenderer", "fields": {"mesh": "bar", "material": "Oak"}}]}]})"}};
  World world;
};

TEST_F(SharedMaterials, EveryObjectDrawnWithAMaterialShowsItsNewTexture) {
  auto loaded = load(R"({"objects": [
    {"name": "Body", "components": [{"type": "MeshRenderer",
      "fields": {"mesh": "shelf", "material": "Oak"}}]},
    {"name": "Bar1", "template": "Bar"},
    {"name": "Leg", "components": [{"type": "MeshRenderer",
      "fields": {"mesh": "leg", "material": "Steel"}}]},
    {"name": "Bare", "components": [{"type": "MeshRenderer"}]}]})");
  ASSERT_TRUE(loaded) << loaded.error();
  ASSERT_NE(renderer("Body").shared_material(), nullptr);
  EXPECT_EQ(renderer("Body").shared_material()->main_texture(), "oak_light");
  // Copied before the texture changes, so a copy with a material of its own would still show
  // "oak_light".
  const ObjectRef copy = world.instantiate(world.find("Bar1"));

  // Changed through the object made from a template and read back through one written out in the
  // scene, so both routes must lead to the same Material.
  renderer("Bar1").shared_material()->set_main_texture("oak_dark");

  EXPECT_EQ(renderer("Body").shared_material()->main_texture(), "oak_dark");
  EXPECT_EQ(copy->get_component<MeshRenderer>()->shared_material()->main_texture(), "oak_dark");
  // One change since loading gives revision 1; reading the texture does not count.
  EXPECT_EQ(renderer("Body").shared_material()->revision(), 1);
  EXPECT_EQ(renderer("Leg").shared_material()->main_texture(), "steel");
  EXPECT_EQ(renderer("Bare").shared_material(), nullptr);
}

TEST_F(SharedMaterials, AChangedMaterialStaysChangedInTheNextScene) {
  auto loaded = load(R"({"objects": [{"name": "Body", "components": [{"type": "MeshRenderer",
      "fields": {"material": "Oak"}}]}]})");
  ASSERT_TRUE(loaded) << loaded.error();
  renderer("Body").shared_material()->set_main_texture("oak_dark");

  ASSERT_TRUE(world.scenes().load("Showroom"));

  EXPECT_FALSE(world.find("Body"));
  // The file still says "oak_light", so "oak_dark" can only come from the Material changed in the
  // earlier scene.
  EXPECT_EQ(renderer("Sample").shared_material()->main_texture(), "oak_dark");
}

struct BadMaterial {
  const char* name;
  const char* file;  // the text of materials/Bad.json; null: no such file
  // The name that the scene's "material" field asks for.
  const char* material;
  const char* message;
};

class BadMaterials : public SharedMaterials, public ::testing::WithParamInterface<BadMaterial> {};

TEST_P(BadMaterials, StopTheSceneWithAMessageNamingTheFieldAndTheMaterial) {
  const BadMaterial& c = GetParam();
  // The file must be there before the load, which reads it; a case with null leaves the folder as
  // the fixture made it.
  if (c.file != nullptr) content.write("materials/Bad.json", c.file);
  // Doubled braces are how fmt writes a literal brace; the single pair takes the material's name.
  auto loaded = load(fmt::format(R"({{"objects": [{{"name": "Body", "components": [
      {{"type": "MeshRenderer", "fields": {{"material": "{}"}}}}]}}]}})",
                                 c.material));
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.error().find("shop.json: object 'Body', component 'MeshRenderer', field "
                                "'material'"),
            std::string::npos)
      << loaded.error();
  EXPECT_NE(loaded.error().find(c.message), std::string::npos) << loaded.error();
  // Body itself is well formed apart from its material, but a failed load must leave nothing of
  // the scene behind.
  EXPECT_FALSE(world.find("Body"));
}

// Columns count from 1. In the overflow case the number 1e999 fills columns 18 to 22 and is
// reported at its last digit; in the nesting case column 65 is the first bracket beyond 64 levels.
// The last case points at a scene file the fixture does write, so the name is what gets refused,
// not a missing file.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMaterials,
    ::testing::Values(
        BadMaterial{"missing", nullptr, "Bad", "material 'Bad': "},
        BadMaterial{"not_json", "{", "Bad", "Bad.json: line 1, column 2: syntax error"},
        BadMaterial{"number_beyond_a_double", R"({"main_texture": 1e999})", "Bad",
                    "Bad.json: line 1, column 22: number overflow"},
        BadMaterial{"deep_nesting",
                    "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                    "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
                    "Bad", "Bad.json: line 1, column 65: nested deeper than 64 levels"},
        BadMaterial{"not_an_object", "[]", "Bad", "expected a JSON object"},
        BadMaterial{"unknown_key", R"({"colour": "red"})", "Bad", "unknown key 'colour'"},
        BadMaterial{"texture_not_text", R"({"main_texture": 3})", "Bad",
                    "'main_texture' expected a texture name"},
        BadMaterial{"outside_the_folder", nullptr, "../scenes/Showroom", "not a plain file name"}),
    CaseName{});

}  // namespace
}  // namespace sk::test
