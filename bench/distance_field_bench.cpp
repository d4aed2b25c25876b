// Baking a sprite's distance fields: the loading screen's star (body and detail, 96 texels a
// side), whose fields are made in the game's first frame, against sampling every texel through a
// std::function as the fields were once baked.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/graphics/distance_field.h"
#include "engine/graphics/sprite.h"

namespace {

using engine::Vec2;
namespace sdf = engine::sdf;

constexpr int kSize = 96;

std::array<Vec2, 10> StarCorners(float outer) {
  std::array<Vec2, 10> corners{};
  for (int i = 0; i < 10; ++i) {
    const float a = (90.0f + 36.0f * static_cast<float>(i)) * engine::kDegToRad;
    const float r = i % 2 ? outer * 0.45f : outer;
    corners[static_cast<std::size_t>(i)] = {r * std::cos(a), r * std::sin(a) - 0.05f};
  }
  return corners;
}

std::vector<std::uint8_t> SampleEveryTexel(int size, const std::function<float(Vec2)>& shape) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  const float texelsPerUnit = static_cast<float>(size) / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Vec2 p{(static_cast<float>(x) + 0.5f) / texelsPerUnit - 1.0f,
                   1.0f - (static_cast<float>(y) + 0.5f) / texelsPerUnit};
      const float v = engine::Sprite::kFieldEdge - shape(p) * texelsPerUnit * engine::Sprite::kFieldUnitsPerTexel;
      out[static_cast<std::size_t>(y * size + x)] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }
  return out;
}

void BM_StarFields(benchmark::State& state) {
  const auto bodyCorners = StarCorners(0.98f), detailCorners = StarCorners(0.5f);
  for (auto _ : state) {
    const sdf::PolygonField body(bodyCorners), detail(detailCorners);
    auto a = sdf::Bake(kSize, [&](Vec2 p) { return body(p) - 0.04f; });
    auto b = sdf::Bake(kSize, [&](Vec2 p) { return detail(p - Vec2{0, 0.04f}) - 0.04f; });
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_StarFields);

void BM_StarFieldsEveryTexelSampled(benchmark::State& state) {
  const auto bodyCorners = StarCorners(0.98f), detailCorners = StarCorners(0.5f);
  for (auto _ : state) {
    auto a = SampleEveryTexel(kSize, [&](Vec2 p) { return sdf::Polygon(p, bodyCorners) - 0.04f; });
    auto b = SampleEveryTexel(kSize, [&](Vec2 p) { return sdf::Polygon(p - Vec2{0, 0.04f}, detailCorners) - 0.04f; });
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_StarFieldsEveryTexelSampled);

}  // namespace
