#include "platform/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace cake {

namespace {

// A looping state crosses its end at most this often in one update; a longer frame skips ahead.
constexpr int kMaxWraps = 64;

// The offsets at time t: linear between the keys around it, held before the first and after
// the last. Keys are sorted by time.
AnimKey sample(const std::vector<AnimKey>& keys, float t) {
  if (!(t > keys.front().time)) return keys.front();
  if (t >= keys.back().time) return keys.back();
  auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float v, const AnimKey& k) { return v < k.time; });
  const AnimKey& a = *(hi - 1);
  const AnimKey& b = *hi;
  float span = b.time - a.time;
  float f = span > 0 ? (t - a.time) / span : 1;
  AnimKey k;
  k.time = t;
  k.position = lerp(a.position, b.position, f);
  k.rotation = lerp(a.rotation, b.rotation, f);
  k.scale = lerp(a.scale, b.scale, f);
  return k;
}

}  // namespace

Animator::Animator(AnimatorDef def) : def_(std::move(def)), enabled_(def_.enabled) {
  for (auto& s : def_.states)
    std::stable_sort(s.keys.begin(), s.keys.end(),
                     [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
  requested_ = def_.initial.empty() && !def_.states.empty() ? 0 : indexOf(def_.initial);
}

int Animator::indexOf(const std::string& name) const {
  for (size_t i = 0; i < def_.states.size(); ++i)
    if (def_.states[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::setTrigger(const std::string& trigger) {
  pendingTrigger_ = trigger;
}

bool Animator::play(const std::string& state) {
  int i = indexOf(state);
  if (i < 0) return false;
  requested_ = i;
  return true;
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  int i = requested_ >= 0 ? requested_ : current_;
  return i >= 0 ? def_.states[size_t(i)].name : kNone;
}

void Animator::takeRequest(Object& owner) {
  if (current_ < 0 && requested_ >= 0) enter(owner, std::exchange(requested_, -1));  // first state
  if (requested_ >= 0) {
    int i = requested_;
    requested_ = -1;
    pendingTrigger_.clear();  // an explicit play wins over a trigger of the same frame
    enter(owner, i);
    return;
  }
  if (pendingTrigger_.empty()) return;
  for (const auto& t : def_.transitions) {
    if (t.trigger != pendingTrigger_) continue;
    if (int to = indexOf(t.to); to >= 0) enter(owner, to);
    break;
  }
  pendingTrigger_.clear();
}

void Animator::restore(Object& owner) const {
  owner.setLocalPosition(basePos_);
  owner.setLocalRotation(baseRot_);
  owner.setLocalScale(baseScale_);
}

void Animator::enter(Object& owner, int index) {
  if (hasBase_) restore(owner);
  basePos_ = owner.localPosition();
  baseRot_ = owner.localRotation();
  baseScale_ = owner.localScale();
  hasBase_ = false;
  current_ = index;
  time_ = 0;
  fresh_ = true;
}

void Animator::write(Object& owner, const AnimKey& k) {
  owner.setLocalPosition(basePos_ + k.position);
  owner.setLocalRotation(baseRot_ + k.rotation);
  owner.setLocalScale(
      Vec3{baseScale_.x * k.scale.x, baseScale_.y * k.scale.y, baseScale_.z * k.scale.z});
  hasBase_ = true;
}

void Animator::collect(const AnimState& s, float from, float to, bool closed,
                       std::vector<AnimEvent>& due) {
  for (const auto& e : s.events)
    if ((closed ? e.time >= from : e.time > from) && e.time <= to) due.push_back(e);
}

void Animator::advanceLoop(Object& owner, const AnimState& s, float dt, bool closed,
                           std::vector<AnimEvent>& due) {
  float t0 = time_, t1 = time_ + dt;
  for (int wraps = 0; t1 >= s.duration && wraps < kMaxWraps; ++wraps) {
    collect(s, t0, s.duration, closed, due);
    t0 = 0;
    t1 -= s.duration;
    closed = true;  // a new lap begins: its time-0 events are due again
  }
  if (t1 >= s.duration) t1 = std::fmod(t1, s.duration);
  collect(s, t0, t1, closed, due);
  time_ = t1;
  if (!s.keys.empty()) write(owner, sample(s.keys, time_));
}

bool Animator::moving() const {
  if (!enabled_) return false;
  if (requested_ >= 0 || !pendingTrigger_.empty() || fresh_) return true;
  if (current_ < 0) return false;
  const AnimState& s = def_.states[static_cast<size_t>(current_)];
  return s.duration > 0 && (s.loop || time_ < s.duration);
}

void Animator::update(Object& owner, float dt) {
  if (!enabled_) return;
  takeRequest(owner);
  float left = std::isfinite(dt) && dt > 0 ? dt : 0;
  std::vector<AnimEvent> due;  // stays unallocated unless an event fires
  // A state that ends hands the rest of the frame to its next state; zero-length chains are
  // bounded by the number of states.
  for (size_t hop = 0; current_ >= 0 && hop <= def_.states.size(); ++hop) {
    const AnimState& s = def_.states[size_t(current_)];
    bool closed = std::exchange(fresh_, false);
    if (s.loop && s.duration > 0) {
      advanceLoop(owner, s, left, closed, due);
      break;
    }
    float end = std::max(s.duration, 0.0f);
    if (!closed && time_ >= end) break;  // ended earlier and stays: writes nothing more
    float from = time_;
    time_ = std::min(from + left, end);
    collect(s, from, time_, closed, due);
    if (time_ < end) {
      if (!s.keys.empty()) write(owner, sample(s.keys, time_));
      break;
    }
    if (end > 0 && !s.keys.empty()) write(owner, s.keys.back());
    int next = s.loop || s.next.empty() ? -1 : indexOf(s.next);
    if (next < 0) break;
    left = from + left - end;
    enter(owner, next);
  }
  // Called last: an operation may change this machine or even remove it with its object.
  if (!due.empty()) fire(owner.world(), owner.handle(), due);
}

void Animator::fire(World& world, ObjectHandle owner, const std::vector<AnimEvent>& due) {
  for (const auto& e : due) {
    Object* target = world.get(e.target ? e.target : owner);
    if (!target) continue;
    if (Behaviour* b = target->getByClass(e.className)) world.call(*b, e.operation);
  }
}

}  // namespace cake
