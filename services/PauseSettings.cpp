#include "services/PauseSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/World.h"

namespace cake {

void installResumeOverlay(World& world) {
  std::ifstream in(world.resources().root() + "/settings.json");
  nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("pause")) return;
  const nlohmann::json& pause = root["pause"];
  if (!pause.is_object() || !pause.contains("overlay") || !pause["overlay"].is_string()) {
    world.log().error("settings.json: pause: expected {\"overlay\": a canvas name}");
    return;
  }
  world.resumeHold().setOverlay(pause["overlay"].get<std::string>());
}

}  // namespace cake
