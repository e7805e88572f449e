/*
 * Turns scene and template JSON into game objects in two stages: first the whole tree of objects
 * with bare components is made in a staging scene, then fields, overrides and references are
 * filled in, so a path may name an object further down the file. A problem found while building is
 * thrown and becomes an error Result in SceneLoader::build, after the objects made so far are
 * discarded. Templates go through the same builder, are cached, and are cloned where a description
 * names them, so the builder and load_template call each other. Staged objects reach their real
 * scene and are activated in load_scene_text.
 */
#include "platform/runtime/scene_file.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/runtime/clone.h"
#include "platform/runtime/content_name.h"
#include "platform/runtime/field_walk.h"
#include "platform/runtime/layer_names.h"
#include "platform/runtime/world.h"
#include "platform/services/json_text.h"
#include "platform/services/log.h"
#include "platform/services/text_file.h"

namespace sk {
namespace {
using json = nlohmann::json;

// Merges several lambdas into one callable, so std::visit picks the branch by the type a FieldRef
// holds.
template <class... Ts>
struct overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
overloaded(Ts...) -> overloaded<Ts...>;

/// Where in the file a problem is, for messages.
struct Where {
  // A reference, so a Where must not outlive the file name it was made with.
  const std::string& file;
  std::string object;
  std::string component;
  std::string field;
  // Leaves out the parts that are empty: file "a.json", object "Menu/Play" and field "tag" give
  // "a.json: object 'Menu/Play', field 'tag': expected a text".
  std::string text(const std::string& what) const {
    std::string s = file;
    if (!object.empty()) s += fmt::format(": object '{}'", object);
    if (!component.empty()) s += fmt::format(", component '{}'", component);
    if (!field.empty()) s += fmt::format(", field '{}'", field);
    return s + ": " + what;
  }
};

// Not derived from std::exception; SceneLoader::build catches it by this type, so it does not
// leave the loader.
struct LoadFailure {
  std::string message;
};

// Being [[noreturn]] lets a function that returns a value, such as resolve_path, end in a call to
// it.
[[noreturn]] void fail(const Where& where, const std::string& what) {
  throw LoadFailure{where.text(what)};
}

// The type is tested first, so text is reported as "found string", while a number that json_float
// cannot give as a float is reported as out of range.
float number(const json& j, const Where& w) {
  if (!j.is_number()) fail(w, "expected a number, found " + std::string(j.type_name()));
  const auto value = json_float(j);
  if (!value) fail(w, "number out of range: " + j.dump());
  return *value;
}

// The length must match exactly: vector_of<3> takes [1, 2, 3] and refuses [1, 2] instead of
// padding it with zero.
template <int N>
glm::vec<N, float> vector_of(const json& j, const Where& w) {
  if (!j.is_array() || j.size() != N) fail(w, fmt::format("expected an array of {} numbers", N));
  glm::vec<N, float> v{};
  for (int i = 0; i < N; ++i) v[i] = number(j[static_cast<std::size_t>(i)], w);
  return v;
}

// With three entries the alpha keeps the value a new Color starts with.
Color color_of(const json& j, const Where& w) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    fail(w, "expected a colour as [r, g, b] or [r, g, b, a]");
  Color c;
  c.r = number(j[0], w);
  c.g = number(j[1], w);
  c.b = number(j[2], w);
  if (j.size() == 4) c.a = number(j[3], w);
  return c;
}

// `desc` points into the parsed document, so a node is usable only while the document given to
// build() is alive.
struct Node {
  GameObject* object;
  const json* desc;
  std::string path;
};

// Serves one document: its lists only grow, so a template met on the way gets a Builder of its
// own.
class Builder {
 public:
  Builder(World& world, SceneLoader& loader, const std::string& file, SceneId staging)
      : world_(world), loader_(loader), file_(file), staging_(staging) {}

  // Top-level objects in file order. resolve_path starts from these, so the fields of a template
  // are bound to objects of that template.
  std::vector<ObjectRef> roots;
  std::vector<ObjectRef> created;  // every object made, for clean-up on failure

  void build(const json& doc) {
    const Where top{file_, {}, {}, {}};
    if (!doc.is_object()) fail(top, "expected a JSON object at the top");
    // Unknown keys are errors throughout the builder, so a misspelt key is reported instead of
    // being ignored.
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "objects" && it.key() != "name") fail(top, "unknown key '" + it.key() + "'");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) fail(top, "expected an 'objects' array");
    // A root is added only after its whole subtree is made, so a failure halfway leaves it out of
    // `roots`; clean-up goes by `created` for that reason.
    for (const json& desc : *objects) roots.push_back(make_object(desc, {}, "")->ref());
    // Starts once the last object exists, so a field of the first object may name the last one.
    for (const Node& node : nodes_) fill_components(node);
    // Runs after the file's own fields, so if both set one field of a component, the override
    // wins.
    for (const Node& node : overridden_) apply_overrides(node);
  }

 private:
  // Makes one object, its components without their field values, and then its children by
  // recursion. Work that may refer to other objects is queued in nodes_ and overridden_ for the
  // later passes.
  GameObject* make_object(const json& desc, ObjectRef parent, const std::string& parent_path) {
    // Stands in until the name has been read: a nameless child of "Menu" is reported as "Menu/?".
    Where w{file_, parent_path.empty() ? "?" : parent_path + "/?", {}, {}};
    if (!desc.is_object()) fail(w, "expected an object description");
    auto name = desc.find("name");
    if (name == desc.end() || !name->is_string()) fail(w, "expected a 'name' text");
    const std::string n = name->get<std::string>();
    // resolve_path splits at '/' and takes "." for the object itself, so a name with either
    // meaning could not be reached by path.
    if (n.empty() || n.find('/') != std::string::npos || n == ".")
      fail(w, "object names must be non-empty and contain no '/'");
    const std::string path = parent_path.empty() ? n : parent_path + "/" + n;
    w.object = path;

    // An object may be a copy of a template, with its own name and any overrides below.
    GameObject* made = nullptr;
    if (auto from = desc.find("template"); from != desc.end()) {
      Where tw = w;
      tw.field = "template";
      if (!from->is_string()) fail(tw, "expected a template name");
      auto prefab = loader_.load_template(from->get<std::string>());
      if (!prefab) fail(tw, prefab.error());
      // The template's own tree stays in the staging scene as the source for further copies. The
      // copy is renamed because resolve_path compares root names with the name in the file.
      made = &clone_tree(world_, *prefab.value().root, staging_);
      made->set_name(n);
    } else {
      made = &world_.create_object(n, staging_);
    }
    GameObject& object = *made;
    // Recorded before the checks below, which may throw, so that discard() can find it.
    created.push_back(object.ref());
    if (parent) world_.set_parent(object, parent, false);
    // Starts from the present pose, so a template copy that gives only "position" keeps the
    // rotation and scale of the template.
    Transform pose = object.local_transform();
    for (auto it = desc.begin(); it != desc.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      if (key == "name" || key == "components" || key == "children" || key == "template") continue;
      if (key == "overrides") {
        if (desc.find("template") == desc.end())
          fail(w, "'overrides' change the objects of a template copy; this object has no template");
        if (!v.is_object()) fail(w, "expected 'overrides' to be an object of child paths");
        // Put off like the fields, because an override may name an object that is not made yet.
        overridden_.push_back(Node{&object, &desc, path});
        continue;
      }
      Where kw = w;
      kw.field = key;
      if (key == "tag") {
        if (!v.is_string()) fail(kw, "expected a text");
        object.set_tag(v.get<std::string>());
      } else if (key == "layer") {
        // Takes a name or an index: "Water" and 4 both set layer 4, while 32 and an unregistered
        // name are errors. A name the game adds must be registered with name_layer before the file
        // is loaded.
        if (v.is_string()) {
          auto layer = layer_from_name(v.get<std::string>());
          if (!layer) fail(kw, "unknown layer '" + v.get<std::string>() + "'");
          object.set_layer(*layer);
        } else if (const auto number = json_int(v); number && *number >= 0 && *number < 32) {
          object.set_layer(*number);
        } else {
          fail(kw, "expected a layer name or a number 0 to 31");
        }
      } else if (key == "active") {
        if (!v.is_boolean()) fail(kw, "expected true or false");
        world_.set_object_active(object, v.get<bool>());
      } else if (key == "position") {
        pose.position = vector_of<3>(v, kw);
      } else if (key == "rotation") {
        pose.rotation = euler_degrees(vector_of<3>(v, kw));
      } else if (key == "scale") {
        pose.scale = vector_of<3>(v, kw);
      } else {
        fail(w, "unknown key '" + key + "'");
      }
    }
    // Written once after the loop, so the order in which the pose keys are visited does not
    // matter.
    object.set_local_transform(pose);

    if (auto comps = desc.find("components"); comps != desc.end()) {
      if (!comps->is_array()) fail(w, "expected 'components' to be an array");
      for (const json& c : *comps) {
        Where cw = w;
        if (!c.is_object()) fail(cw, "expected a component description");
        auto type_name = c.find("type");
        if (type_name == c.end() || !type_name->is_string())
          fail(cw, "expected a component 'type'");
        cw.component = type_name->get<std::string>();
        const ComponentType* type = world_.registry().find(cw.component);
        if (type == nullptr) fail(cw, "unknown component");
        for (auto it = c.begin(); it != c.end(); ++it)
          if (it.key() != "type" && it.key() != "fields" && it.key() != "enabled")
            fail(cw, "unknown key '" + it.key() + "'");
        // Components are added in the order of the file, which fill_components relies on to match
        // them up again. Only "enabled" is applied now; the fields wait for the second pass.
        Component& added = world_.add_component(object, *type);
        if (auto enabled = c.find("enabled"); enabled != c.end()) {
          if (!enabled->is_boolean()) fail(cw, "expected 'enabled' to be true or false");
          if (!enabled->get<bool>()) added.set_enabled(false);
        }
      }
    }
    // Queued before the children, so components are filled parent first.
    nodes_.push_back(Node{&object, &desc, path});

    if (auto children = desc.find("children"); children != desc.end()) {
      if (!children->is_array()) fail(w, "expected 'children' to be an array");
      // For a template copy these come in addition to the children the clone brought.
      for (const json& child : *children) make_object(child, object.ref(), path);
    }
    return &object;
  }

  // Pairs the file's component list with the last ids of the object, so no component may be added
  // to or removed from it between make_object and this pass.
  void fill_components(const Node& node) {
    auto comps = node.desc->find("components");
    if (comps == node.desc->end()) return;
    // Components the file adds come after those a template brought.
    std::size_t index = node.object->component_ids().size() - comps->size();
    // With five components of which the file lists two, `index` starts at 3 and the two entries
    // take ids 3 and 4.
    for (const json& c : *comps) {
      Component* component = world_.component(node.object->component_ids()[index++]);
      Where w{file_, node.path, std::string(component->type_name()), {}};
      auto fields_spec = c.find("fields");
      // `index` has already moved on, so an entry without fields still uses up its own component.
      if (fields_spec == c.end()) continue;
      if (!fields_spec->is_object()) fail(w, "expected 'fields' to be an object");
      // The refs point into the live component, so assign() writes straight to it, and fields the
      // file does not list keep their values.
      std::vector<NamedField> fields = fields_of(*component);
      for (auto it = fields_spec->begin(); it != fields_spec->end(); ++it) {
        w.field = it.key();
        auto f = std::find_if(fields.begin(), fields.end(),
                              [&](const NamedField& nf) { return nf.name == it.key(); });
        if (f == fields.end()) fail(w, "unknown field");
        assign(f->ref, it.value(), w, *node.object);
      }
    }
  }

  /// `"overrides": {"<child path or .>": {"<component type>": {<fields>}}}` sets fields of
  /// components the template brought, so one template can serve scenes that bind it
  /// differently.
  void apply_overrides(const Node& node) {
    const json& overrides = node.desc->at("overrides");
    for (auto child = overrides.begin(); child != overrides.end(); ++child) {
      Where w{file_, node.path + "/" + child.key(), {}, {}};
      GameObject* target = node.object;
      // "." selects the root of the copy; other keys are child paths below it.
      if (child.key() != ".") {
        ObjectRef found = node.object->find_child(child.key());
        if (!found) fail(w, "no such object in the template copy");
        target = found.get();
      }
      if (!child.value().is_object()) fail(w, "expected an object of component types");
      for (auto type = child.value().begin(); type != child.value().end(); ++type) {
        w.component = type.key();
        Component* component = nullptr;
        // Takes the first component with exactly this type name; a second one of the same type on
        // the object cannot be overridden.
        for (const SlotId& id : target->component_ids())
          if (Component* c = world_.component(id); c != nullptr && c->type_name() == type.key()) {
            component = c;
            break;
          }
        if (component == nullptr) fail(w, "the object has no such component to override");
        if (!type.value().is_object()) fail(w, "expected an object of fields");
        std::vector<NamedField> fields = fields_of(*component);
        for (auto it = type.value().begin(); it != type.value().end(); ++it) {
          w.field = it.key();
          auto f = std::find_if(fields.begin(), fields.end(),
                                [&](const NamedField& nf) { return nf.name == it.key(); });
          if (f == fields.end()) fail(w, "unknown field");
          // Passes the overridden object as self, so "." in a value means that object and not the
          // root of the copy.
          assign(f->ref, it.value(), w, *target);
        }
        // `w` is used again for the next type, and a message about a missing component would
        // otherwise still name the last field.
        w.field.clear();
      }
    }
  }

  // Finds an object by path from the document's roots: "Menu/Panel/Play" looks for a root "Menu"
  // and asks it for the child "Panel/Play". "." is `self`, the object whose field is being set.
  GameObject* resolve_path(const json& v, const Where& w, GameObject& self) {
    if (!v.is_string()) fail(w, "expected an object path (text) or null");
    const std::string path = v.get<std::string>();
    if (path == ".") return &self;
    // Without a slash this is npos, and substr then yields the whole path as the head.
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const ObjectRef& root : roots) {
      GameObject* r = root.get();
      if (r == nullptr || r->name() != head) continue;
      if (slash == std::string::npos) return r;
      // Roots may share a name, so a miss under one goes on to the next. A path without a slash
      // ends at the first root of that name.
      if (ObjectRef child = r->find_child(path.substr(slash + 1))) return child.get();
    }
    fail(w, "no object at path '" + path + "'");
  }

  // Checks `v` against the type of the field and writes it through `ref`. A failure may leave
  // earlier fields written, which does no harm because build() then discards the objects.
  void assign(const FieldRef& ref, const json& v, const Where& w, GameObject& self) {
    std::visit(
        overloaded{
            [&](bool* p) {
              if (!v.is_boolean()) fail(w, "expected true or false");
              *p = v.get<bool>();
            },
            [&](int* p) {
              // Refuses 3.0 as well as text, since the parser stores a number with a decimal point
              // as floating.
              if (!v.is_number_integer()) fail(w, "expected a whole number");
              const auto value = json_int(v);
              if (!value) fail(w, "number out of range: " + v.dump());
              *p = *value;
            },
            [&](float* p) { *p = number(v, w); },
            [&](std::string* p) {
              if (!v.is_string()) fail(w, "expected a text");
              *p = v.get<std::string>();
            },
            [&](glm::vec2* p) { *p = vector_of<2>(v, w); },
            [&](glm::vec3* p) { *p = vector_of<3>(v, w); },
            [&](Color* p) { *p = color_of(v, w); },
            [&](ObjectRef* p) { *p = v.is_null() ? ObjectRef{} : resolve_path(v, w, self)->ref(); },
            [&](const ComponentRefField& f) {
              if (v.is_null()) {
                *f.id = {};
                return;
              }
              GameObject* target = resolve_path(v, w, self);
              // Asks the field itself which component fits instead of comparing type names, and
              // takes the first that does.
              for (const SlotId& id : target->component_ids())
                if (Component* c = world_.component(id); c != nullptr && f.accepts(c)) {
                  *f.id = id;
                  return;
                }
              fail(w, fmt::format("object '{}' has no component '{}'", v.get<std::string>(),
                                  f.type_name));
            },
            [&](Prefab* p) {
              if (v.is_null()) {
                *p = Prefab{};
                return;
              }
              if (!v.is_string()) fail(w, "expected a template name");
              // May build another template in the middle of this one. A template that is still
              // being built cannot be named here, because load_template reports it as containing
              // itself.
              auto loaded = loader_.load_template(v.get<std::string>());
              if (!loaded) fail(w, loaded.error());
              *p = loaded.value();
            },
            [&](MaterialRef* p) {
              if (v.is_null()) {
                *p = MaterialRef{};
                return;
              }
              if (!v.is_string()) fail(w, "expected a material name");
              auto loaded = loader_.materials().load(v.get<std::string>());
              if (!loaded) fail(w, loaded.error());
              *p = loaded.value();
            },
            [&](std::vector<PersistentCall>* p) {
              if (!v.is_array()) fail(w, "expected an array of calls");
              // The field may already hold calls, for instance those a template set, and the
              // file's list replaces them.
              p->clear();
              for (const json& call : v) {
                if (!call.is_object()) fail(w, "expected a call {target, component, method}");
                PersistentCall pc;
                for (auto it = call.begin(); it != call.end(); ++it) {
                  const json& cv = it.value();
                  if (it.key() == "target") {
                    // Unlike an object field, a call's target may not be null: resolve_path
                    // refuses anything but text.
                    pc.target = resolve_path(cv, w, self)->ref();
                  } else if (it.key() == "component" && cv.is_string()) {
                    pc.component = cv.get<std::string>();
                  } else if (it.key() == "method" && cv.is_string()) {
                    pc.method = cv.get<std::string>();
                  } else if (it.key() == "argument") {
                    // The order of the tests decides the stored type: true stays a bool, which
                    // check_call needs for calls on the object itself, 5 is kept whole and 2.5
                    // becomes a float.
                    if (cv.is_boolean())
                      pc.argument = cv.get<bool>();
                    else if (const auto whole = json_int(cv))
                      pc.argument = *whole;
                    else if (cv.is_number())
                      pc.argument = number(cv, w);
                    else if (cv.is_string())
                      pc.argument = cv.get<std::string>();
                    else
                      fail(w, "a call's argument is a number, text or true/false");
                  } else {
                    fail(w, "unexpected '" + it.key() + "' in a call");
                  }
                }
                if (!pc.target || pc.component.empty() || pc.method.empty())
                  fail(w, "a call needs 'target', 'component' and 'method'");
                // Can look at the target's components already, because they were all added in the
                // first pass.
                check_call(pc, w);
                p->push_back(std::move(pc));
              }
            },
            [&](AnimationCurve* p) {
              // [[time, value, in tangent, out tangent], ...]
              if (!v.is_array()) fail(w, "expected a curve: an array of [time, value, in, out]");
              std::vector<Keyframe> keys;
              for (const json& k : v) {
                if (!k.is_array() || (k.size() != 2 && k.size() != 4))
                  fail(w, "a curve key is [time, value] or [time, value, in, out]");
                // A key of two entries has flat tangents: [0.5, 1] becomes time 0.5, value 1 and
                // both tangents 0.
                Keyframe key{number(k[0], w), number(k[1], w), 0.0f, 0.0f};
                if (k.size() == 4) {
                  key.in_tangent = number(k[2], w);
                  key.out_tangent = number(k[3], w);
                }
                keys.push_back(key);
              }
              *p = AnimationCurve(std::move(keys));
            },
            [&](const ListField& list) {
              if (!v.is_array()) fail(w, "expected an array");
              // Sized in full before an element is taken, since growing the list later could move
              // elements that refs point to. An empty array empties the list.
              list.resize(v.size());
              for (std::size_t i = 0; i < v.size(); ++i) {
                Where ew = w;
                // Names the element in messages: the third entry of "points" is reported as
                // "points[2]".
                ew.field = fmt::format("{}[{}]", w.field, i);
                assign(list.element(i), v[i], ew, self);
              }
            },
        },
        ref);
  }

  /// A bound call must reach something: a button bound to a missing method would do nothing
  /// when the player taps it.
  void check_call(const PersistentCall& pc, const Where& w) {
    // This reserved component name stands for the object, so it is handled before the registry
    // lookup, and it accepts one method with a bool argument.
    if (pc.component == kObjectCallComponent) {
      if (pc.method != kSetActiveMethod || !std::holds_alternative<bool>(pc.argument))
        fail(w, fmt::format("a call on the object itself is {}.{} with true or false",
                            kObjectCallComponent, kSetActiveMethod));
      return;
    }
    // Tells a type that does not exist at all from one that this target merely lacks, which is
    // reported at the end.
    if (world_.registry().find(pc.component) == nullptr)
      fail(w, "a call names unknown component '" + pc.component + "'");
    GameObject& target = *pc.target;
    for (const SlotId& id : target.component_ids()) {
      Component* c = world_.component(id);
      if (c == nullptr || c->type_name() != pc.component) continue;
      // Only the first component of that type is asked: it either has the method or the load
      // fails.
      if (!c->has_method(pc.method))
        fail(w, fmt::format("component '{}' of '{}' has no method '{}'", pc.component,
                            target.name(), pc.method));
      return;
    }
    fail(w, fmt::format("a call's target '{}' has no component '{}'", target.name(), pc.component));
  }

  World& world_;
  SceneLoader& loader_;
  // Refers to the origin text held by the caller, which has to outlive the builder.
  const std::string& file_;
  SceneId staging_;
  std::vector<Node> nodes_;
  std::vector<Node> overridden_;  // template copies whose description has "overrides"
};

/// Removes objects that never ran (staged in the template scene).
void discard(World& world, const std::vector<ObjectRef>& objects) {
  // Objects with a parent are left to the call for their root. Each ref is resolved anew, so one
  // that is already gone is skipped.
  for (const ObjectRef& ref : objects)
    if (GameObject* o = ref.get(); o != nullptr && !o->parent()) world.discard_unrun(*o);
}

}  // namespace

// materials_ is built from the member and not from the parameter, which has been moved from by
// then; content_root_ must therefore be declared before materials_.
SceneLoader::SceneLoader(World& world, std::filesystem::path content_root)
    : world_(world), content_root_(std::move(content_root)), materials_(content_root_) {}

std::filesystem::path SceneLoader::scene_path(std::string_view name) const {
  return content_root_ / "scenes" / (std::string(name) + ".json");
}
std::filesystem::path SceneLoader::template_path(std::string_view name) const {
  return content_root_ / "templates" / (std::string(name) + ".json");
}

// Makes every object of `doc` in `staging` or none. `origin` only labels messages.
Result<std::vector<ObjectRef>> SceneLoader::build(const json& doc, const std::string& origin,
                                                  SceneId staging) {
  Builder builder(world_, *this, origin, staging);
  try {
    builder.build(doc);
  } catch (const LoadFailure& failure) {
    // Nothing of the file may run: remove what was made, without callbacks (none ran).
    discard(world_, builder.created);
    return Error{failure.message};
  } catch (const json::exception& e) {
    // Covers errors the JSON library throws by itself, so they too reach the caller as a Result
    // after clean-up.
    discard(world_, builder.created);
    return Error{origin + ": " + e.what()};
  }
  return builder.roots;
}

// Leaves the objects in kTemplateScene and does not activate them; a caller that wants them to run
// must move and activate them, as load_scene_text does.
Result<std::vector<ObjectRef>> SceneLoader::stage_text(std::string_view text,
                                                       std::string_view origin) {
  const std::string name(origin);
  auto parsed = parse_json_text(text);
  if (!parsed) return Error{name + ": " + parsed.error()};
  const json& doc = parsed.value();
  // A scene of its own name with another scene's objects: {"name": ..., "objects_of": ...}.
  if (doc.is_object() && doc.contains("objects_of")) {
    // operator[] on a const json needs the key to be there, which the test above ensures.
    const json& of = doc["objects_of"];
    if (!of.is_string() || doc.contains("objects"))
      return Error{name + ": 'objects_of' names one other scene and replaces 'objects'"};
    const auto file = scene_path(of.get<std::string>());
    auto other = read_text_file(file);
    if (!other) return Error{name + ": 'objects_of': " + file.string() + ": " + other.error()};
    auto shared = parse_json_text(other.value());
    if (!shared) return Error{file.string() + ": " + shared.error()};
    // Allows one step only, so two scenes that name each other cannot send the loader round in
    // circles.
    if (shared.value().is_object() && shared.value().contains("objects_of"))
      return Error{name + ": 'objects_of' must name a scene with objects of its own"};
    // Passes the other file as the origin, so messages point to the file that really holds the
    // objects.
    return build(shared.value(), file.string(), kTemplateScene);
  }
  return build(doc, name, kTemplateScene);
}

Result<std::vector<ObjectRef>> SceneLoader::stage_file(const std::filesystem::path& file) {
  auto text = read_text_file(file);
  if (!text) return Error{file.string() + ": " + text.error()};
  return stage_text(text.value(), file.string());
}

Result<std::vector<ObjectRef>> SceneLoader::load_scene_text(std::string_view text,
                                                            std::string_view origin,
                                                            SceneId scene) {
  auto built = stage_text(text, origin);
  if (!built) return built;
  // All roots are moved before the first is activated, so activation starts with the complete
  // scene in place. The null test in the second loop covers a root destroyed while an earlier one
  // was activated.
  for (const ObjectRef& root : built.value()) world_.move_to_scene(*root, scene);
  for (const ObjectRef& root : built.value())
    if (GameObject* o = root.get()) world_.activate_tree(*o);
  return built;
}

Result<std::vector<ObjectRef>> SceneLoader::load_scene_file(const std::filesystem::path& file,
                                                            SceneId scene) {
  auto text = read_text_file(file);
  if (!text) return Error{file.string() + ": " + text.error()};
  return load_scene_text(text.value(), file.string(), scene);
}

Result<Prefab> SceneLoader::load_template(std::string_view name) {
  // A cached template counts only while its root still exists; once that is destroyed, the file is
  // read and built again.
  if (auto it = templates_.find(name); it != templates_.end() && it->second.root) return it->second;
  const std::string key(name);
  if (!is_plain_content_name(name)) return Error{"template '" + key + "': not a plain file name"};
  // The cache is filled only after a build, so it cannot stop a cycle. If A holds B and B holds A,
  // the list is [A, B] when A is asked for again, and the load ends here instead of recursing
  // without end.
  if (std::find(loading_templates_.begin(), loading_templates_.end(), key) !=
      loading_templates_.end())
    return Error{"template '" + key + "' contains itself"};
  const auto file = template_path(name);
  // A template that is there but cannot be read or built is an install fault, whoever asked
  // for it; one that is not there may just be a name a snapshot got wrong.
  auto damaged = [&](std::string message) {
    world_.report_content_fault(message);
    return Error{std::move(message)};
  };
  auto text = read_text_file(file);
  if (!text) {
    std::string message = "template '" + key + "': " + file.string() + ": " + text.error();
    // The overload with an error code does not throw; if the check itself fails, the file counts
    // as not there.
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) return damaged(std::move(message));
    return Error{std::move(message)};
  }
  auto doc = parse_json_text(text.value());
  if (!doc) return damaged(file.string() + ": " + doc.error());
  loading_templates_.push_back(key);
  auto built = build(doc.value(), file.string(), kTemplateScene);
  // Reached after a failed build as well, since build() returns its failures. A return placed
  // between push and pop would leave the name listed, and later loads would be refused as cycles.
  loading_templates_.pop_back();
  if (!built) return damaged(built.error());
  if (built.value().size() != 1) {
    // The build succeeded, so nothing has been cleaned up yet, and the unwanted roots would stay
    // in the staging scene.
    discard(world_, built.value());
    return damaged(file.string() + ": a template holds exactly one root object");
  }
  Prefab prefab{built.value().front(), key};
  // Assignment also replaces an old entry whose root is gone, which an insert would leave as it
  // was.
  templates_[key] = prefab;
  return prefab;
}

}  // namespace sk
