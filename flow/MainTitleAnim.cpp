#include "flow/MainTitleAnim.h"

#include "platform/World.h"

namespace cake {

void MainTitleAnim::SecondAnim() {
  if (Object* title = world().find("TitleAnim"); title && title->animator)
    title->animator->play("TitelAnim2nd");
}

}  // namespace cake
