#pragma once

#include "platform/Handle.h"

namespace cake {

class World;

/// Shows (true) or hides (false) the object a content reference holds; a reference to
/// nothing, or to an object that is gone, is left alone.
void setShown(World& world, ObjectHandle object, bool shown);

}  // namespace cake
