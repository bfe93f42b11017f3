/*
 * Passes the canvas name under "pause" in settings.json to the world's resume hold, which is left
 * untouched when the file or the section is absent.
 */
#include "services/PauseSettings.h"

#include <nlohmann/json.hpp>

#include "platform/FileBytes.h"
#include "platform/World.h"

namespace cake {

void installResumeOverlay(World& world) {
  std::optional<std::string> text = readFileBytes(world.resources().root() + "/settings.json");
  if (!text) return;
  // The false turns parse exceptions off: malformed text comes back as a discarded value.
  nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("pause")) return;
  const nlohmann::json& pause = root["pause"];
  if (!pause.is_object() || !pause.contains("overlay") || !pause["overlay"].is_string()) {
    world.log().error("settings.json: pause: expected {\"overlay\": a canvas name}");
    return;
  }
  world.resumeHold().setOverlay(pause["overlay"].get<std::string>());
}

}  // namespace cake
