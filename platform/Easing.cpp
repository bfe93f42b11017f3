#include "platform/Easing.h"

#include <cmath>
#include <numbers>

namespace cake {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// The curves come in families of three (in, out, in-out) after Linear.
static_assert(int(Ease::InSine) == 1 && int(Ease::InQuad) == 4 && int(Ease::InExpo) == 16 &&
              int(Ease::InBack) == 22 && int(Ease::InBounce) == 28);

// The "in" half of each family; the out and in-out curves are its mirror images.
float inSine(float t) {
  return 1 - std::cos(t * kPi / 2);
}
float inExpo(float t) {
  return t <= 0 ? 0 : std::exp2(10 * (t - 1));
}
float inCirc(float t) {
  return 1 - std::sqrt(1 - t * t);
}
float inBack(float t, float s) {
  return t * t * ((s + 1) * t - s);
}

float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float inBounce(float t) {
  return 1 - outBounce(1 - t);
}

// An amplitude below 1 cannot reach the end points, so it counts as 1.
float elasticShift(float& a, float p) {
  if (a < 1) {
    a = 1;
    return p / 4;
  }
  return p / (2 * kPi) * std::asin(1 / a);
}

float elasticWave(float t, float a, float s, float p) {
  return a * std::exp2(10 * t) * std::sin((t - s) * 2 * kPi / p);
}

float elastic(int shape, float t, float a, float p) {
  if (p <= 0) p = shape == 2 ? kElasticPeriod * 1.5f : kElasticPeriod;
  float s = elasticShift(a, p);
  switch (shape) {
    case 0:
      return -elasticWave(t - 1, a, s, p);
    case 1:
      return a * std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
    default:
      t = t * 2 - 1;
      if (t < 0) return -0.5f * elasticWave(t, a, s, p);
      return a * std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / p) * 0.5f + 1;
  }
}

// shape 0: in, 1: out, 2: in-out.
template <class In>
float shaped(int shape, float t, In in) {
  switch (shape) {
    case 0:
      return in(t);
    case 1:
      return 1 - in(1 - t);
    default:
      return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
  }
}

}  // namespace

float ease(Ease curve, float t, float amplitude, float period) {
  // Both ends are exact for every curve, so a finished motion lands on its end value.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (curve == Ease::Linear) return t;
  int index = static_cast<int>(curve) - 1;
  int family = index / 3, shape = index % 3;
  switch (family) {
    case 0:
      return shaped(shape, t, inSine);
    case 1:
    case 2:
    case 3:
    case 4: {
      int power = family + 1;
      return shaped(shape, t, [power](float x) { return std::pow(x, float(power)); });
    }
    case 5:
      return shaped(shape, t, inExpo);
    case 6:
      return shaped(shape, t, inCirc);
    case 7: {
      float s = amplitude > 0 ? amplitude : kBackOvershoot;
      if (shape == 2) s *= 1.525f;
      return shaped(shape, t, [s](float x) { return inBack(x, s); });
    }
    case 8:
      return elastic(shape, t, amplitude, period);
    default:
      return shaped(shape, t, inBounce);
  }
}

}  // namespace cake
