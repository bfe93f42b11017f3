/*
 * Builds, composes, inverts and decomposes 2D affine transforms, with z scaled and shifted apart
 * from x and y, and wraps angles.
 */
#include "platform/Math.h"

namespace cake {

Affine Affine::trs(Vec3 pos, float degrees, Vec3 s) {
  float r = degrees * 0.017453292519943295f;
  float cs = std::cos(r), sn = std::sin(r);
  Affine m;
  m.a = cs * s.x;
  m.b = sn * s.x;
  m.c = -sn * s.y;
  m.d = cs * s.y;
  m.tx = pos.x;
  m.ty = pos.y;
  m.tz = pos.z;
  m.sz = s.z;
  return m;
}

Affine Affine::operator*(const Affine& o) const {
  Affine m;
  m.a = a * o.a + c * o.b;
  m.b = b * o.a + d * o.b;
  m.c = a * o.c + c * o.d;
  m.d = b * o.c + d * o.d;
  m.tx = a * o.tx + c * o.ty + tx;
  m.ty = b * o.tx + d * o.ty + ty;
  m.tz = tz + o.tz * sz;
  m.sz = sz * o.sz;
  return m;
}

Affine Affine::inverse() const {
  Affine m;
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) {
    // A zero-scale parent: keep translation only, so children are never NaN.
    m.tx = -tx;
    m.ty = -ty;
    m.tz = -tz;
    return m;
  }
  float inv = 1.0f / det;
  m.a = d * inv;
  m.b = -b * inv;
  m.c = -c * inv;
  m.d = a * inv;
  // Needs the inverted columns set above, so that (tx, ty) maps back to the origin.
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  m.sz = sz != 0 ? 1.0f / sz : 1.0f;
  m.tz = -tz * m.sz;
  return m;
}

Vec3 Affine::scale() const {
  float sx = std::sqrt(a * a + b * b);
  float sy = std::sqrt(c * c + d * d);
  // A mirror on either axis is reported on y: scale (-2, 3) comes back as (2, -3), turned 180
  // degrees.
  if (a * d - b * c < 0) sy = -sy;
  return {sx, sy, sz};
}

float wrapDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign and leaves (-360, 360), so one turn is enough: 270 becomes -90, and -180
  // becomes 180.
  if (r <= -180.0f) r += 360.0f;
  if (r > 180.0f) r -= 360.0f;
  return r;
}

}  // namespace cake
