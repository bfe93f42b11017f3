#include "services/ScaleBtnEffect.h"

namespace cake {

void ScaleBtnEffect::start() {}

}  // namespace cake
