// The sprites' distance fields, texel for texel: a faster bake must give the very bytes the
// per-texel bake gave. The checksums were recorded from that bake on x86-64 (SSE floats, no fused
// multiply-add; the browser's wasm gives the same); a change of art changes them on purpose.
// Elsewhere a compiler may fuse a multiply and an add, and the last bits differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/art_names.h"
#include "engine/graphics/sprite.h"

namespace {

namespace art = content::art;

std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ull;
  return h;
}

struct RecordedField {
  std::string name;
  std::uint64_t body, detail;  // detail: the checksum of no bytes when the sprite has none
};

const std::string kIcon = art::kSpriteIconPrefix;
const RecordedField kRecorded[] = {
    {art::kSpriteStar, 0x2f530c6d57b2d2e1ull, 0x2719a12233b6a991ull},
    {art::kSpriteLock, 0x83fa85aed3d9f7c7ull, 0xd3e0678ee0b5965full},
    {art::kSpritePlay, 0x151865fe6a5a8f15ull, 0xcbf29ce484222325ull},
    {art::kSpriteRestart, 0x3b6dbb65b3cb3a4eull, 0xcbf29ce484222325ull},
    {art::kSpriteExit, 0x84b9a58b1b3c6389ull, 0x899dd97f755c09c3ull},
    {art::kSpriteNext, 0x21fde23cf64f41cdull, 0xcbf29ce484222325ull},
    {art::kSpriteBack, 0x8efe9ddac459d555ull, 0xcbf29ce484222325ull},
    {art::kSpriteSpeed, 0x87c7212898b1b3f1ull, 0xcbf29ce484222325ull},
    {art::kSpriteMusic, 0x1acbd163fe558c66ull, 0xcbf29ce484222325ull},
    {art::kSpriteSound, 0x73da00d253d9aa75ull, 0xcbf29ce484222325ull},
    {art::kSpriteTreasure, 0x738ef28a9ec1c289ull, 0xb7268499b8376ff7ull},
    {art::kSpriteCup, 0x1c76a1dd46a4fe0dull, 0xcbf29ce484222325ull},
    {art::kSpriteCompass, 0x25553a35a6d25755ull, 0xd0b18997246f82d9ull},
    {kIcon + "GoUp", 0x496d7c90207f63fdull, 0xdaac1b4e184de429ull},
    {kIcon + "GoRight", 0x496d7c90207f63fdull, 0x4507ceec07faff45ull},
    {kIcon + "GoDown", 0x496d7c90207f63fdull, 0x2dfae76bac6d0399ull},
    {kIcon + "GoLeft", 0x496d7c90207f63fdull, 0xb2a796d14b53a4b5ull},
    {kIcon + "Do", 0x496d7c90207f63fdull, 0x43d4926aa2a6ab7eull},
    {kIcon + "WaitUntil", 0x496d7c90207f63fdull, 0xc9837e2d76ce419dull},
    {kIcon + "Function1", 0x496d7c90207f63fdull, 0x94088f89111af54bull},
    {kIcon + "If1", 0x496d7c90207f63fdull, 0x2cf6949c0bdc5065ull},
};

TEST(SpriteFields, EveryFieldIsTheBakeRecordedTexelForTexel) {
#if !defined(__x86_64__)
  GTEST_SKIP() << "the checksums hold for x86-64's floats";
#endif
  art::InstallArt();
  for (const RecordedField& recorded : kRecorded) {
    SCOPED_TRACE(recorded.name);
    const engine::Sprite* sprite = engine::Sprites().Find(recorded.name);
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->shape, engine::SpriteShape::Field);
    ASSERT_EQ(sprite->body.size(), static_cast<std::size_t>(sprite->fieldSize * sprite->fieldSize));
    EXPECT_EQ(Fnv1a(sprite->body), recorded.body) << std::hex << "0x" << Fnv1a(sprite->body);
    EXPECT_EQ(Fnv1a(sprite->detail), recorded.detail) << std::hex << "0x" << Fnv1a(sprite->detail);
  }
}

}  // namespace
