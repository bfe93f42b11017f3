#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Handle.h"

namespace cake {

class Object;
class World;

/// What went wrong in a content file: the file, the object and the field, and why.
struct ContentError {
  std::string file, object, field, message;
  /// "file: object 'X': field 'Y': message".
  std::string text() const;
};

/// The objects a scene's code looks up by name: the scene's file, with its includes, must hold
/// a (non-template) object of each name.
struct SceneLookups {
  std::string scene;                       ///< the scene name
  std::vector<std::string> names;          ///< the object names its code finds
  std::vector<std::string> inTemplates{};  ///< names its code finds in clones of its templates
};

/// Reads scenes (content/scenes/NAME.json) and shared template files (content/templates/) and
/// builds their objects in a world. Checks everything first: an unknown behaviour, field or
/// operation, a value of the wrong type, or a reference to an object that does not exist is an
/// error naming the file, the object and the field, and nothing is built.
///
/// A scene file: {"scene": NAME, "include": [shared file names, or {"file": NAME, "position":
/// [x,y,z]} that moves the shared file's root objects by that much], "templates": [objects],
/// "objects": [objects]}. A shared file (content/templates/NAME.json) holds "templates" and
/// "objects" that become part of every scene including it. An object: {"name", "id" (file-unique
/// key, default the name), "active", "tag", "layer", "position" [x,y,z], "rotation" deg, "scale"
/// [x,y,z] or number, "keepAlive", "sprite" {"image","tint","order","size","extend"}, "collider"
/// {"shape": "box"|"circle", "size","radius","offset","trigger","enabled"}, "camera"
/// {"size","aspect"}, "canvas"
/// {"order"}, "rect" {"size","blocks"}, "button" {"enabled","interactable","onClick":
/// [{"target": id, "call": "Class.Operation", "arg": int}]}, "text" {"text","size","color",
/// "align"}, "sound" {"clip","loop","playOnAwake","volume","music"}, "animator" {"enabled",
/// "initial","states": [{"name","duration","loop","next","keys": [{"time","position",
/// "rotation","scale"}],"events": [{"time","target","call"}]}],"transitions": [{"trigger",
/// "to"}]}, "particles" {emitter fields}, "behaviours": [{"class","enabled","fields": {}}],
/// "children": [objects], "under": id}. References name an object by id, in this file or its
/// includes; "under" puts a root object under an object made before it, as its last child.
///
/// Rows: an object with "repeat": TABLE (or {"table": TABLE, "spread": [dx, dy, dz]}) stands for
/// one object per row of that table (setTables), in row order. In it and its children a string
/// "{key}" becomes the row's value of that key (a number stays a number) and "{key}" inside a
/// longer string its text; "spread" lays the rows out that far apart, centred on the object's
/// position. Anywhere in a file "{#TABLE}" is the number of rows of the table, and a number given
/// as {"rows": TABLE, "each": d, "plus": p} is rows × d + p (a panel that holds its rows).
class SceneLoader {
 public:
  /// Serves the content folder at contentDir.
  explicit SceneLoader(std::string contentDir) : dir_(std::move(contentDir)) {}

  /// Checks a scene file without building it, that it holds an object of each name in
  /// lookedUp and that its templates hold one of each name in inTemplates; the first error,
  /// or nothing.
  std::optional<ContentError> check(World& world, const std::string& scene,
                                    const std::vector<std::string>& lookedUp = {},
                                    const std::vector<std::string>& inTemplates = {});
  /// Checks that every required scene has its file, that every required file (a path relative
  /// to the content folder) is there, that every operation a class calls later by name is one
  /// it offers, then every scene under content/scenes, each with the names its code looks up;
  /// the first error, or nothing. SceneCheck makes the same check in steps.
  std::optional<ContentError> checkAll(World& world, const std::vector<std::string>& required = {},
                                       const std::vector<std::string>& requiredFiles = {},
                                       const std::vector<SceneLookups>& lookups = {});
  /// Reads and checks the scene once, then builds its objects in the world. When every object
  /// is built, beforeAwake runs (the world unloads the old scene there), then awake runs for
  /// each behaviour in file order. On an error nothing of the new scene is left and
  /// beforeAwake does not run.
  std::optional<ContentError> build(World& world, const std::string& scene,
                                    const std::function<void()>& beforeAwake = {});
  /// The tables that objects with "repeat" are made over: a JSON object of named arrays of
  /// rows (objects of scalar values). Set before the first check or build.
  void setTables(const nlohmann::json& tables);
  /// The content folder.
  const std::string& folder() const { return dir_; }
  /// Names of every scene file, sorted.
  std::vector<std::string> sceneNames() const;
  /// How many content files were read so far (a scene load reads each of its files once).
  size_t filesRead() const { return filesRead_; }

 private:
  std::string dir_;
  size_t filesRead_ = 0;
  std::shared_ptr<const nlohmann::json> tables_;
};

}  // namespace cake
