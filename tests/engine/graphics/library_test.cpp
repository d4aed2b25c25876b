// The art libraries: art added to be made on use is made once, when it is first looked up, and
// never by asking whether it is there.
#include <gtest/gtest.h>

#include "engine/graphics/mesh.h"
#include "engine/graphics/sprite.h"

namespace {

int g_meshesMade = 0, g_spritesMade = 0;

engine::Mesh MakeTriangle() {
  ++g_meshesMade;
  engine::Mesh mesh;
  mesh.vertices.resize(3);
  mesh.indices = {0, 1, 2};
  return mesh;
}

engine::Sprite MakeDot() {
  ++g_spritesMade;
  engine::Sprite sprite;
  sprite.fieldSize = 2;
  sprite.body = {0, 255, 255, 0};
  return sprite;
}

TEST(ArtLibraries, ArtMadeOnUseIsMadeOnceWhenFirstLookedUp) {
  engine::MeshLibrary meshes;
  meshes.AddMadeOnUse("triangle", MakeTriangle);
  const auto version = meshes.version();
  EXPECT_TRUE(meshes.Contains("triangle"));
  EXPECT_EQ(meshes.Names(), std::vector<std::string>{"triangle"});
  EXPECT_EQ(g_meshesMade, 0) << "asking whether it is there makes nothing";
  const engine::Mesh* mesh = meshes.Find("triangle");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->indices.size(), 3u);
  EXPECT_EQ(meshes.Find("triangle"), mesh);
  EXPECT_EQ(g_meshesMade, 1);
  EXPECT_EQ(meshes.version(), version) << "making is no change: renderers keep what they uploaded";
  EXPECT_EQ(meshes.Find("square"), nullptr);

  engine::SpriteLibrary sprites;
  sprites.AddMadeOnUse("dot", MakeDot);
  EXPECT_TRUE(sprites.Contains("dot"));
  EXPECT_EQ(g_spritesMade, 0);
  const engine::Sprite* dot = sprites.Find("dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->body.size(), 4u);
  EXPECT_EQ(sprites.Find("dot"), dot);
  EXPECT_EQ(g_spritesMade, 1);
  // Replacing it takes the new sprite at once and tells the renderers.
  const auto before = sprites.version();
  sprites.Add("dot", engine::Sprite{});
  EXPECT_NE(sprites.version(), before);
  EXPECT_EQ(sprites.Find("dot")->fieldSize, 0);
  EXPECT_EQ(g_spritesMade, 1);
}

}  // namespace
