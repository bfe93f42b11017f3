/*
 * Builds picture paths from the numbers of an order and puts such a path on a sprite. The path
 * builders check no range; a number without a picture shows up only when setSpriteImage asks for
 * its size.
 */
#include "flow/OrderImages.h"

#include "platform/World.h"

namespace cake {

// The folder number is the shape and the file number the colour, though both are called Shape:
// shape 2 in colour 3 gives "CustomerOrder/ColoredShap/Shape2/Shape3".
std::string cakeBodyImage(int shape, int colour) {
  return "CustomerOrder/ColoredShap/Shape" + std::to_string(shape) + "/Shape" +
         std::to_string(colour);
}

std::string cakeCreamImage(int shape, int cream) {
  return "CustomerOrder/Creams/CreamShape" + std::to_string(shape) + "/Cream" +
         std::to_string(cream);
}

std::string toppingImage(int shape, int topping) {
  return "CustomerOrder/Toppings/ToppingShape" + std::to_string(shape) + "/Topping" +
         std::to_string(topping);
}

std::string centerToppingImage(int centre) {
  return "CustomerOrder/Centre Pieces/CenterTopping" + std::to_string(centre);
}

void setSpriteImage(Object& obj, const std::string& image) {
  if (!obj.sprite) return;
  obj.sprite->image = image;
  // Asking for the size logs a missing picture, window or not.
  obj.world().resources().imageSize(image, obj.world().log());
}

}  // namespace cake
