#include "services/LeftArrowEffect.h"

namespace cake {

void LeftArrowEffect::start() {}

}  // namespace cake
