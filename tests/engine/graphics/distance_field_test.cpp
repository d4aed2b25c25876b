// Baking a distance field: the texels it writes without sampling (far outside or deep inside a
// shape) hold what sampling them would give, for shapes near and across the field's border, in
// fields of odd and tiny sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/graphics/distance_field.h"
#include "engine/graphics/sprite.h"

namespace {

using engine::Sprite;
using engine::Vec2;
namespace sdf = engine::sdf;

/// Every texel sampled, as the field's layout says.
std::vector<std::uint8_t> SampleEveryTexel(int size, sdf::Shape shape) {
  std::vector<std::uint8_t> out;
  // The field spans -1 to 1 on both axes, two units, whatever its size in texels.
  const float texelsPerUnit = static_cast<float>(size) / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples at texel centres, with row 0 at the top, so y is flipped. With size 2 there is one
      // texel per unit, and texel (0, 0) lies at (-0.5, 0.5).
      const Vec2 p{(static_cast<float>(x) + 0.5f) / texelsPerUnit - 1.0f,
                   1.0f - (static_cast<float>(y) + 0.5f) / texelsPerUnit};
      // Distances are negative inside a shape, so subtracting them puts the inside above
      // kFieldEdge and the outside below it.
      const float v = Sprite::kFieldEdge - shape(p) * texelsPerUnit * Sprite::kFieldUnitsPerTexel;
      // Clamped before the cast, because a byte would otherwise wrap for texels far from the edge.
      out.push_back(static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
    }
  return out;
}

float Star(Vec2 p) {
  Vec2 corners[10];
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, the first pointing straight up, with radius 0.9 on even and
    // 0.4 on odd ones.
    const float a = (90.0f + 36.0f * static_cast<float>(i)) * engine::kDegToRad, r = i % 2 ? 0.4f : 0.9f;
    corners[i] = {r * std::cos(a), r * std::sin(a)};
  }
  return sdf::Polygon(p, corners);
}

float Ring(Vec2 p) { return sdf::Arc(p, {0.1f, -0.1f}, 0.6f, 0.08f, 200, 480); }
float Stroke(Vec2 p) { return sdf::Segment(p, {-0.9f, 0.7f}, {0.8f, -0.85f}, 0.05f); }
float Holed(Vec2 p) { return sdf::Cut(sdf::RoundBox(p, {0, 0}, {0.8f, 0.6f}, 0.2f), sdf::Circle(p, {0.2f, 0}, 0.3f)); }
// The centre lies outside the field, but the circle reaches in to x = 1.3 - 0.45 = 0.85.
float BeyondTheBorder(Vec2 p) { return sdf::Circle(p, {1.3f, 0.2f}, 0.45f); }
float FarAway(Vec2 p) { return sdf::Circle(p, {9, 9}, 0.1f); }
float Everywhere(Vec2 p) { return sdf::RoundBox(p, {0, 0}, {4, 4}); }
// Only 0.02 across: at size 96 a texel is 2 / 96, about 0.021 wide, so the dot can fall between
// sample points.
float Dot(Vec2 p) { return sdf::Circle(p, {-0.03f, 0.02f}, 0.01f); }
float Line(Vec2 p) { return sdf::Union(sdf::Polygon(p, std::vector<Vec2>{{-2, 0.1f}, {2, 0.1f}, {2, 0.12f}, {-2, 0.12f}}), Dot(p)); }
// Zero distance at every point gives each texel the edge value, so none is saturated and none may
// be skipped.
float Edgeless(Vec2) { return 0; }

TEST(DistanceField, TexelsWrittenWithoutSamplingHoldWhatSamplingGives) {
  struct Case {
    const char* name;
    float (*shape)(Vec2);
  };
  const Case shapes[] = {{"star", Star},         {"ring", Ring},         {"stroke", Stroke},
                         {"holed", Holed},       {"beyond", BeyondTheBorder}, {"far", FarAway},
                         {"everywhere", Everywhere}, {"dot", Dot},       {"line", Line},
                         {"edgeless", Edgeless}};
  for (const Case& c : shapes)
    for (int size : {1, 2, 7, 33, 96, 257}) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << size);
      // Compares byte for byte, without tolerance, so a texel filled in without sampling may not
      // be off even by one.
      EXPECT_EQ(sdf::Bake(size, c.shape), SampleEveryTexel(size, c.shape));
    }
}

TEST(DistanceField, ShapesBakeFromLambdasWithTheirOwnData) {
  const float radius = 0.5f;
  int samples = 0;
  const auto field = sdf::Bake(64, [&](Vec2 p) {
    ++samples;
    return sdf::Circle(p, {0, 0}, radius);
  });
  EXPECT_EQ(field, SampleEveryTexel(64, [&](Vec2 p) { return sdf::Circle(p, {0, 0}, radius); }));
  // The limit is three quarters of the 4096 texels, 3072 calls.
  EXPECT_LT(samples, 64 * 64 * 3 / 4) << "the saturated texels far from the edge are not sampled";
  // Row 32, column 32 lies next to the centre, deep inside the circle; texel 0 is the top left
  // corner, far outside it.
  EXPECT_EQ(field[32 * 64 + 32], 255);
  EXPECT_EQ(field[0], 0);
}

}  // namespace
