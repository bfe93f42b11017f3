#include "services/ButtonEffect.h"

namespace cake {

void ButtonEffect::start() {}

}  // namespace cake
