#pragma once
// 4x4 matrices for placing and projecting points. Points are column vectors (p' = M * p), elements are
// m[row][column]. Left-handed like the rest of the engine: camera space has x right, y up, z forward.
#include "platform/math.h"

namespace hex {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static constexpr Mat4 Identity() { return {}; }
  static Mat4 Translation(Vec3 t);
  static Mat4 Rotation(Quat r);
  static Mat4 Scale(Vec3 s);
  // Translation * Rotation * Scale: the placement of an object.
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  // Camera space to clip space for a vertical field of view in degrees. After the division by w, x and y
  // run from -1 to 1 across the view and z from 0 at the near plane to 1 at the far plane; w is the depth.
  static Mat4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  // With the division by w (for projections).
  Vec3 MultiplyPoint(Vec3 p) const;
  // Without it (for placements).
  Vec3 MultiplyPoint3x4(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  // The inverse; the identity if the matrix has none.
  Mat4 Inverse() const;
};

}  // namespace hex
