#pragma once
// Column-major 4x4 matrices for the GL uniforms (left-handed world, view looking along +z).
#include <cmath>

#include "engine/core/math.h"

namespace render {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
        r.at(row, col) = s;
      }
    return r;
  }

  /// Scale, then rotation, then translation.
  static Mat4 Trs(engine::Vec3 t, engine::Quat q, engine::Vec3 s) {
    Mat4 r;
    const engine::Vec3 x = q * engine::Vec3{s.x, 0, 0};
    const engine::Vec3 y = q * engine::Vec3{0, s.y, 0};
    const engine::Vec3 z = q * engine::Vec3{0, 0, s.z};
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
  }

  /// World to view: the camera at `eye` turned by `q`, looking along its +z.
  static Mat4 View(engine::Vec3 eye, engine::Quat q) {
    const engine::Quat inv = q.Inverse();
    Mat4 r = Trs({}, inv, engine::Vec3::One());
    const engine::Vec3 t = inv * (-eye);
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
  }

  /// The projection Camera::WorldToScreenPoint uses: x, y divided by the distance along +z.
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    const float f = 1.0f / std::tan(fovYDegrees * engine::kDegToRad * 0.5f);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    r.at(2, 3) = -2 * farClip * nearClip / (farClip - nearClip);
    r.at(3, 2) = 1;
    r.at(3, 3) = 0;
    return r;
  }
};

}  // namespace render
