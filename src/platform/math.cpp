/*
 * Builds a rotation from a viewing direction, takes a rotation apart into Euler angles, and
 * measures signed angles. Inputs to asin and acos are clamped, because rounding just past 1 would
 * give NaN.
 */
#include "platform/math.h"

namespace hex {

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() == 0) return Identity();
  Vec3 r = Cross(up, f).Normalized();
  // With up parallel to forward the cross product vanishes, so world z stands in: looking straight
  // up gives r = (-1, 0, 0).
  if (r.SqrLength() == 0) r = Cross(Vec3::Forward(), f).Normalized();
  Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch takes the root for a component that is large enough to divide by. A half turn
  // about y has trace -1 and m11 = 1, so s = 4 and y = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz.
  Vec3 f = *this * Vec3::Forward();
  Vec3 u = *this * Vec3::Up();
  float pitch = std::asin(std::fmax(-1.0f, std::fmin(1.0f, -f.y)));
  float yaw = std::atan2(f.x, f.z);
  Quat noRoll = Euler(pitch * kRadToDeg, yaw * kRadToDeg, 0);
  Vec3 u0 = noRoll * Vec3::Up();
  Vec3 r0 = noRoll * Vec3::Right();
  // Roll is what remains after pitch and yaw: the angle of the real up vector measured against the
  // up and right of the same rotation without roll.
  float roll = std::atan2(-Dot(u, r0), Dot(u, u0));
  // Brings negative angles into 0 to 360, so -90 becomes 270.
  auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
  return {wrap(pitch * kRadToDeg), wrap(yaw * kRadToDeg), wrap(roll * kRadToDeg)};
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  Vec3 a = from.Normalized(), b = to.Normalized();
  float unsignedAngle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, Dot(a, b)))) * kRadToDeg;
  // Left-handed frame: Cross(a, b) points along +axis for a clockwise turn seen from above.
  float sign = Dot(axis, Cross(a, b)) < 0 ? -1.0f : 1.0f;
  return unsignedAngle * sign;
}

}  // namespace hex
