#include "platform/Motion.h"

#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/World.h"

namespace cake {

namespace {

// Summed frame times fall a hair short of a round duration; without this slack a 0.5 s motion
// at 60 fps would end one frame late.
constexpr float kEndSlack = 1e-5f;

// Lands exactly on the end points, where lerp's rounding would miss them.
Vec3 mix(Vec3 a, Vec3 b, float e) {
  return e == 1 ? b : e == 0 ? a : lerp(a, b, e);
}

}  // namespace

MotionId Motions::start(Object& target, const MotionDef& def, std::function<void()> onComplete,
                        BehaviourHandle guard) {
  Live m;
  m.id = nextId_++;
  m.target = target.handle();
  m.def = def;
  m.onComplete = std::move(onComplete);
  m.guard = guard;
  m.hasGuard = bool(guard);
  motions_.push_back(std::move(m));
  return motions_.back().id;
}

void Motions::stopAll(const Object& target) {
  std::erase_if(motions_, [h = target.handle()](const Live& m) { return m.target == h; });
}

void Motions::pauseAll(const Object& target) {
  for (Live& m : motions_)
    if (m.target == target.handle()) m.paused = true;
}

void Motions::resumeAll(const Object& target) {
  for (Live& m : motions_)
    if (m.target == target.handle()) m.paused = false;
}

int Motions::count(const Object& target) const {
  return static_cast<int>(std::count_if(motions_.begin(), motions_.end(), [&](const Live& m) {
    return m.target == target.handle() && !m.dead;
  }));
}

bool Motions::anyRunning() const {
  return std::any_of(motions_.begin(), motions_.end(),
                     [](const Live& m) { return !m.paused && !m.dead; });
}

void Motions::update(World& world, float dt) {
  struct Done {
    std::function<void()> fn;
    ObjectHandle target;
    BehaviourHandle guard;
    bool hasGuard;
  };
  std::vector<Done> done;
  for (Live& m : motions_) {
    Object* o = world.get(m.target);
    if (!o) {
      m.dead = true;  // the object went: the motion ends silently
      continue;
    }
    if (m.paused || dt <= 0 || !step(m, *o, dt)) continue;
    m.dead = true;
    if (m.onComplete) done.push_back({std::move(m.onComplete), m.target, m.guard, m.hasGuard});
  }
  std::erase_if(motions_, [](const Live& m) { return m.dead; });

  // Callbacks may start motions or destroy objects, so they run once the list is settled; an
  // earlier callback may also have destroyed a later one's object or owner.
  for (Done& d : done) {
    if (!world.get(d.target)) continue;
    if (d.hasGuard && !world.get(d.guard)) continue;
    d.fn();
  }
}

void Motions::begin(Live& m, Object& o) {
  const MotionDef& d = m.def;
  float distance = 0;
  switch (d.kind) {
    case MotionKind::MoveLocal:
    case MotionKind::Jump:
      m.from = o.localPosition();
      break;
    case MotionKind::MoveWorld:
      m.from = o.position();
      break;
    case MotionKind::Scale:
      m.from = o.localScale();
      break;
    case MotionKind::RotateTo:
      m.fromAngle = o.rotation();
      distance = std::fabs(wrapDegrees(d.angle - m.fromAngle));
      break;
  }
  if (d.kind != MotionKind::RotateTo) distance = (d.to - m.from).length();
  m.legDuration = d.speed > 0 ? distance / d.speed : d.duration;
  m.started = true;
}

bool Motions::step(Live& m, Object& o, float dt) {
  const MotionDef& d = m.def;
  if (!m.started) {
    m.waited += dt;
    if (m.waited + kEndSlack < d.delay) return false;
    dt = std::max(0.0f, m.waited - d.delay);
    begin(m, o);
  }
  const float leg = m.legDuration;
  m.elapsed += dt;
  int lastLeg = 1;
  if (d.loops != -1) {
    int legs = std::max(1, d.loops);
    if (m.elapsed + kEndSlack >= leg * legs) {
      apply(m, o, 1, d.yoyo && (legs - 1) % 2 == 1);
      return true;
    }
    lastLeg = legs - 1;
  } else if (leg <= 0) {
    apply(m, o, 1, false);  // an endless motion of no length just sits at its end
    return false;
  } else {
    // Endless: keep only the place within the current pair of legs.
    m.elapsed = std::fmod(m.elapsed, d.yoyo ? 2 * leg : leg);
    lastLeg = d.yoyo ? 1 : 0;
  }
  int index = std::clamp(static_cast<int>(m.elapsed / leg), 0, lastLeg);
  float legT = std::clamp((m.elapsed - index * leg) / leg, 0.0f, 1.0f);
  apply(m, o, legT, d.yoyo && index % 2 == 1);
  return false;
}

void Motions::apply(Live& m, Object& o, float legT, bool backwards) const {
  const MotionDef& d = m.def;
  float e = ease(d.ease, backwards ? 1 - legT : legT, d.amplitude, d.period);
  switch (d.kind) {
    case MotionKind::MoveLocal:
      o.setLocalPosition(mix(m.from, d.to, e));
      break;
    case MotionKind::MoveWorld:
      o.setPosition(mix(m.from, d.to, e));
      break;
    case MotionKind::Scale:
      o.setLocalScale(mix(m.from, d.to, e));
      break;
    case MotionKind::RotateTo:
      o.setRotation(e == 1 ? d.angle : m.fromAngle + wrapDegrees(d.angle - m.fromAngle) * e);
      break;
    case MotionKind::Jump: {
      // Evenly timed arcs on top of the straight path; each lands at height 0.
      Vec3 p = mix(m.from, d.to, e);
      float arcs = e * static_cast<float>(std::max(1, d.jumpCount));
      float f = arcs - std::floor(arcs);
      p.y += d.jumpHeight * 4 * f * (1 - f);
      o.setLocalPosition(p);
      break;
    }
  }
}

}  // namespace cake
