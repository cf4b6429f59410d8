/*
 * Builds placement and projection matrices and applies them to points and directions. The builders
 * start from the identity that a new Mat4 holds and overwrite only the elements they need. Points
 * go in with w = 1 and directions with w = 0, which decides whether translation affects them.
 */
#include "platform/matrix.h"

#include <cmath>

namespace hex {

Mat4 Mat4::Translation(Vec3 t) {
  Mat4 r;
  r.m[0][3] = t.x, r.m[1][3] = t.y, r.m[2][3] = t.z;
  return r;
}

Mat4 Mat4::Rotation(Quat q) {
  // The columns of a rotation matrix are the images of the three axes, so rotating each axis by
  // the quaternion gives the matrix directly.
  Vec3 columns[3] = {q * Vec3::Right(), q * Vec3::Up(), q * Vec3::Forward()};
  Mat4 r;
  for (int c = 0; c < 3; ++c) r.m[0][c] = columns[c].x, r.m[1][c] = columns[c].y, r.m[2][c] = columns[c].z;
  return r;
}

Mat4 Mat4::Scale(Vec3 s) {
  Mat4 r;
  r.m[0][0] = s.x, r.m[1][1] = s.y, r.m[2][2] = s.z;
  return r;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  // With column vectors the rightmost factor acts first: scale, then rotation, then translation.
  return Translation(t) * Rotation(q) * Scale(s);
}

Mat4 Mat4::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
  // A field of view of 90 degrees gives a focal factor of 1; a narrower view gives a larger one
  // and so magnifies.
  float focal = 1.0f / std::tan(fieldOfViewDegrees * kDegToRad * 0.5f);
  Mat4 r;
  r.m[0][0] = focal / aspect;
  r.m[1][1] = focal;
  // With near 1 and far 11 this is 1.1 and the next element -1.1: z = 1 gives 0, and z = 11 gives
  // 11, which the division by w = 11 turns into 1.
  r.m[2][2] = farPlane / (farPlane - nearPlane);
  r.m[2][3] = -farPlane * nearPlane / (farPlane - nearPlane);
  // Copies z into w for the perspective division; the 1 that the identity left in the last element
  // must go, or w would be z + 1.
  r.m[3][2] = 1;
  r.m[3][3] = 0;
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
      r.m[i][j] = sum;
    }
  return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
  float in[4] = {v.x, v.y, v.z, v.w}, out[4];
  for (int i = 0; i < 4; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2] + m[i][3] * in[3];
  return {out[0], out[1], out[2], out[3]};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
  // A point in the camera's own plane has w = 0; the tiny substitute avoids a division by zero and
  // yields very large coordinates instead. Points behind the camera have negative w and come out
  // mirrored, so callers must tell them apart themselves.
  float w = r.w != 0 ? r.w : 1e-12f;
  return {r.x / w, r.y / w, r.z / w};
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
  // The resulting w is dropped, which is right only for matrices whose last row is 0, 0, 0, 1, as
  // TRS produces.
  Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
  return {r.x, r.y, r.z};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  // With w = 0 the translation column contributes nothing, while rotation and scale still apply.
  Vec4 r = *this * Vec4{v.x, v.y, v.z, 0};
  return {r.x, r.y, r.z};
}

Mat4 Mat4::Inverse() const {
  // Cofactor expansion, in double precision: projection matrices are badly scaled.
  double a[16], inv[16];
  // Flattened row by row, so a[6] is m[1][2] and the translation sits in a[3], a[7] and a[11].
  for (int i = 0; i < 16; ++i) a[i] = m[i / 4][i % 4];
  // The entries of inv are the transposed cofactors, not yet divided by the determinant: inv[4] is
  // the cofactor of a[1].
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first row with the cofactors already worked out. For Scale(2, 4, 5), inv[0]
  // is 20 and det is 40, so the first element of the result is 0.5.
  double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // Only an exact zero counts as having no inverse, as with a scale that has a zero component.
  if (det == 0) return Identity();
  Mat4 r;
  for (int i = 0; i < 16; ++i) r.m[i / 4][i % 4] = static_cast<float>(inv[i] / det);
  return r;
}

}  // namespace hex
