#include "platform/Input.h"

#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Bounds.h"
#include "platform/Object.h"
#include "platform/View.h"
#include "platform/World.h"

namespace cake {

void forEachEnabledBehaviour(World& world, ObjectHandle object,
                             const std::function<void(Behaviour&)>& fn) {
  Object* obj = world.get(object);
  if (!obj) return;
  std::vector<BehaviourHandle> handles;
  handles.reserve(obj->behaviours().size());
  for (const auto& b : obj->behaviours()) handles.push_back(b->handle());
  for (BehaviourHandle h : handles) {
    Object* now = world.get(object);
    if (!now || !now->activeInHierarchy()) return;
    Behaviour* b = world.get(h);
    if (b && b->enabled()) fn(*b);
  }
}

namespace {

// Interface elements that take a touch: enabled buttons and panels that swallow touches.
bool takesTouches(const Object& o) {
  return (o.button && o.button->enabled) || (o.rect && o.rect->blocksTouches);
}

struct UiHit {
  Object* element = nullptr;
  int canvasOrder = 0;
};

bool under(Object& element, Vec2 screen) {
  return uiRect(element).contains(View::screenToCanvas(screen));
}

// Walks one subtree in drawing order; an element drawn later at the same canvas order, or under
// a canvas of higher order, lies on top and replaces the current best.
void findTopmost(Object& o, Vec2 screen, const Canvas* canvas, UiHit& best) {
  if (!o.activeSelf() || o.destroying()) return;
  if (o.canvas) canvas = &*o.canvas;
  if (canvas && takesTouches(o) && (!best.element || canvas->order >= best.canvasOrder) &&
      under(o, screen))
    best = {&o, canvas->order};
  for (int i = 0; i < o.childCount(); ++i)
    if (Object* c = o.child(i)) findTopmost(*c, screen, canvas, best);
}

Object* uiUnder(World& world, Vec2 screen) {
  UiHit best;
  for (Object* root : world.roots()) findTopmost(*root, screen, nullptr, best);
  return best.element;
}

TouchEvent touchAt(World& world, Vec2 screen) {
  return {screen, View::of(world).screenToWorld(screen, 0)};
}

}  // namespace

void Input::push(TouchPhase phase, Vec2 screen) {
  queue_.push_back({phase, screen});
}

void Input::process(World& world) {
  // Events that callbacks push now belong to the next frame.
  std::deque<Event> batch;
  batch.swap(queue_);
  downThisFrame_ = false;
  upThisFrame_ = false;
  for (const Event& e : batch) handle(world, e);
  if (down_ && !downThisFrame_) drag(world);
}

void Input::handle(World& world, const Event& e) {
  switch (e.phase) {
    case TouchPhase::Down:
      // One finger only: a second down first lets go of the touch still held.
      if (down_) touchUp(world, pos_);
      touchDown(world, e.screen);
      break;
    case TouchPhase::Move:
      pos_ = e.screen;
      break;
    case TouchPhase::Up:
      if (down_) touchUp(world, e.screen);
      break;
  }
}

void Input::touchDown(World& world, Vec2 screen) {
  down_ = true;
  downThisFrame_ = true;
  pos_ = screen;
  pressedUi_ = {};
  pressedObject_ = {};
  // The bars beside the reference frame show only the backdrop: a touch there reaches nothing.
  if (!(screen.x >= 0 && screen.x <= kRefWidth && screen.y >= 0 && screen.y <= kRefHeight)) return;
  if (Object* ui = uiUnder(world, screen)) {
    // The interface lies over the world: the touch ends here.
    pressedUi_ = ui->handle();
    lastHit_ = ui->name();
    return;
  }
  TouchEvent ev = touchAt(world, screen);
  auto hits = world.physics().pointQuery(world, {ev.world.x, ev.world.y});
  if (hits.empty()) return;
  Object* obj = world.get(hits.front());
  if (!obj) return;
  pressedObject_ = obj->handle();
  lastHit_ = obj->name();
  forEachEnabledBehaviour(world, pressedObject_, [&](Behaviour& b) { b.onTouchDown(ev); });
}

void Input::touchUp(World& world, Vec2 screen) {
  down_ = false;
  upThisFrame_ = true;
  pos_ = screen;
  ObjectHandle ui = std::exchange(pressedUi_, {});
  ObjectHandle pressed = std::exchange(pressedObject_, {});
  if (Object* element = world.get(ui)) {
    lastHit_ = element->name();
    click(world, *element, screen);
    return;
  }
  Object* obj = world.get(pressed);
  if (!obj) return;
  lastHit_ = obj->name();
  TouchEvent ev = touchAt(world, screen);
  forEachEnabledBehaviour(world, pressed, [&](Behaviour& b) { b.onTouchUp(ev); });
  // A tap needs the finger to come up on the same collider, as the up callbacks left things.
  auto hits = world.physics().pointQuery(world, {ev.world.x, ev.world.y});
  if (!hits.empty() && hits.front() == pressed)
    forEachEnabledBehaviour(world, pressed, [&](Behaviour& b) { b.onTap(ev); });
}

void Input::click(World& world, Object& element, Vec2 screen) {
  if (!element.button) return;  // a blocking panel only swallows the touch
  const Button& button = *element.button;
  if (!button.enabled || !element.activeInHierarchy()) return;
  if (!under(element, screen)) return;  // slid off the button
  // A handler may destroy the button or the targets: keep a copy, look each target up anew.
  std::vector<ButtonBinding> bindings = button.interactable ? button.onClick : button.onRefused;
  for (const ButtonBinding& binding : bindings) {
    Object* target = world.get(binding.target);
    if (!target) continue;
    if (Behaviour* b = target->getByClass(binding.className))
      world.call(*b, binding.operation, binding.arg);
  }
}

void Input::drag(World& world) {
  if (!world.get(pressedObject_)) return;
  TouchEvent ev = touchAt(world, pos_);
  forEachEnabledBehaviour(world, pressedObject_, [&](Behaviour& b) { b.onTouchDrag(ev); });
}

}  // namespace cake
