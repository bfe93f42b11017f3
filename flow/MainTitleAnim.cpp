/*
 * Starts the title's second animation by name, and does nothing if the title or its animator is
 * absent.
 */
#include "flow/MainTitleAnim.h"

#include "flow/MainMenuNames.h"
#include "platform/World.h"

namespace cake {

void MainTitleAnim::SecondAnim() {
  if (Object* title = world().find(names::kTitleAnim); title && title->animator)
    title->animator->play("TitelAnim2nd");
}

}  // namespace cake
