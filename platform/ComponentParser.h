#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/Animator.h"
#include "platform/Components.h"
#include "platform/Particles.h"

namespace cake {

/// Reads the component blocks of a content object. Each returns an empty string on success,
/// else "field: what is wrong". Object references inside (button targets, animation event
/// targets) are left for the loader, which resolves them.
namespace parse {

std::string sprite(const nlohmann::json& j, Sprite& out);
std::string collider(const nlohmann::json& j, Collider& out);
std::string camera(const nlohmann::json& j, Camera& out);
std::string canvas(const nlohmann::json& j, Canvas& out);
std::string rect(const nlohmann::json& j, UiRect& out);
std::string text(const nlohmann::json& j, Text& out);
std::string sound(const nlohmann::json& j, SoundSource& out);
std::string emitter(const nlohmann::json& j, EmitterDef& out);
/// Reads states and transitions; event targets stay unresolved (loader's job).
std::string animator(const nlohmann::json& j, AnimatorDef& out);
/// Reads a 2- or 3-number array.
std::string vec3(const nlohmann::json& j, Vec3& out);
/// Reads a 2-number array.
std::string vec2(const nlohmann::json& j, Vec2& out);
/// Reads a 3- or 4-number array.
std::string color(const nlohmann::json& j, Color& out);
/// Checks that every key of object j is in the allowed list.
std::string keys(const nlohmann::json& j, std::initializer_list<const char*> allowed);

}  // namespace parse
}  // namespace cake
