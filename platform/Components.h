#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace cake {

/// A picture drawn at its object. For objects under a canvas it is the on-screen image.
struct Sprite {
  std::string image;         ///< resource path under content/images, without ".svg"
  Color tint;                ///< multiplied with the picture; alpha 0 hides it
  int order = 0;             ///< drawing order: higher is drawn later (on top)
  std::optional<Vec2> size;  ///< drawn size in world units (or canvas pixels); else the image's
  /// A backdrop: on a screen of another shape it goes on, mirrored about its edges, into the
  /// bars around the reference frame (a world sprite only).
  bool extend = false;
  /// The resource name: the last component of the image path ("Shape3").
  std::string imageName() const {
    auto slash = image.find_last_of('/');
    return slash == std::string::npos ? image : image.substr(slash + 1);
  }
};

/// The shape of a collider.
enum class ColliderShape { Box, Circle };

/// A tap area or trigger. Sizes are in local units and follow the object's world scale.
struct Collider {
  ColliderShape shape = ColliderShape::Box;
  Vec2 size{1, 1};       ///< box width and height
  float radius = 0.5f;   ///< circle radius
  Vec2 offset;           ///< centre relative to the object
  bool trigger = false;  ///< reports contacts without blocking
  bool enabled = true;   ///< switched off: no touches, rays or contacts
};

/// A click binding from content or code: calls an operation of a behaviour class on an object.
struct ButtonBinding {
  ObjectHandle target;     ///< object that carries the behaviour
  std::string className;   ///< e.g. "CakeMaking"
  std::string operation;   ///< e.g. "MoldButtons"
  std::optional<int> arg;  ///< the int passed, when the operation takes one
};

/// An on-screen button. Its touch area is the object's rectangle.
struct Button {
  bool enabled = true;       ///< a disabled button takes no touches at all
  bool interactable = true;  ///< a not-interactable button takes the touch but does nothing
  std::vector<ButtonBinding> onClick;
  std::vector<ButtonBinding> onRefused;  ///< called instead when tapped while not interactable
};

/// How a label's text is aligned in its rectangle.
enum class TextAlign { Left, Center, Right };

/// A text label.
struct Text {
  std::string text;
  float size = 40;  ///< font size in canvas pixels (or world units x 100)
  Color color{0.2f, 0.12f, 0.08f, 1};
  TextAlign align = TextAlign::Center;
};

/// The orthographic camera: shows 2 * orthoSize units high and aspect times that wide.
struct Camera {
  float orthoSize = 3;
  float aspect = 1.5f;
};

/// Marks the root of an on-screen interface laid out on the reference canvas.
struct Canvas {
  int order = 0;  ///< canvases with higher order are drawn above and touched first
};

/// The rectangle of an interface element, in canvas pixels (before scale).
struct UiRect {
  Vec2 size{100, 100};
  bool blocksTouches = false;  ///< panels and images that swallow touches behind them
};

/// A sound source with its own clip and settings.
struct SoundSource {
  std::string clip;  ///< path under content/sounds, with extension
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;
  bool music = false;  ///< streamed as background music
};

}  // namespace cake
