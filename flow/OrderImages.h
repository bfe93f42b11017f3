#pragma once

#include <string>

namespace cake {

class Object;

/// The order pictures. A number names the same picture in every scene: shapes count from 1,
/// colours, creams, toppings and centre toppings from 0.

/// The cake body of a layer of that shape and colour.
std::string cakeBodyImage(int shape, int colour);
/// The cream on a layer of that shape.
std::string cakeCreamImage(int shape, int cream);
/// The topping for a cake of that shape.
std::string toppingImage(int shape, int topping);
/// The centre topping (the same for every shape).
std::string centerToppingImage(int centre);

/// Sets the object's sprite picture; a picture that does not exist is logged (once) and the
/// sprite draws nothing. An object without a sprite is left alone.
void setSpriteImage(Object& obj, const std::string& image);

}  // namespace cake
