#include "platform/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace cake {

namespace {

constexpr float kStepSeconds = 1.0f / 60.0f;
constexpr float kLongRay = 10000.0f;  // "unlimited" rays: far beyond any scene
constexpr float kMinExtent = 1e-4f;   // a collider shrunk below this can't be touched or hit
constexpr float kDegToRad = 0.017453292519943295f;

// A handle in 64 bits, for ordering trigger pairs.
uint64_t pack(ObjectHandle h) {
  return (uint64_t(h.generation) << 32) | h.index;
}
ObjectHandle unpack(uint64_t v) {
  return {uint32_t(v & 0xffffffffu), uint32_t(v >> 32)};
}
// A body's user data points at its object's handle, the key of its entry in the body map (a
// handle does not fit a 32-bit pointer-sized field; map keys never move).
ObjectHandle objectOf(b2Fixture* f) {
  return *reinterpret_cast<const ObjectHandle*>(f->GetBody()->GetUserData().pointer);
}
bool isTrigger(b2Fixture* f) {
  return f->GetUserData().pointer != 0;
}

// The collider's shape in world units, as its fixture was built.
struct Shape {
  ColliderShape kind = ColliderShape::Box;
  float hx = 0, hy = 0, radius = 0;
  // Sizes come from a composed world scale, which wobbles in the last bits while an object
  // turns: only a real change rebuilds the fixture.
  friend bool operator==(const Shape& a, const Shape& b) {
    auto near = [](float x, float y) {
      return std::fabs(x - y) <= 1e-5f * std::max(1.0f, std::fabs(x));
    };
    return a.kind == b.kind && near(a.hx, b.hx) && near(a.hy, b.hy) && near(a.radius, b.radius);
  }
};

// Where and how an object's collider should be this frame.
struct Placement {
  Shape shape;
  b2Vec2 centre;
  float angle = 0;
  bool trigger = false;
};

bool finite(const Placement& p) {
  return std::isfinite(p.centre.x) && std::isfinite(p.centre.y) && std::isfinite(p.angle) &&
         std::isfinite(p.shape.hx) && std::isfinite(p.shape.hy) && std::isfinite(p.shape.radius);
}

// Nothing for objects that should have no body: hidden, being destroyed, no enabled collider,
// or shrunk to nothing.
std::optional<Placement> placementOf(const Object& o) {
  if (o.destroying() || !o.collider || !o.collider->enabled || !o.activeInHierarchy()) return {};
  const Collider& c = *o.collider;
  Affine m = o.worldMatrix();
  Vec3 s = m.scale();
  float sx = std::fabs(s.x), sy = std::fabs(s.y);
  Placement p;
  p.shape.kind = c.shape;
  if (c.shape == ColliderShape::Box) {
    p.shape.hx = std::fabs(c.size.x) * sx / 2;
    p.shape.hy = std::fabs(c.size.y) * sy / 2;
    if (!(p.shape.hx >= kMinExtent && p.shape.hy >= kMinExtent)) return {};
  } else {
    p.shape.radius = std::fabs(c.radius) * std::max(sx, sy);
    if (!(p.shape.radius >= kMinExtent)) return {};
  }
  // The offset lies in the object's own (scaled, rotated) frame.
  Vec3 centre = m.apply({c.offset.x, c.offset.y, 0});
  p.centre = {centre.x, centre.y};
  p.angle = o.rotation() * kDegToRad;
  p.trigger = c.trigger;
  if (!finite(p)) return {};
  return p;
}

struct Body {
  b2Body* body = nullptr;
  Shape shape;
  uint64_t seenInPass = 0;
};

using Pair = std::pair<uint64_t, uint64_t>;

// Collects fixtures along a ray; Box2D reports them in no particular order.
class RayCollector : public b2RayCastCallback {
 public:
  struct Hit {
    ObjectHandle object;
    b2Vec2 point;
    float fraction;
  };
  std::vector<Hit> hits;
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2&, float fraction) override {
    hits.push_back({objectOf(f), point, fraction});
    return 1;  // keep the full ray: we want every hit
  }
};

// Collects fixtures containing a point.
class PointCollector : public b2QueryCallback {
 public:
  explicit PointCollector(b2Vec2 p) : p_(p) {}
  std::vector<ObjectHandle> objects;
  bool ReportFixture(b2Fixture* f) override {
    if (f->TestPoint(p_)) objects.push_back(objectOf(f));
    return true;
  }

 private:
  b2Vec2 p_;
};

}  // namespace

struct Physics::Impl {
  b2World world{b2Vec2(0, 0)};
  std::unordered_map<ObjectHandle, Body> bodies;
  std::set<Pair> touching;  // trigger pairs touching after the last step
  uint64_t pass = 0;

  Impl() {
    world.SetAllowSleeping(false);
    world.SetContinuousPhysics(false);  // nothing flies: no time-of-impact work
  }

  b2Body* createBody(const ObjectHandle& key, const Placement& p) {
    b2BodyDef def;
    // Box2D only pairs colliders when one body is dynamic, and only trigger pairs matter: so
    // triggers are dynamic and the rest static, which keeps the solver idle. Nothing moves them.
    def.type = p.trigger ? b2_dynamicBody : b2_staticBody;
    def.gravityScale = 0;
    def.allowSleep = false;
    def.fixedRotation = true;
    def.position = p.centre;
    def.angle = p.angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&key);
    return world.CreateBody(&def);
  }

  static void buildFixture(Body& b, const Placement& p) {
    if (b2Fixture* old = b.body->GetFixtureList()) b.body->DestroyFixture(old);
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (p.shape.kind == ColliderShape::Box) {
      box.SetAsBox(p.shape.hx, p.shape.hy);
      def.shape = &box;
    } else {
      circle.m_radius = p.shape.radius;
      def.shape = &circle;
    }
    def.isSensor = true;  // colliders only report: nothing pushes anything
    def.density = 0;
    def.userData.pointer = p.trigger ? 1 : 0;
    b.body->CreateFixture(&def);
    b.shape = p.shape;
  }

  void place(const ObjectHandle& key, Body& b, const Placement& p) {
    if (!b.body) {
      b.body = createBody(key, p);
      buildFixture(b, p);
      return;
    }
    const b2Transform& xf = b.body->GetTransform();
    if (xf.p.x != p.centre.x || xf.p.y != p.centre.y || b.body->GetAngle() != p.angle)
      b.body->SetTransform(p.centre, p.angle);
    if (b.shape != p.shape)
      buildFixture(b, p);
    else
      b.body->GetFixtureList()->GetUserData().pointer = p.trigger ? 1 : 0;
    b2BodyType type = p.trigger ? b2_dynamicBody : b2_staticBody;
    if (b.body->GetType() != type) b.body->SetType(type);
  }

  // Trigger pairs touching now that were not touching after the previous step. Comparing with
  // the last step (rather than trusting Box2D's begin events) keeps a collider that was resized,
  // and so rebuilt, from entering again.
  std::vector<std::pair<ObjectHandle, ObjectHandle>> newTriggerPairs() {
    std::set<Pair> now;
    std::vector<std::pair<ObjectHandle, ObjectHandle>> entered;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
      b2Fixture* fa = c->GetFixtureA();
      b2Fixture* fb = c->GetFixtureB();
      if (!c->IsTouching() || !(isTrigger(fa) || isTrigger(fb))) continue;
      uint64_t a = pack(objectOf(fa)), b = pack(objectOf(fb));
      Pair key = std::minmax(a, b);
      if (now.insert(key).second && !touching.contains(key))
        entered.push_back({unpack(key.first), unpack(key.second)});
    }
    touching = std::move(now);
    return entered;
  }

  // Colliders containing p, in no particular order.
  std::vector<ObjectHandle> containing(b2Vec2 p) {
    PointCollector collector(p);
    b2AABB box;
    box.lowerBound = p - b2Vec2(kMinExtent, kMinExtent);
    box.upperBound = p + b2Vec2(kMinExtent, kMinExtent);
    world.QueryAABB(&collector, box);
    return std::move(collector.objects);
  }
};

Physics::Physics() : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;

void Physics::sync(World& world) {
  Impl& im = *impl_;
  ++im.pass;
  for (Object* o : world.objects()) {
    auto placement = placementOf(*o);
    if (!placement) continue;
    auto& entry = *im.bodies.try_emplace(o->handle()).first;
    entry.second.seenInPass = im.pass;
    im.place(entry.first, entry.second, *placement);
  }
  std::erase_if(im.bodies, [&](auto& entry) {
    if (entry.second.seenInPass == im.pass) return false;
    im.world.DestroyBody(entry.second.body);
    return true;
  });
}

void Physics::step(World& world) {
  sync(world);
  impl_->world.Step(kStepSeconds, 1, 1);
  // Delivered only now, outside Box2D: a callback may destroy objects or change colliders.
  for (auto [a, b] : impl_->newTriggerPairs()) {
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
      if (!world.get(self) || !world.get(other)) continue;
      ObjectHandle met = other;  // a named copy: not every compiler lets a lambda take a binding
      forEachEnabledBehaviour(world, self, [&](Behaviour& beh) {
        if (Object* o = world.get(met)) beh.onTriggerEnter(*o);
      });
    }
  }
}

std::vector<RayHit> Physics::rayCastAll(World& world, Vec2 origin, Vec2 direction,
                                        float maxDistance) {
  std::vector<ObjectHandle> inside = pointQuery(world, origin);  // syncs
  std::vector<RayHit> out;
  for (ObjectHandle h : inside) out.push_back({h, origin, 0});

  float len = std::hypot(direction.x, direction.y);
  if (!(len > 0) || !(maxDistance > 0)) return out;
  float reach = std::isfinite(maxDistance) ? maxDistance : kLongRay;
  b2Vec2 from(origin.x, origin.y);
  b2Vec2 to(origin.x + direction.x / len * reach, origin.y + direction.y / len * reach);
  RayCollector collector;
  impl_->world.RayCast(&collector, from, to);
  std::stable_sort(collector.hits.begin(), collector.hits.end(),
                   [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
  for (const auto& hit : collector.hits) {
    bool seen = std::any_of(out.begin(), out.end(),
                            [&](const RayHit& r) { return r.object == hit.object; });
    if (!seen) out.push_back({hit.object, {hit.point.x, hit.point.y}, hit.fraction * reach});
  }
  return out;
}

std::vector<ObjectHandle> Physics::pointQuery(World& world, Vec2 p) {
  sync(world);
  std::vector<ObjectHandle> found = impl_->containing({p.x, p.y});  // one fixture per object
  auto order = [&](ObjectHandle h) {
    Object* o = world.get(h);
    return o && o->sprite ? o->sprite->order : 0;
  };
  auto created = [&](ObjectHandle h) {
    Object* o = world.get(h);
    return o ? o->creationOrder() : 0;
  };
  std::sort(found.begin(), found.end(), [&](ObjectHandle x, ObjectHandle y) {
    int ox = order(x), oy = order(y);
    if (ox != oy) return ox > oy;
    return created(x) > created(y);
  });
  return found;
}

size_t Physics::bodyCount() const {
  return impl_->bodies.size();
}

}  // namespace cake
