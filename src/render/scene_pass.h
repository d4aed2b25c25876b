#pragma once
// The 3D pass: the board through the main camera. Every active MeshRenderer's mesh, lit by a soft
// sun and a sky-and-ground ambient; a round blob shadow on the ground under those that ask for
// one; the particles of every playing effect as round, camera-facing sprites.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_placement.h"
#include "render/gl.h"
#include "render/gl_program.h"
#include "render/mat4.h"

namespace engine {
class Runtime;
class Camera;
class Canvas;
class SceneObject;
class MeshRenderer;
class ParticleEffect;
struct Mesh;
template <class Art>
class ArtLibrary;
using MeshLibrary = ArtLibrary<Mesh>;
}  // namespace engine

namespace render {

/// A world-space canvas and where its card lies on the screen this frame.
struct WorldCard {
  engine::SceneObject* root;
  engine::UiPlacement placement;
};

class ScenePass {
 public:
  ScenePass();
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  /// Finds what to draw this frame (the camera, the meshes, the effects) and where the world-space
  /// canvases lie on the screen; sends nothing to the GPU.
  void Prepare(engine::Runtime& runtime, int width, int height);
  /// Draws what Prepare found: the backdrop and, when the scene has a camera, the board.
  void Draw(engine::Runtime& runtime);
  /// The world-to-clip matrix of the last frame drawn with a camera.
  const Mat4& viewProjection() const { return viewProjection_; }
  int meshesDrawn() const { return meshesDrawn_; }
  /// The world-space canvases in front of the camera, far to near.
  const std::vector<WorldCard>& worldCards() const { return cards_; }
  int particlesDrawn() const { return particlesDrawn_; }

 private:
  struct GpuMesh {
    GLuint vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
  };
  struct DiscVertex {
    float x, y, z, u, v;
    float r, g, b, a;
  };

  void Gather(engine::Runtime& runtime);
  const GpuMesh* Upload(const std::string& name);
  void DrawBackdrop();
  void DrawMeshes();
  void DrawShadows(engine::Runtime& runtime);
  void DrawParticles(engine::Vec3 right, engine::Vec3 up);
  void PlaceCards(int width, int height);
  void DrawDiscs(float softness);

  /// The board's programs, made the first time a camera sees the board: a start-up screen that
  /// covers the board needs none of them, and a software GL compiles each one at its first draw.
  void MakeBoardPrograms();

  GlProgram meshProgram_, discProgram_, backdropProgram_;
  GLint uViewProj_ = -1, uModel_ = -1, uNormal_ = -1, uTint_ = -1, uLight_ = -1;
  GLint uDiscViewProj_ = -1, uDiscSoft_ = -1;
  GLuint discBuffer_ = 0, backdropBuffer_ = 0;
  std::map<std::string, GpuMesh, std::less<>> meshes_;
  std::vector<const engine::MeshRenderer*> renderers_;
  std::vector<const engine::ParticleEffect*> effects_;
  std::vector<DiscVertex> discs_;
  std::vector<const engine::Canvas*> canvases_;
  std::vector<WorldCard> cards_;
  engine::Camera* camera_ = nullptr;
  Mat4 viewProjection_;
  int meshesDrawn_ = 0, particlesDrawn_ = 0;
};

}  // namespace render
