/*
 * Binds the button's click by method name to a handler that sets stop before it starts the wait,
 * so presses during the two seconds start no second load.
 */
#include "flow/GoToNextSceneDirect.h"

#include "platform/Registry.h"
#include "platform/World.h"

namespace cake {

void GoToNextSceneDirect::start() {
  Object& me = object();
  if (me.button)
    me.button->onClick.push_back({me.handle(), classInfo().name, "GoToNextScene", std::nullopt});
}

void GoToNextSceneDirect::GoToNextScene() {
  if (stop) return;
  stop = true;
  startRoutine(LoadLater());
}

Routine GoToNextSceneDirect::LoadLater() {
  co_await Wait{2.0f};
  world().loadSceneAsync(nextSceneName);
}

}  // namespace cake
