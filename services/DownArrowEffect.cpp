#include "services/DownArrowEffect.h"

namespace cake {

void DownArrowEffect::start() {}

}  // namespace cake
