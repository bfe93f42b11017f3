/*
 * Turns scene and template JSON into world objects in separate passes, so that nearly all content
 * errors are found before any object is built. Build::load reads the files into docs_, flattens
 * the object trees into nodes, parses the components and tries out the references; make creates
 * the objects and fills the references in; wake starts them. The passes share one index: nodes[i],
 * made_[i] and the numbers in ids_ mean the same object. SceneLoader::check stops after load,
 * while build goes on and discards the new objects if make fails.
 */
#include "platform/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "platform/ComponentParser.h"
#include "platform/FileBytes.h"
#include "platform/Registry.h"
#include "platform/SceneCheck.h"
#include "platform/SceneRows.h"
#include "platform/World.h"

namespace cake {

using nlohmann::json;
namespace fs = std::filesystem;

// Empty parts are left out: file "scenes/Menu.json", no object, field "scene" gives
// "scenes/Menu.json: field 'scene': names another scene".
std::string ContentError::text() const {
  std::string t = file;
  if (!object.empty()) t += ": object '" + object + "'";
  if (!field.empty()) t += ": field '" + field + "'";
  return t + ": " + message;
}

namespace {

// One call from a button's onClick list. The target stays an id until make, because the object it
// names may come later in the file.
struct Binding {
  std::string target, className, operation;
  std::optional<int> arg;
};

// fields points into the JSON held by Build::docs_ and stays null when the content sets no fields;
// info is compared by address when checking which classes an object carries.
struct BehaviourSpec {
  const ClassInfo* info = nullptr;
  bool enabled = true;
  const json* fields = nullptr;
};

// One content object, parsed and checked, ready to build.
struct Node {
  // Points into Build::docs_, so a node must not outlive the Build that collected it.
  const json* j = nullptr;
  std::string file, id, name;
  // Index into Build::nodes, or -1 for a root. A parent's index is lower than its child's, which
  // lets make build in one forward pass.
  int parent = -1;
  bool isTemplate = false;
  std::optional<Sprite> sprite;
  std::optional<Collider> collider;
  std::optional<Camera> camera;
  std::optional<Canvas> canvas;
  std::optional<UiRect> rect;
  std::optional<Text> text;
  std::optional<SoundSource> sound;
  std::optional<EmitterDef> particles;
  std::optional<AnimatorDef> animator;
  std::vector<std::string> eventTargets;  // one per animator event, in state order
  std::optional<Button> button;
  std::vector<Binding> bindings;
  std::vector<BehaviourSpec> behaviours;
  Vec3 position, scale{1, 1, 1};
  Vec3 shift;  // added to a template's root by the scene that includes it
  float rotation = 0;
  bool active = true, keepAlive = false;
  std::string tag = "Untagged";
  int layer = 0;
};

// One load of one scene. Call load first, then make, then either wake or, if make failed, discard;
// make relies on load having succeeded, since it uses resolved ids without testing them again.
class Build {
 public:
  Build(World& w, std::string dir, size_t& filesRead, const json* tables)
      : world_(w), dir_(std::move(dir)), filesRead_(filesRead), tables_(tables) {}
  std::optional<ContentError> load(const std::string& scene);
  std::optional<ContentError> make();
  /// Removes what make built, unwoken: a scene that fails half-way leaves nothing behind.
  void discard();
  /// Runs awake (and play-on-awake sounds) for what make built, in file order.
  void wake();

  std::vector<Node> nodes;

 private:
  std::optional<ContentError> readFile(const std::string& path, const std::string& shown,
                                       json& out);
  std::optional<ContentError> collect(const json& list, const std::string& file, int parent,
                                      bool tmpl);
  std::optional<ContentError> parseNode(Node& n);
  std::optional<ContentError> checkRefs();
  ContentError err(const Node& n, std::string field, std::string msg) const {
    return {n.file, n.name, std::move(field), std::move(msg)};
  }
  // Gives the node index only when exactly one object has the id. A missing id and a duplicated
  // one both give nothing, so an ambiguous reference is an error instead of a silent pick.
  std::optional<int> lookup(const std::string& id) const {
    auto it = ids_.find(id);
    if (it == ids_.end() || it->second.size() != 1) return std::nullopt;
    return it->second.front();
  }
  friend class CheckResolver;
  friend class BuildResolver;

  World& world_;
  std::string dir_;
  // The loader's own counter, so reads made by a check and by a build add up in one place.
  size_t& filesRead_;
  // Null until SceneLoader::setTables has been called; readFile then uses an empty object instead.
  const json* tables_;
  std::vector<json> docs_;  // kept alive: nodes point into them
  // Holds every index seen for an id. Two objects may share an id as long as nothing refers to it.
  std::unordered_map<std::string, std::vector<int>> ids_;
  // Handles of the built objects, parallel to nodes; empty until make runs.
  std::vector<ObjectHandle> made_;
};

// Resolves ids while checking: a node index stands in for the object.
class CheckResolver : public RefResolver {
 public:
  explicit CheckResolver(Build& b) : b_(b) {}
  // The handle carries the node index and is meaningful only to this resolver: node 7 becomes
  // index 7, although no such object exists in the world yet.
  std::optional<ObjectHandle> resolve(const std::string& id) override {
    auto i = b_.lookup(id);
    if (!i) return std::nullopt;
    return ObjectHandle{uint32_t(*i), 1};
  }
  // Answers from the parsed class list, since there are no behaviours to look at yet. Both sides
  // come from the registry, so comparing the ClassInfo pointers is enough; a class that is not
  // registered counts as not carried.
  bool carries(ObjectHandle h, const std::type_info& type) override {
    const ClassInfo* info = b_.world_.registry().find(std::type_index(type));
    if (!info || h.index >= b_.nodes.size()) return false;
    for (const auto& s : b_.nodes[h.index].behaviours)
      if (s.info == info) return true;
    return false;
  }
  World& world() override { return b_.world_; }

 private:
  Build& b_;
};

// Resolves ids to the objects just built.
class BuildResolver : public RefResolver {
 public:
  explicit BuildResolver(Build& b) : b_(b) {}
  // made_ must already be filled for every node, as a reference may point forward to an object
  // later in the file.
  std::optional<ObjectHandle> resolve(const std::string& id) override {
    auto i = b_.lookup(id);
    if (!i) return std::nullopt;
    return b_.made_[size_t(*i)];
  }
  // Compares the exact dynamic type, so a behaviour derived from the wanted type does not match,
  // in line with the check on ClassInfo in CheckResolver.
  bool carries(ObjectHandle h, const std::type_info& type) override {
    Object* o = b_.world_.slot(h);
    if (!o) return false;
    for (const auto& bh : o->behaviours()) {
      const Behaviour& b = *bh;  // typeid of a plain reference: no call inside it
      if (typeid(b) == type) return true;
    }
    return false;
  }
  World& world() override { return b_.world_; }

 private:
  Build& b_;
};

// Takes the disk path and, apart from it, the path shown in errors. Rows are expanded here, in
// place, before anything keeps a pointer into the document.
std::optional<ContentError> Build::readFile(const std::string& path, const std::string& shown,
                                            json& out) {
  std::optional<std::string> text = readFileBytes(path);
  if (!text) return ContentError{shown, "", "", "file not found"};
  // Counted once the bytes are read, so a file that then fails to parse is counted too.
  ++filesRead_;
  // With exceptions turned off, a syntax error gives a discarded value, which the next line turns
  // into a ContentError.
  out = json::parse(*text, nullptr, false);
  if (out.is_discarded()) return ContentError{shown, "", "", "malformed JSON"};
  if (!out.is_object()) return ContentError{shown, "", "", "expected a JSON object"};
  static const json kNoTables = json::object();
  if (auto e = expandRows(out, tables_ ? *tables_ : kNoTables))
    return ContentError{shown, e->object, e->field, e->message};
  return std::nullopt;
}

// Fills nodes in a fixed order: the includes as listed, then the scene's own objects, with
// templates ahead of plain objects in each file. Only when all of them are collected are
// components parsed and references checked, so references may cross files in both directions.
std::optional<ContentError> Build::load(const std::string& scene) {
  if (!Resources::safeRelative(scene) || scene.find('/') != std::string::npos)
    return ContentError{scene, "", "", "not a scene name"};
  std::string shown = "scenes/" + scene + ".json";
  // The references doc and t point at elements of docs_, which must therefore never reallocate
  // while includes are added. The scene takes one place and each include one more; the capacity
  // test below turns a full vector into an error instead of letting it grow.
  docs_.reserve(16);
  docs_.emplace_back();
  if (auto e = readFile(dir_ + "/" + shown, shown, docs_.back())) return e;
  const json& doc = docs_.back();
  if (auto e = parse::keys(doc, {"scene", "include", "templates", "objects"}); !e.empty())
    return ContentError{shown, "", "", e};
  if (doc.contains("scene") && doc["scene"] != scene)
    return ContentError{shown, "", "scene", "names another scene"};
  if (doc.contains("include")) {
    if (!doc["include"].is_array()) return ContentError{shown, "", "include", "expected an array"};
    for (const auto& entry : doc["include"]) {
      // A name, or {"file": name, "position": [x, y]} to place the template where this scene
      // has room for it.
      const json& inc = entry.is_object() && entry.contains("file") ? entry["file"] : entry;
      // An object without "file" was passed through as itself, so it fails the string test here.
      if (!inc.is_string() || !Resources::safeRelative(inc.get<std::string>()))
        return ContentError{shown, "", "include", "expected a template file name"};
      Vec3 shift;
      if (entry.is_object()) {
        if (auto e = parse::keys(entry, {"file", "position"}); !e.empty())
          return ContentError{shown, "", "include", e};
        if (entry.contains("position"))
          if (auto e = parse::vec3(entry["position"], shift); !e.empty())
            return ContentError{shown, "", "include.position", e};
      }
      std::string tshown = "templates/" + inc.get<std::string>() + ".json";
      if (docs_.size() == docs_.capacity())
        return ContentError{shown, "", "include", "too many includes"};
      docs_.emplace_back();
      if (auto e = readFile(dir_ + "/" + tshown, tshown, docs_.back())) return e;
      const json& t = docs_.back();
      if (auto e = parse::keys(t, {"templates", "objects"}); !e.empty())
        return ContentError{tshown, "", "", e};
      if (t.contains("templates"))
        if (auto e = collect(t["templates"], tshown, -1, true)) return e;
      // Marked after the file's templates are collected, so the shift reaches only its plain
      // objects.
      size_t first = nodes.size();
      if (t.contains("objects"))
        if (auto e = collect(t["objects"], tshown, -1, false)) return e;
      // Only roots are moved, as children follow their parent. With a shift of [5, 0, 0], a root
      // at [1, 2, 0] ends at [6, 2, 0] while its child keeps its local position. An object put
      // under another by "under" has a parent by now and is not shifted either.
      for (size_t i = first; i < nodes.size(); ++i)
        if (nodes[i].parent < 0) nodes[i].shift = shift;
    }
  }
  const json& d = docs_.front();
  if (d.contains("templates"))
    if (auto e = collect(d["templates"], shown, -1, true)) return e;
  if (d.contains("objects"))
    if (auto e = collect(d["objects"], shown, -1, false)) return e;
  // nodes no longer grows from here on, so references to its elements stay valid. The shifts must
  // be set by now, because parseNode adds them to the positions.
  for (auto& n : nodes)
    if (auto e = parseNode(n)) return e;
  return checkRefs();
}

// Flattens a tree depth first: each object is appended before its children, which get its index as
// their parent. Only the name, id and place in the tree are read here; the rest waits for
// parseNode.
std::optional<ContentError> Build::collect(const json& list, const std::string& file, int parent,
                                           bool tmpl) {
  if (!list.is_array()) return ContentError{file, "", "", "expected an array of objects"};
  for (const auto& j : list) {
    Node n;
    n.j = &j;
    n.file = file;
    n.parent = parent;
    n.isTemplate = tmpl;
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
      return ContentError{file, "", "name", "every object needs a name"};
    n.name = j["name"].get<std::string>();
    n.id = n.name;
    if (j.contains("id")) {
      if (!j["id"].is_string()) return err(n, "id", "expected a string");
      n.id = j["id"].get<std::string>();
    }
    if (j.contains("under")) {
      if (parent >= 0) return err(n, "under", "only a root object can be put under another");
      // Only objects collected so far can be found, and this one is not yet in ids_, so it cannot
      // be its own host and no cycle can form. An object of the scene can go under one from an
      // include, but not the other way round.
      auto host = j["under"].is_string() ? lookup(j["under"].get<std::string>()) : std::nullopt;
      if (!host) return err(n, "under", "expected the id of one object made before this one");
      // Templates are skipped by wake and looked up separately by check, so a tree has to be
      // wholly one or the other.
      if (nodes[size_t(*host)].isTemplate != tmpl)
        return err(n, "under", "a template and a scene object do not mix");
      n.parent = *host;
    }
    // The index is passed down instead of a pointer, because collecting the children can
    // reallocate nodes.
    int index = int(nodes.size());
    ids_[n.id].push_back(index);
    nodes.push_back(std::move(n));
    if (j.contains("children"))
      if (auto e = collect(j["children"], file, index, tmpl)) return e;
  }
  return std::nullopt;
}

// Fills the node's components from its JSON and stops at the first error. References are kept as
// ids, since checking them needs the behaviours of all nodes to be parsed.
std::optional<ContentError> Build::parseNode(Node& n) {
  const json& j = *n.j;
  // "id", "name", "children" and "under" have already been handled by collect, but must be listed
  // to be accepted here.
  if (auto e =
          parse::keys(j, {"id",        "name",       "active",    "tag",    "layer",    "position",
                          "rotation",  "scale",      "keepAlive", "sprite", "collider", "camera",
                          "canvas",    "rect",       "button",    "text",   "sound",    "animator",
                          "particles", "behaviours", "children",  "under"});
      !e.empty())
    return err(n, "", e);
  auto boolean = [&](const char* k, bool& out) -> std::optional<ContentError> {
    if (!j.contains(k)) return std::nullopt;
    if (!j[k].is_boolean()) return err(n, k, "expected true or false");
    out = j[k].get<bool>();
    return std::nullopt;
  };
  if (auto e = boolean("active", n.active)) return e;
  if (auto e = boolean("keepAlive", n.keepAlive)) return e;
  if (j.contains("tag")) {
    if (!j["tag"].is_string()) return err(n, "tag", "expected a string");
    n.tag = j["tag"].get<std::string>();
  }
  if (j.contains("layer")) {
    if (!j["layer"].is_number_integer()) return err(n, "layer", "expected an integer");
    n.layer = j["layer"].get<int>();
  }
  if (j.contains("position"))
    if (auto e = parse::vec3(j["position"], n.position); !e.empty()) return err(n, "position", e);
  // Done even when the object gives no position, so a shifted root without one lands on the shift
  // itself.
  n.position = n.position + n.shift;
  if (j.contains("rotation")) {
    if (!j["rotation"].is_number()) return err(n, "rotation", "expected a number");
    n.rotation = j["rotation"].get<float>();
  }
  if (j.contains("scale")) {
    // A single number scales all three axes: 2 gives {2, 2, 2}. A pair such as [2, 3] gives {2, 3,
    // 1}, with z set to 1 whatever parse::vec3 left there.
    if (j["scale"].is_number()) {
      float s = j["scale"].get<float>();
      n.scale = {s, s, s};
    } else if (auto e = parse::vec3(j["scale"], n.scale); !e.empty()) {
      return err(n, "scale", e);
    } else if (j["scale"].size() == 2) {
      n.scale.z = 1;
    }
  }
  // The slot is created only when the key is present, so an empty optional means that the object
  // lacks the component. The parse function fills a default-constructed value, which keeps the
  // defaults of keys left out.
  auto component = [&](const char* key, auto& slot, auto fn) -> std::optional<ContentError> {
    if (!j.contains(key)) return std::nullopt;
    slot.emplace();
    if (auto e = fn(j[key], *slot); !e.empty()) return err(n, key, e);
    return std::nullopt;
  };
  if (auto e = component("sprite", n.sprite, parse::sprite)) return e;
  if (auto e = component("collider", n.collider, parse::collider)) return e;
  if (auto e = component("camera", n.camera, parse::camera)) return e;
  if (auto e = component("canvas", n.canvas, parse::canvas)) return e;
  if (auto e = component("rect", n.rect, parse::rect)) return e;
  if (auto e = component("text", n.text, parse::text)) return e;
  if (auto e = component("sound", n.sound, parse::sound)) return e;
  if (auto e = component("particles", n.particles, parse::emitter)) return e;
  if (auto e = component("animator", n.animator, parse::animator)) return e;
  if (n.animator) {
    // Event targets are kept apart from the AnimatorDef in one flat list. With two events in the
    // first state and one in the second, entries 0 and 1 belong to the first and entry 2 to the
    // second. An empty string means the animator's own object. checkRefs and make walk states and
    // events in the same order to pair them up again.
    for (size_t s = 0; s < j["animator"].value("states", json::array()).size(); ++s)
      for (const auto& ev : j["animator"]["states"][s].value("events", json::array()))
        n.eventTargets.push_back(ev.contains("target") && ev["target"].is_string()
                                     ? ev["target"].get<std::string>()
                                     : std::string());
  }
  if (j.contains("button")) {
    const json& b = j["button"];
    if (auto e = parse::keys(b, {"enabled", "interactable", "onClick"}); !e.empty())
      return err(n, "button", e);
    n.button.emplace();
    if (b.contains("enabled")) {
      if (!b["enabled"].is_boolean()) return err(n, "button.enabled", "expected true or false");
      n.button->enabled = b["enabled"].get<bool>();
    }
    if (b.contains("interactable")) {
      if (!b["interactable"].is_boolean())
        return err(n, "button.interactable", "expected true or false");
      n.button->interactable = b["interactable"].get<bool>();
    }
    // value returns a copy that lives only as long as this loop, so Binding has to hold its own
    // strings and not pointers into c.
    for (const auto& c : b.value("onClick", json::array())) {
      if (auto e = parse::keys(c, {"target", "call", "arg"}); !e.empty())
        return err(n, "button.onClick", e);
      if (!c.contains("target") || !c["target"].is_string() || !c.contains("call") ||
          !c["call"].is_string())
        return err(n, "button.onClick", "needs a target id and a call \"Class.Operation\"");
      std::string call = c["call"].get<std::string>();
      // Split at the first dot: "Door.Open" gives class "Door" and operation "Open".
      auto dot = call.find('.');
      if (dot == std::string::npos)
        return err(n, "button.onClick", "call: expected \"Class.Operation\"");
      Binding bind{c["target"].get<std::string>(), call.substr(0, dot), call.substr(dot + 1),
                   std::nullopt};
      if (c.contains("arg")) {
        if (!c["arg"].is_number_integer())
          return err(n, "button.onClick", "arg: expected an integer");
        bind.arg = c["arg"].get<int>();
      }
      n.bindings.push_back(std::move(bind));
    }
  }
  if (j.contains("behaviours")) {
    if (!j["behaviours"].is_array()) return err(n, "behaviours", "expected an array");
    for (const auto& bj : j["behaviours"]) {
      if (auto e = parse::keys(bj, {"class", "enabled", "fields"}); !e.empty())
        return err(n, "behaviours", e);
      if (!bj.contains("class") || !bj["class"].is_string())
        return err(n, "behaviours", "needs a class");
      BehaviourSpec decl;
      decl.info = world_.registry().find(bj["class"].get<std::string>());
      // A class that is registered without a create function cannot be made from content and is
      // reported as unknown too.
      if (!decl.info || !decl.info->create)
        return err(n, "behaviours", "unknown behaviour '" + bj["class"].get<std::string>() + "'");
      if (bj.contains("enabled")) {
        if (!bj["enabled"].is_boolean())
          return err(n, decl.info->name + ".enabled", "expected true or false");
        decl.enabled = bj["enabled"].get<bool>();
      }
      if (bj.contains("fields")) {
        if (!bj["fields"].is_object()) return err(n, decl.info->name, "fields: expected an object");
        // Refers to the JSON in docs_ without copying; checkRefs and make each read the values
        // from there.
        decl.fields = &bj["fields"];
      }
      n.behaviours.push_back(decl);
    }
  }
  return std::nullopt;
}

// Tries out everything that depends on other nodes: field values, button calls and animator
// events. Templates are checked as well, so a bad one shows up on load and not when it is first
// cloned.
std::optional<ContentError> Build::checkRefs() {
  CheckResolver resolver(*this);
  for (auto& n : nodes) {
    for (const auto& decl : n.behaviours) {
      if (!decl.fields) continue;
      // The values are written into a throwaway behaviour, so the same write function that make
      // uses later also does the type checking. A field's error names it as "Class.field".
      auto probe = decl.info->create();
      for (auto it = decl.fields->begin(); it != decl.fields->end(); ++it) {
        std::string where = decl.info->name + "." + it.key();
        const FieldInfo* f = decl.info->field(it.key());
        if (!f) return err(n, where, "unknown field");
        if (f->classLevel || f->readOnly) return err(n, where, "not settable from content");
        if (auto e = f->write(probe.get(), it.value(), resolver); !e.empty())
          return err(n, where, e);
      }
    }
    for (const auto& b : n.bindings) {
      std::string where = "button.onClick " + b.className + "." + b.operation;
      auto t = lookup(b.target);
      if (!t) return err(n, where, "no object '" + b.target + "' (or more than one)");
      const ClassInfo* info = world_.registry().find(b.className);
      if (!info) return err(n, where, "unknown behaviour '" + b.className + "'");
      const OperationInfo* op = info->operation(b.operation);
      if (!op) return err(n, where, "unknown operation");
      if (op->takesInt && !b.arg) return err(n, where, "the operation takes an int arg");
      bool carried = false;
      // The class and the operation existing is not enough; the target object itself must have a
      // behaviour of that class.
      for (const auto& s : nodes[size_t(*t)].behaviours) carried = carried || s.info == info;
      if (!carried) return err(n, where, "object '" + b.target + "' carries no " + b.className);
    }
    if (n.animator) {
      size_t k = 0;
      for (const auto& st : n.animator->states)
        for (const auto& ev : st.events) {
          // k advances once for each event, across all states, to match the flat order of
          // eventTargets.
          const std::string& target = n.eventTargets[k++];
          std::string where = "animator.events " + ev.className + "." + ev.operation;
          // Without a target the event calls a behaviour on the animator's own object.
          const Node* tn = &n;
          if (!target.empty()) {
            auto t = lookup(target);
            if (!t) return err(n, where, "no object '" + target + "'");
            tn = &nodes[size_t(*t)];
          }
          const ClassInfo* info = world_.registry().find(ev.className);
          // Animator events carry no argument, so an operation that takes an int is refused,
          // whereas a button can supply one through "arg".
          if (!info || !info->operation(ev.operation) || info->operation(ev.operation)->takesInt)
            return err(n, where, "unknown operation (or it takes an argument)");
          bool carried = false;
          for (const auto& s : tn->behaviours) carried = carried || s.info == info;
          if (!carried) return err(n, where, "target carries no " + ev.className);
        }
    }
  }
  return std::nullopt;
}

// Works in two passes: the first creates each object with its components and behaviours, the
// second writes what can refer to other objects. In a single pass a field naming a later object
// would have no handle to resolve to.
std::optional<ContentError> Build::make() {
  made_.resize(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    Node& n = nodes[i];
    Object& o = world_.createDetached(n.name, n.isTemplate);
    made_[i] = o.handle();
    // The parent was built earlier in this loop, so its entry in made_ is already set.
    if (n.parent >= 0) {
      Object* p = world_.slot(made_[size_t(n.parent)]);
      o.setParent(p, false);
    }
    o.setActive(n.active);
    o.setTag(n.tag);
    o.setLayer(n.layer);
    o.setLocalPosition(n.position);
    o.setLocalRotation(n.rotation);
    o.setLocalScale(n.scale);
    o.sprite = n.sprite;
    o.collider = n.collider;
    o.camera = n.camera;
    o.canvas = n.canvas;
    o.rect = n.rect;
    o.text = n.text;
    o.sound = n.sound;
    o.button = n.button;
    if (n.particles) {
      o.particles.emplace(*n.particles);
      if (n.particles->playOnAwake) o.particles->play();
    }
    // The flag counts only on scene roots; on a child or a template it is ignored without an
    // error.
    if (n.keepAlive && n.parent < 0 && !n.isTemplate) world_.keepAlive(o);
    for (const auto& decl : n.behaviours) {
      // Attached in the order of n.behaviours, which the second pass relies on to find each one
      // again by its index.
      Behaviour& b = o.attachQuiet(decl.info->create());
      b.setEnabled(decl.enabled);
    }
  }
  BuildResolver resolver(*this);
  for (size_t i = 0; i < nodes.size(); ++i) {
    Node& n = nodes[i];
    Object* o = world_.slot(made_[i]);
    for (size_t k = 0; k < n.behaviours.size(); ++k) {
      const auto& decl = n.behaviours[k];
      if (!decl.fields) continue;
      Behaviour* b = o->behaviours()[k].get();
      for (auto it = decl.fields->begin(); it != decl.fields->end(); ++it)
        if (auto e = decl.info->field(it.key())->write(b, it.value(), resolver); !e.empty())
          return err(n, decl.info->name + "." + it.key(), e);
    }
    // Bindings exist only on nodes that have a button, and checkRefs has resolved each target, so
    // neither dereference needs a test.
    for (const auto& bind : n.bindings)
      o->button->onClick.push_back(
          {*resolver.resolve(bind.target), bind.className, bind.operation, bind.arg});
    if (n.animator) {
      // The targets are filled into a copy, so the node keeps its definition as parsed; the object
      // gets its animator only once the handles are in.
      AnimatorDef def = *n.animator;
      size_t k = 0;
      for (auto& st : def.states)
        for (auto& ev : st.events) {
          const std::string& t = n.eventTargets[k++];
          if (!t.empty()) ev.target = *resolver.resolve(t);
        }
      o->animator.emplace(std::move(def));
    }
  }
  return std::nullopt;
}

// Only roots are handed over, as their children belong to them. Before make has run, made_ is
// empty and nothing happens.
void Build::discard() {
  for (size_t i = 0; i < made_.size(); ++i)
    if (nodes[i].parent < 0)
      if (Object* o = world_.slot(made_[i])) world_.discardUnwoken(*o);
}

void Build::wake() {
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].isTemplate) continue;
    // An awake that ran earlier in this loop may have removed the object, so it is fetched again
    // through its handle and skipped when gone.
    Object* o = world_.get(made_[i]);
    if (!o) continue;
    // The sound starts before the awake of the object's own behaviours.
    if (o->sound && o->sound->playOnAwake) world_.playSound(*o);
    for (size_t k = 0; k < o->behaviours().size(); ++k)
      if (world_.get(made_[i])) world_.runAwake(*o->behaviours()[k]);
  }
}

}  // namespace

// Runs only the load part of Build, so no object is created in the world. Errors in the files come
// first, then missing scene names, then missing template names.
std::optional<ContentError> SceneLoader::check(World& world, const std::string& scene,
                                               const std::vector<std::string>& lookedUp,
                                               const std::vector<std::string>& inTemplates) {
  Build b(world, dir_, filesRead_, tables_.get());
  if (auto e = b.load(scene)) return e;
  // Compares the name, not the id, and one match is enough, so several objects of the same name
  // pass. A template does not satisfy a scene lookup, nor a scene object a template lookup.
  auto missing = [&](const std::vector<std::string>& names,
                     bool templates) -> std::optional<std::string> {
    for (const auto& name : names)
      if (std::none_of(b.nodes.begin(), b.nodes.end(),
                       [&](const Node& n) { return n.isTemplate == templates && n.name == name; }))
        return name;
    return std::nullopt;
  };
  if (auto name = missing(lookedUp, false))
    return ContentError{"scenes/" + scene + ".json", *name, "",
                        "no object of that name (the game looks it up by name)"};
  if (auto name = missing(inTemplates, true))
    return ContentError{"scenes/" + scene + ".json", *name, "",
                        "no template object of that name (the game looks it up in the clones)"};
  return std::nullopt;
}

// The new objects are complete before beforeAwake runs, so a failing scene returns while the old
// one is still untouched, and no awake code runs before that callback has finished.
std::optional<ContentError> SceneLoader::build(World& world, const std::string& scene,
                                               const std::function<void()>& beforeAwake) {
  Build b(world, dir_, filesRead_, tables_.get());
  if (auto e = b.load(scene)) return e;
  if (auto e = b.make()) {
    b.discard();
    return e;
  }
  if (beforeAwake) beforeAwake();
  b.wake();
  return std::nullopt;
}

// Stores a copy, so the caller's JSON need not live on. Build holds a plain pointer to it, so the
// tables must not be replaced during a check or build.
void SceneLoader::setTables(const json& tables) {
  tables_ = std::make_shared<const json>(tables);
}

// Sorted because directory order is unspecified; the check then visits scenes in the same order on
// each run.
std::vector<std::string> SceneLoader::sceneNames() const {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a missing folder gives an empty list instead of an exception. "Menu.json"
  // is listed as "Menu", and files with another extension are skipped.
  for (const auto& e : fs::directory_iterator(dir_ + "/scenes", ec))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Builds a temporary SceneCheck from the lists and runs it to its end, so both ways of checking
// share the same rules.
std::optional<ContentError> SceneLoader::checkAll(World& world,
                                                  const std::vector<std::string>& required,
                                                  const std::vector<std::string>& requiredFiles,
                                                  const std::vector<SceneLookups>& lookups) {
  return SceneCheck({required, requiredFiles, lookups}).run(world);
}

}  // namespace cake
