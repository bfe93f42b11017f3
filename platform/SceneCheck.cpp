/*
 * Makes the content check resumable: the first step runs checkNames, which fills scenes_, and each
 * later step hands one scene to the world's loader. done_ is set by the step that finds an error
 * or checks the last scene, so run is only step in a loop.
 */
#include "platform/SceneCheck.h"

#include <algorithm>

#include "platform/Registry.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace cake {

namespace {
bool has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

std::optional<ContentError> SceneCheck::step(World& world) {
  if (done_) return std::nullopt;
  std::optional<ContentError> bad;
  if (!started_) {
    started_ = true;
    bad = checkNames(world);
  } else {
    // next_ is in range here: checkNames fails on an empty list, and done_ is set as soon as next_
    // reaches the end.
    const std::string& scene = scenes_[next_++];
    auto l = std::find_if(def_.lookups.begin(), def_.lookups.end(),
                          [&](const SceneLookups& s) { return s.scene == scene; });
    bad = l == def_.lookups.end() ? world.loader().check(world, scene)
                                  : world.loader().check(world, scene, l->names, l->inTemplates);
  }
  // With two scenes the check takes three steps: the names, then next_ going from 0 to 1, then
  // from 1 to 2, which equals the size.
  done_ = bad.has_value() || next_ == scenes_.size();
  return bad;
}

std::optional<ContentError> SceneCheck::run(World& world) {
  while (!done_)
    if (auto bad = step(world)) return bad;
  return std::nullopt;
}

std::optional<ContentError> SceneCheck::checkNames(World& world) {
  scenes_ = world.loader().sceneNames();
  for (const auto& r : def_.required)
    if (!has(scenes_, r))
      return ContentError{"scenes/" + r + ".json", "", "",
                          "file not found (the game loads this scene by name)"};
  for (const auto& f : def_.requiredFiles)
    if (!world.resources().file(f))
      return ContentError{f, "", "", "file not found (the game cannot run without it)"};
  // These calls are made by name and carry no argument, so an operation that takes an int fails
  // here just like a missing one.
  for (const auto& info : world.registry().classes())
    for (const auto& name : info->invokes)
      if (const OperationInfo* op = info->operation(name); !op || op->takesInt)
        return ContentError{"behaviour classes", info->name, "invoke " + name,
                            "no operation of that name without arguments"};
  if (scenes_.empty())
    return ContentError{world.loader().folder() + "/scenes", "", "", "no scene files"};
  for (const auto& l : def_.lookups)
    if (!has(scenes_, l.scene))
      return ContentError{"scenes/" + l.scene + ".json", "", "",
                          "file not found (the game looks up objects in it)"};
  return std::nullopt;
}

}  // namespace cake
