// The game's art made by code: every name a scene may use has its mesh, sprite or clip, the
// instruction icons differ by shape, and sounds start and end without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/art.h"
#include "content/art_names.h"
#include "content/art_sounds.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/runtime.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/sprite.h"

namespace {

namespace art = content::art;

const char* const kMeshNames[] = {art::kMeshFloor,    art::kMeshWall,   art::kMeshRobot,     art::kMeshTreasure,
                                  art::kMeshCup,      art::kMeshStairs, art::kMeshBridge,    art::kMeshBridgeCtr,
                                  art::kMeshHazard,   art::kMeshInteractive, art::kMeshShelf};
const char* const kSpriteNames[] = {
    art::kSpritePanel, art::kSpriteButton, art::kSpriteCircle, art::kSpriteStar,    art::kSpriteLock,
    art::kSpritePlay,  art::kSpriteRestart, art::kSpriteExit,  art::kSpriteNext,    art::kSpriteSpeed,
    art::kSpriteMusic, art::kSpriteSound,  art::kSpriteBack,   art::kSpriteTreasure, art::kSpriteCup,
    art::kSpriteCompass};
// Each name is appended to kSpriteIconPrefix to find its icon, and the order here also labels the
// pairs in failure messages.
const char* const kInstructions[] = {"GoUp", "GoRight", "GoDown", "GoLeft", "Do", "WaitUntil", "Function1", "If1"};

// The general geometry checks apply to each listed mesh; its name then decides which height rule
// it must meet.
TEST(Art, EveryMeshIsAClosedSetOfTrianglesStandingOnTheGround) {
  art::InstallArt();
  for (const char* name : kMeshNames) {
    SCOPED_TRACE(name);
    const engine::Mesh* mesh = engine::Meshes().Find(name);
    ASSERT_NE(mesh, nullptr);
    ASSERT_FALSE(mesh->indices.empty());
    EXPECT_EQ(mesh->indices.size() % 3, 0u);
    // Both starting values lie far outside the expected heights, so the first vertex replaces
    // them.
    float lowest = 1e9f, highest = -1e9f;
    for (const auto& v : mesh->vertices) {
      lowest = std::min(lowest, v.position.y);
      highest = std::max(highest, v.position.y);
      EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-3f);
    }
    for (auto i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
    const std::string n = name;
    // Floor and shelf have their top at y = 0 and the others stand on it, so things placed at
    // height 0 meet. The two bridge meshes get no height check.
    if (n == art::kMeshFloor || n == art::kMeshShelf) {
      EXPECT_NEAR(highest, 0.0f, 1e-4f) << "a floor's top is at y = 0";
    } else if (n != art::kMeshBridge && n != art::kMeshBridgeCtr) {
      EXPECT_NEAR(lowest, 0.0f, 0.01f) << "a mesh stands on y = 0";
    }
  }
}

TEST(Art, EverySpriteExistsAndInstructionIconsDifferByShape) {
  art::InstallArt();
  for (const char* name : kSpriteNames) EXPECT_NE(engine::Sprites().Find(name), nullptr) << name;
  std::vector<const engine::Sprite*> icons;
  for (const char* type : kInstructions) {
    const engine::Sprite* s = engine::Sprites().Find(std::string(art::kSpriteIconPrefix) + type);
    ASSERT_NE(s, nullptr) << type;
    ASSERT_FALSE(s->detail.empty()) << type << " has a glyph";
    icons.push_back(s);
  }
  // Each glyph's silhouette differs from every other's in a good share of its texels.
  for (std::size_t a = 0; a < icons.size(); ++a)
    for (std::size_t b = a + 1; b < icons.size(); ++b) {
      // differ counts texels inside exactly one of the two glyphs, inside those in at least one.
      // If 300 texels are in either, more than 100 must differ; identical glyphs give 0 and fail.
      int differ = 0, inside = 0;
      for (std::size_t i = 0; i < icons[a]->detail.size(); ++i) {
        // Cutting at kFieldEdge reduces the detail to in or out, so only the outlines count and
        // not how far a value lies from the edge.
        const bool ia = icons[a]->detail[i] >= engine::Sprite::kFieldEdge;
        const bool ib = icons[b]->detail[i] >= engine::Sprite::kFieldEdge;
        differ += ia != ib;
        inside += ia || ib;
      }
      EXPECT_GT(differ, inside / 3) << kInstructions[a] << " and " << kInstructions[b] << " look alike";
    }
}

TEST(Art, SoundsAndTunesAreMadeOnceAndPlayCleanly) {
  const char* const names[] = {art::kSoundClick, art::kSoundTile,   art::kSoundStep,    art::kSoundHappy,
                               art::kSoundSad,   art::kSoundJump,   art::kSoundCreak,   art::kSoundPickUp,
                               art::kMusicMenu,  art::kMusicMeadow, art::kMusicWorkshop};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const auto clip = art::Clip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip, art::Clip(name)) << "shared, not made again";
    // A tune can still be unwritten when Clip returns it, so it is completed before its samples
    // are read.
    art::FinishTunes();
    ASSERT_TRUE(clip->finished());
    EXPECT_EQ(clip->name(), name);
    const auto& s = clip->samples();
    ASSERT_GT(s.size(), 100u);
    float peak = 0;
    for (float v : s) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_GT(peak, 0.1f) << "audible";
    EXPECT_LE(peak, 1.0f);
    EXPECT_LT(std::fabs(s.back()), 0.02f) << "ends without a click";
    // Converting to std::string makes these comparisons look at the text and not at the pointers.
    const bool music = std::string(name) == art::kMusicMenu || std::string(name) == art::kMusicMeadow ||
                       std::string(name) == art::kMusicWorkshop;
    if (music) {
      EXPECT_GE(clip->length(), 6.0) << "a loop long enough not to nag";
      EXPECT_LE(clip->length(), 30.0);
      // A loop joins its last sample to its first, so both must be near zero; for an effect only
      // the end is checked.
      EXPECT_LT(std::fabs(s.front()), 0.02f) << "loops without a click";
    } else {
      EXPECT_LE(clip->length(), 1.0) << "an effect is short";
    }
  }
  EXPECT_EQ(art::Clip("no such sound"), nullptr);
}

TEST(Art, ATuneWrittenOverFramesIsTheTuneWrittenAtOnce) {
  // This first call clears tunes still pending; the one after MakeClip writes the reference copy
  // in one go.
  art::FinishTunes();
  const auto atOnce = art::MakeClip(art::kMusicMenu);
  art::FinishTunes();
  ASSERT_TRUE(atOnce->finished());

  engine::Runtime runtime;
  const auto overFrames = art::MakeClip(art::kMusicMenu);
  EXPECT_FALSE(overFrames->finished()) << "written after the call, not in it";
  // This frame must leave the samples empty, so that the frame right after the request is not held
  // up by the writing.
  runtime.Frame(1.0f / 60);
  EXPECT_TRUE(overFrames->samples().empty()) << "the first frame after the call does not wait for it";
  // Counting starts at 1 for the frame already run. The cap of 600 ends the loop if the tune never
  // finishes, and the limit of 60 below then fails.
  int frames = 1;
  for (; !overFrames->finished() && frames < 600; ++frames) runtime.Frame(1.0f / 60);
  EXPECT_GT(frames, 8) << "in pieces";
  EXPECT_LE(frames, 60) << "within a second of frames";
  // Exact equality, sample for sample: splitting the work over frames must not change the sound.
  EXPECT_EQ(overFrames->samples(), atOnce->samples());
  EXPECT_EQ(overFrames->name(), art::kMusicMenu);
}

}  // namespace
