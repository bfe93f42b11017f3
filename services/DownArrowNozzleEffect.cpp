#include "services/DownArrowNozzleEffect.h"

namespace cake {

void DownArrowNozzleEffect::start() {}

}  // namespace cake
