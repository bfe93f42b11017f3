#pragma once

#include <optional>

#include "platform/Math.h"

namespace cake {

class Object;

/// The size a sprite is drawn at before the object's scale: its set size, else the image's own
/// size (pixels / 100 for world sprites, pixels for interface images); nothing when the image
/// is missing and no size is set. Computes the same with or without a window.
std::optional<Vec2> spriteBaseSize(Object& obj);

/// The sprite's drawn bounds: world units for world objects, canvas pixels for interface
/// objects; the axis-aligned box of the rotated, scaled picture. Nothing without a sprite.
std::optional<Rect> spriteBounds(Object& obj);

/// An interface element's rectangle in canvas pixels (rect size, else sprite size, times scale).
Rect uiRect(Object& obj);

/// A world collider's bounds in world units. Nothing without a collider.
std::optional<Rect> colliderBounds(const Object& obj);

/// An interface element's rectangle (canvas pixels) on the reference screen (min top left).
Rect screenRect(const Rect& canvasRect);

/// The object's touch area in reference screen pixels (min is the top-left corner): an enabled
/// button's rectangle, else its enabled collider; nothing when neither can take a touch.
std::optional<Rect> touchArea(Object& obj);

/// The centre of the object's touch area in reference screen pixels: a button's (or interface
/// element's) rectangle, else its collider, else its sprite's bounds, else its position.
Vec2 touchCentre(Object& obj);

}  // namespace cake
