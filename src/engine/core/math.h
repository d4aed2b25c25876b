#pragma once
// Vectors and quaternions for the board and the UI.
// Left-handed, y up. Euler angles in degrees, applied Z, then X, then Y;
// yaw 0 faces +z and yaw 90 faces +x.
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// For the few small functions of a frame's hot path that the compiler's size rule would
// otherwise leave as calls (a turn per object per frame).
#if defined(__GNUC__) || defined(__clang__)
#define ENGINE_HOT_INLINE [[gnu::always_inline]] inline
#else
#define ENGINE_HOT_INLINE inline
#endif

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const {
    const float l = Length();
    return l > 1e-6f ? *this / l : Vec3{};
  }
};

constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
/// Moves `current` towards `target` by at most `maxDelta`, landing exactly on it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

/// Below this angle in radians, sin a = a - a^3/6 and cos a = 1 - a^2/2 to float precision (the
/// next terms are below 1e-9 of the value): the turn of one frame at a steady spin.
inline constexpr float kTinyAngle = 1.0f / 64;
inline constexpr float kTinySinCoefficient = -1.0f / 6;

namespace detail {
// std::bit_cast for floats, also where the standard library lacks it (the browser build's).
constexpr std::uint32_t BitsOf(float f) { return __builtin_bit_cast(std::uint32_t, f); }
constexpr float FloatOf(std::uint32_t bits) { return __builtin_bit_cast(float, bits); }
/// The bits of |f| (as bits, magnitudes order like unsigned integers; a NaN is above all): a range
/// test on them needs no float constant and no float compare.
constexpr std::uint32_t MagnitudeBits(float f) { return BitsOf(f) & 0x7fffffffu; }
/// Whether |a| <= limit, for a limit that is not NaN (and false for a NaN, as the float compare).
constexpr bool WithinMagnitude(float a, float limit) { return MagnitudeBits(a) <= MagnitudeBits(limit); }

inline constexpr float kUnitDrift = 1e-6f;
constexpr bool WithinUnitDriftByValue(float sqrNorm) {
  const float d = sqrNorm - 1.0f;
  return (d < 0 ? -d : d) < kUnitDrift;
}
// The floats within drift of 1 are one run of float steps around it, from the first to the last
// of these (both included): as bits, one unsigned compare tells whether a value is among them.
inline constexpr std::uint32_t kUnitDriftFirstBits = [] {
  std::uint32_t b = BitsOf(1.0f);
  while (WithinUnitDriftByValue(FloatOf(b - 1))) --b;
  return b;
}();
inline constexpr std::uint32_t kUnitDriftLastBits = [] {
  std::uint32_t b = BitsOf(1.0f);
  while (WithinUnitDriftByValue(FloatOf(b + 1))) ++b;
  return b;
}();
}  // namespace detail

/// sin and cos of one angle in radians. Inline, without a call, for the small angles a frame
/// turns by (|a| <= pi/4: minimax polynomials, within an ulp or two of std::sin and std::cos,
/// and the two first terms of the series below kTinyAngle); larger angles go to the standard
/// library.
void SinCosLarge(float a, float& s, float& c);
inline void SinCos(float a, float& s, float& c) {
  if (detail::WithinMagnitude(a, kTinyAngle)) {
    const float z = a * a;
    s = a + (a * z) * kTinySinCoefficient;
    c = 1.0f + z * -0.5f;
    return;
  }
  if (!detail::WithinMagnitude(a, kPi * 0.25f)) [[unlikely]]
    return SinCosLarge(a, s, c);
  const float z = a * a;
  s = a + a * z * (-1.6666654611e-1f + z * (8.3321608736e-3f + z * -1.9515295891e-4f));
  c = 1.0f - 0.5f * z +
      z * z * (4.166664568298827e-2f + z * (-1.388731625493765e-3f + z * 2.443315711809948e-5f));
}

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {}; }
  /// Rotation from Euler angles in degrees (Z, then X, then Y).
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  ENGINE_HOT_INLINE static Quat AngleAxis(float deg, Vec3 axis) {
    // Inline: with a constant unit axis (a turn about Up) the check folds away.
    const float sq = axis.SqrLength();
    const Vec3 n = sq > 0.9999999f && sq < 1.0000001f ? axis : axis.Normalized();
    const float h = deg * (kDegToRad * 0.5f);  // halving is exact: as (deg * kDegToRad) * 0.5
#if defined(__SSE2__)
    if (detail::WithinMagnitude(h, kTinyAngle)) [[likely]]
      return AngleAxisTinySse(h, n);
    if (detail::WithinMagnitude(h, kPi * 0.25f)) return AngleAxisSse(h, n);
#endif
    float s, c;
    SinCos(h, s, c);
    return {n.x * s, n.y * s, n.z * s, c};
  }
  /// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

  constexpr Quat operator*(Quat o) const {
#if defined(__SSE2__)
    // Four lanes at once, summed in the same order as below: the same bits on every build.
    if (!std::is_constant_evaluated()) return MultiplySse(o);
#endif
    // Summed in pairs, which waits for two additions one after the other instead of three.
    return {(w * o.x + x * o.w) + (y * o.z - z * o.y), (w * o.y - x * o.z) + (y * o.w + z * o.x),
            (w * o.z + x * o.y) + (z * o.w - y * o.x), (w * o.w - x * o.x) - (y * o.y + z * o.z)};
  }
  constexpr Vec3 operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
  }
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
  /// The rotated forward axis (+z), the third column of the rotation matrix.
  constexpr Vec3 Forward() const {
#if defined(__SSE2__)
    // One 16-byte load of the quaternion, lanes computed as below: the same bits on every build.
    if (!std::is_constant_evaluated()) return ForwardSse(Lanes(*this));
#endif
    return {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
  }
  /// Forward of a quaternion kept in memory (a cached rotation that was just stored): read in
  /// one load as wide as the store, which the processor hands on without waiting.
  static Vec3 ForwardOf(const Quat& q) {
#if defined(__SSE2__)
    return ForwardSse(_mm_loadu_ps(&q.x));
#else
    return q.Forward();
#endif
  }
  Quat Normalized() const {
    const float n = x * x + y * y + z * z + w * w;
    if (n < 1e-18f) return Identity();
    if (n > 0.9999999f && n < 1.0000001f) return *this;  // already unit: keep it bit for bit
    const float inv = 1.0f / std::sqrt(n);
    return {x * inv, y * inv, z * inv, w * inv};
  }
  // Summed in pairs, as four lanes add up: the same bits on every build.
  constexpr float SqrNorm() const {
#if defined(__SSE2__)
    if (!std::is_constant_evaluated()) {
      // Integer shuffles: they write a new register, where the float ones need a copy first.
      const __m128 q = Lanes(*this);
      const __m128 sq = _mm_mul_ps(q, q);
      const __m128 pairs = _mm_add_ps(sq, Swizzle<_MM_SHUFFLE(3, 2, 3, 2)>(sq));  // xx + zz, yy + ww
      return _mm_cvtss_f32(_mm_add_ss(pairs, Swizzle<_MM_SHUFFLE(1, 1, 1, 1)>(pairs)));
    }
#endif
    return (x * x + z * z) + (y * y + w * w);
  }
  /// A squared norm close enough to 1 for Renormalized.
  static constexpr bool NearUnit(float sqrNorm) { return sqrNorm > 0.999f && sqrNorm < 1.001f; }
  /// As Normalized, for a quaternion that is unit but for rounding (a product of unit ones),
  /// given its SqrNorm (NearUnit). Within a few float steps of unit it stays as it is, bit for
  /// bit: a product of unit quaternions drifts by about one step, so a chain of them is
  /// corrected only now and then. Beyond, one Newton step of 1/sqrt(n) is exact to float
  /// precision there, without a square root or a division.
  constexpr Quat Renormalized(float sqrNorm) const {
    if (WithinUnitDrift(sqrNorm)) return *this;
    const float f = (3.0f - sqrNorm) * 0.5f;
    return {x * f, y * f, z * f, w * f};
  }
  /// A quaternion that is not unit within drift, made unit: a drifted one (NearUnit) by one
  /// Newton step, one far from unit by the full normalisation. Rare, but inline all the same:
  /// where it runs on a quaternion in memory (SceneObject's), the value then stays one 16-byte
  /// load and store, not halves passed to a call, which the processor cannot hand from the
  /// stores on to the next whole read without waiting.
  static Quat RenormalizeDrifted(Quat q) {
    const float n = q.SqrNorm();
    return NearUnit(n) ? q.Renormalized(n) : q.Normalized();
  }
  /// How far a squared norm may be from 1 and still count as unit (about 8 float steps).
  static constexpr float kUnitDrift = detail::kUnitDrift;
  /// Unit as far as Renormalized is concerned: it keeps such a quaternion bit for bit. The same
  /// answer as |sqrNorm - 1| < kUnitDrift, from the bits (a test on every turn of every object).
  static constexpr bool WithinUnitDrift(float sqrNorm) {
    return detail::BitsOf(sqrNorm) - detail::kUnitDriftFirstBits <=
           detail::kUnitDriftLastBits - detail::kUnitDriftFirstBits;
  }
  /// Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
  constexpr bool operator==(const Quat&) const = default;

 private:
#if defined(__SSE2__)
  // The four fields as one register and back, without a trip through memory.
  static __m128 Lanes(const Quat& q) { return std::bit_cast<__m128>(q); }
  static Quat FromLanes(__m128 v) { return std::bit_cast<Quat>(v); }
  Quat MultiplySse(Quat o) const {
    const __m128 a = Lanes(*this);
    const __m128 b = Lanes(o);
    const __m128i bi = _mm_castps_si128(b);
    // Lanes x, y, z, w of: (w*b + x*(w,-z,y,-x)b) + (y*(z,w,-x,-y)b + z*(-y,x,w,-z)b).
    const __m128 bx = _mm_castsi128_ps(_mm_shuffle_epi32(bi, _MM_SHUFFLE(0, 1, 2, 3)));  // w z y x
    const __m128 by = _mm_castsi128_ps(_mm_shuffle_epi32(bi, _MM_SHUFFLE(1, 0, 3, 2)));  // z w x y
    const __m128 bz = _mm_castsi128_ps(_mm_shuffle_epi32(bi, _MM_SHUFFLE(2, 3, 0, 1)));  // y x w z
    const __m128 signX = _mm_castsi128_ps(_mm_set_epi32(INT32_MIN, 0, INT32_MIN, 0));
    const __m128 signY = _mm_castsi128_ps(_mm_set_epi32(INT32_MIN, INT32_MIN, 0, 0));
    const __m128 signZ = _mm_castsi128_ps(_mm_set_epi32(INT32_MIN, 0, 0, INT32_MIN));
    const __m128i ai = _mm_castps_si128(a);
    const __m128 aw = _mm_castsi128_ps(_mm_shuffle_epi32(ai, _MM_SHUFFLE(3, 3, 3, 3)));
    const __m128 ax = _mm_castsi128_ps(_mm_shuffle_epi32(ai, _MM_SHUFFLE(0, 0, 0, 0)));
    const __m128 ay = _mm_castsi128_ps(_mm_shuffle_epi32(ai, _MM_SHUFFLE(1, 1, 1, 1)));
    const __m128 az = _mm_castsi128_ps(_mm_shuffle_epi32(ai, _MM_SHUFFLE(2, 2, 2, 2)));
    const __m128 wx = _mm_add_ps(_mm_mul_ps(aw, b), _mm_mul_ps(ax, _mm_xor_ps(bx, signX)));
    const __m128 yz = _mm_add_ps(_mm_mul_ps(ay, _mm_xor_ps(by, signY)), _mm_mul_ps(az, _mm_xor_ps(bz, signZ)));
    return FromLanes(_mm_add_ps(wx, yz));
  }
  // SinCos's polynomials side by side in two lanes, the same operations in the same order.
  ENGINE_HOT_INLINE static Quat AngleAxisSse(float a, Vec3 n) {
    const float z = a * a;
    const __m128 zz = _mm_set1_ps(z);
    __m128 u = _mm_mul_ps(zz, _mm_set_ps(0, 0, 2.443315711809948e-5f, -1.9515295891e-4f));
    u = _mm_add_ps(_mm_set_ps(0, 0, -1.388731625493765e-3f, 8.3321608736e-3f), u);
    u = _mm_mul_ps(zz, u);
    u = _mm_add_ps(_mm_set_ps(0, 0, 4.166664568298827e-2f, -1.6666654611e-1f), u);
    const __m128 m = _mm_mul_ps(_mm_set_ps(0, 0, z, a), zz);  // a z, z z
    const __m128 base = _mm_set_ps(0, 0, 1.0f - 0.5f * z, a);
    const __m128 sc = _mm_add_ps(base, _mm_mul_ps(m, u));  // sin, cos
    const __m128 ns = _mm_mul_ps(_mm_set_ps(0, n.z, n.y, n.x), _mm_shuffle_ps(sc, sc, 0));
    const __m128 zc = _mm_shuffle_ps(ns, sc, _MM_SHUFFLE(1, 1, 2, 2));  // nz s, nz s, c, c
    return FromLanes(_mm_shuffle_ps(ns, zc, _MM_SHUFFLE(2, 0, 1, 0)));
  }
  // SinCos's series for tiny angles, sin in the three axis lanes and cos in the fourth, so
  // that one product with the axis (and 1) makes the quaternion: the same operations in the
  // same order, and few of them one after another.
  ENGINE_HOT_INLINE static Quat AngleAxisTinySse(float a, Vec3 n) {
    const __m128 xyzMask = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 v = _mm_or_ps(_mm_and_ps(_mm_set1_ps(a), xyzMask), _mm_set_ps(1.0f, 0, 0, 0));
    const __m128 m = _mm_mul_ps(v, _mm_set1_ps(a * a));  // a z in the axis lanes, z in the last
    const __m128 sc = _mm_add_ps(v, _mm_mul_ps(m, _mm_set_ps(-0.5f, kTinySinCoefficient,
                                                             kTinySinCoefficient, kTinySinCoefficient)));
#if defined(__GNUC__)
    // About an axis of the board known when compiling (up, right, forward), each lane of the axis
    // is +0 or 1: s * 1 is s and s * +0 a zero with the sign of s (s is finite here), the same
    // bits from one mask instead of a product.
    if (__builtin_constant_p(n.x) && __builtin_constant_p(n.y) && __builtin_constant_p(n.z) &&
        IsZeroOrOne(n.x) && IsZeroOrOne(n.y) && IsZeroOrOne(n.z))
      return FromLanes(_mm_and_ps(sc, _mm_castsi128_ps(_mm_set_epi32(-1, LaneMask(n.z), LaneMask(n.y),
                                                                     LaneMask(n.x)))));
#endif
    return FromLanes(_mm_mul_ps(sc, _mm_set_ps(1.0f, n.z, n.y, n.x)));
  }
  static constexpr bool IsZeroOrOne(float f) {
    return std::bit_cast<std::uint32_t>(f) == 0 || std::bit_cast<std::uint32_t>(f) == 0x3f800000u;
  }
  // What of s survives s * f for f +0 (its sign) or 1 (all of it).
  static constexpr int LaneMask(float f) { return f == 0.0f ? INT32_MIN : -1; }
  // The lanes of v in the order `pattern` gives (_MM_SHUFFLE), into a new register.
  template <int pattern>
  static __m128 Swizzle(__m128 v) {
    return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(v), pattern));
  }
  static Vec3 ForwardSse(__m128 q) {
    const __m128 a = Swizzle<_MM_SHUFFLE(0, 0, 1, 0)>(q);  // x y x
    const __m128 b = Swizzle<_MM_SHUFFLE(0, 0, 2, 2)>(q);  // z z x
    const __m128 c = _mm_xor_ps(Swizzle<_MM_SHUFFLE(0, 1, 3, 3)>(q),  // w -w y
                                _mm_castsi128_ps(_mm_set_epi32(0, 0, INT32_MIN, 0)));
    const __m128 d = Swizzle<_MM_SHUFFLE(0, 1, 0, 1)>(q);  // y x y
    const __m128 sum = _mm_add_ps(_mm_mul_ps(a, b), _mm_mul_ps(c, d));  // xz+wy, yz-wx, xx+yy
    // 1 - 2t as 1 + (-2t), which rounds the same; doubling (and negating) is exact.
    const __m128 r = _mm_add_ps(_mm_mul_ps(sum, _mm_set_ps(0, -2.0f, 2.0f, 2.0f)), _mm_set_ps(0, 1, 0, 0));
    return {_mm_cvtss_f32(r), _mm_cvtss_f32(Swizzle<_MM_SHUFFLE(1, 1, 1, 1)>(r)),
            _mm_cvtss_f32(Swizzle<_MM_SHUFFLE(2, 2, 2, 2)>(r))};
  }
#endif
};

/// A 4x4 matrix, column-major as OpenGL takes it: m[column * 4 + row].
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Mat4 Identity() { return {}; }
  /// Translation * rotation * scale.
  static constexpr Mat4 TRS(Vec3 t, Quat q, Vec3 s) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = 2 * (xy + wz) * s.x;
    r.m[2] = 2 * (xz - wy) * s.x;
    r.m[3] = 0;
    r.m[4] = 2 * (xy - wz) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = 2 * (yz + wx) * s.y;
    r.m[7] = 0;
    r.m[8] = 2 * (xz + wy) * s.z;
    r.m[9] = 2 * (yz - wx) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
  }
  constexpr Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float v = 0;
        for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
        r.m[c * 4 + row] = v;
      }
    return r;
  }
  constexpr Vec3 MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
};

/// Angle in degrees between two rotations.
float Angle(Quat a, Quat b);
Quat Slerp(Quat a, Quat b, float t);
/// Turns `from` towards `to` by at most `maxDegrees`.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
/// Normalised linear blend along the shorter way; `t` is not limited to 0..1, so a weight
/// above 1 overshoots `b` and a negative one goes back past `a`.
Quat LerpUnclamped(Quat a, Quat b, float t);
/// `rotation` turned by `degrees` about an axis given in world space.
Quat TurnAboutWorldAxis(Quat rotation, Vec3 worldAxis, float degrees);

inline bool ApproxEqual(float a, float b, float eps = 1e-4f) { return std::fabs(a - b) <= eps; }
inline bool ApproxEqual(Vec3 a, Vec3 b, float eps = 1e-4f) {
  return ApproxEqual(a.x, b.x, eps) && ApproxEqual(a.y, b.y, eps) && ApproxEqual(a.z, b.z, eps);
}
/// Same rotation (q and -q are the same rotation).
bool ApproxEqual(Quat a, Quat b, float eps = 1e-4f);

}  // namespace engine
