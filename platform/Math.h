#pragma once

#include <cmath>

namespace cake {

/// A 2D vector of world units or pixels.
struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
};

/// A 3D vector; the game lives on the plane z = 0 but keeps z as the content gives it.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
  /// Returns the length of the vector.
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  /// Returns the vector scaled to length 1; a zero vector stays zero.
  Vec3 normalized() const {
    float l = length();
    return l > 0 ? Vec3{x / l, y / l, z / l} : Vec3{};
  }
};

/// Linear interpolation between a and b; t is not clamped so overshooting eases work.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}
inline float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

/// An RGBA colour with components in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
};

/// An axis-aligned rectangle.
struct Rect {
  Vec2 min, max;
  /// Returns the centre point.
  Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
  /// Returns width and height.
  Vec2 size() const { return {max.x - min.x, max.y - min.y}; }
  /// True when p lies inside or on the edge.
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

/// A 2D affine transform (rotation, non-uniform scale, translation) with z carried along.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1;  // columns (a, b) and (c, d)
  float tx = 0, ty = 0, tz = 0;
  float sz = 1;

  /// Builds the transform of a local position, rotation in degrees about z, and scale.
  static Affine trs(Vec3 pos, float degrees, Vec3 scale);
  /// Applies the transform to a point.
  Vec3 apply(Vec3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, tz + p.z * sz};
  }
  /// Applies only the linear part (no translation) to a vector.
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// Returns this * other (other applied first).
  Affine operator*(const Affine& o) const;
  /// Returns the inverse; a degenerate (zero-scale) transform inverts to identity-safe values.
  Affine inverse() const;
  /// Rotation of the x axis in degrees.
  float rotationDegrees() const { return std::atan2(b, a) * 57.29577951308232f; }
  /// Length of the x and y axes and the z scale.
  Vec3 scale() const;
};

/// Wraps an angle in degrees to (-180, 180].
float wrapDegrees(float deg);

}  // namespace cake
