// Baking a sprite's distance fields: the game's own star (body and detail, 96 texels a side),
// whose fields are made in the game's first frame, against sampling every texel of the same
// polygons through a std::function as the fields were once baked.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "content/art.h"
#include "engine/graphics/distance_field.h"
#include "engine/graphics/sprite.h"

namespace {

using engine::Vec2;
namespace art = content::art;
namespace sdf = engine::sdf;

constexpr int kSize = 96;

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
  for (auto _ : state) {
    const engine::Sprite star = art::MakeStar();
    benchmark::DoNotOptimize(star.body.data());
    benchmark::DoNotOptimize(star.detail.data());
  }
}
BENCHMARK(BM_StarFields);

void BM_StarFieldsEveryTexelSampled(benchmark::State& state) {
  const auto bodyCorners = art::StarCorners(art::kStarBody), detailCorners = art::StarCorners(art::kStarDetail);
  for (auto _ : state) {
    auto a = SampleEveryTexel(kSize, [&](Vec2 p) { return sdf::Polygon(p, bodyCorners) - art::kStarRounding; });
    auto b = SampleEveryTexel(kSize, [&](Vec2 p) {
      return sdf::Polygon(p - art::kStarDetailShift, detailCorners) - art::kStarRounding;
    });
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_StarFieldsEveryTexelSampled);

}  // namespace
