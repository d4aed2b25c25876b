/*
 * Steps points and rotations towards targets and converts quaternions to and from Euler angles in
 * degrees and viewing directions. Euler and EulerAngles share one axis order and must change
 * together. RotateTowards measures with Angle and passes Slerp the fraction to turn; the
 * comparisons and blends allow for q and -q being the same rotation.
 */
#include "engine/core/math.h"

#include <algorithm>

namespace engine {

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 d = target - current;
  const float dist = d.Length();
  if (dist <= maxDelta || dist < 1e-7f) return target;
  return current + d / dist * maxDelta;
}

void SinCosLarge(float a, float& s, float& c) {
  s = std::sin(a);
  c = std::cos(a);
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
  return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
         AngleAxis(zDeg, Vec3::Forward());
}


static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Rounding noise just below zero, say -0.00005, wraps to about 359.99995 and is folded to 0
  // here.
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}

Vec3 Quat::EulerAngles() const {
  // Rows of the rotation matrix R = Ry * Rx * Rz.
  const Quat q = Normalized();
  const float m02 = 2 * (q.x * q.z + q.w * q.y);
  const float m12 = 2 * (q.y * q.z - q.w * q.x);
  const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  const float m10 = 2 * (q.x * q.y + q.w * q.z);
  const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  const float m20 = 2 * (q.x * q.z - q.w * q.y);
  // Rounding can push the sine slightly past 1, where asin gives NaN.
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  const float ax = std::asin(sx);
  float ay, az;
  if (std::fabs(sx) < 0.99999f) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {  // looking straight up or down: put all the turn into yaw
    // Here yaw and roll turn about the same axis, so only their combination is known; with roll 0,
    // -m20 and m00 are the sine and cosine of yaw.
    ay = std::atan2(-m20, m00);
    az = 0;
  }
  return {Wrap360(ax * kRadToDeg), Wrap360(ay * kRadToDeg), Wrap360(az * kRadToDeg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-12f) return Identity();
  Vec3 r = Cross(up, f);
  if (r.SqrLength() < 1e-12f) r = Cross(Vec3::Forward(), f);  // forward parallel to up
  r = r.Normalized();
  const Vec3 u = Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by a root kept well above zero. A half turn about y has diagonal -1, 1,
  // -1: the trace is -1, the m11 branch gets s = 4, and y = 1.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

static float QuatDot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float Angle(Quat a, Quat b) {
  const float d = std::min(std::fabs(QuatDot(a.Normalized(), b.Normalized())), 1.0f);
  // The dot product is the cosine of half the angle: 0.7071 gives 45, doubled to 90 degrees.
  return 2.0f * std::acos(d) * kRadToDeg;
}

Quat Slerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float d = QuatDot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Below roughly 3.6 degrees of turn, sin(theta) nears zero as a divisor, so a normalised
  // straight blend replaces it.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .Normalized();
  }
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle < 1e-4f || angle <= maxDegrees) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3.
  return Slerp(from, to, maxDegrees / angle);
}

Quat LerpUnclamped(Quat a, Quat b, float t) {
  if (QuatDot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
              a.w + (b.w - a.w) * t}
      .Normalized();
}

Quat TurnAboutWorldAxis(Quat rotation, Vec3 worldAxis, float degrees) {
  return (Quat::AngleAxis(degrees, worldAxis) * rotation).Normalized();
}

bool ApproxEqual(Quat a, Quat b, float eps) {
  // eps bounds the dot product, not degrees: 0.0005 already accepts about 3.6 degrees.
  return std::fabs(std::fabs(QuatDot(a.Normalized(), b.Normalized())) - 1.0f) <= eps;
}

}  // namespace engine
