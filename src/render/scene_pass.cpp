/*
 * Draws the 3D scene in two steps a frame. Prepare walks the runtime's scenes into per-frame
 * lists, chooses a camera and derives from it the view-projection matrix and the screen placement
 * of world-space canvases; Draw then turns the lists into GL calls: meshes, backdrop, shadows,
 * particles. The lists hold raw pointers to scene components, so Draw has to follow Prepare before
 * any of those go away. Mesh buffers are cached by name across frames, while shadows and particles
 * take turns with one disc list, buffer and program. Construction, drawing and destruction all
 * need the GL context current.
 */
#include "render/scene_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animated_color.h"
#include "engine/animation/particle_effect.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/canvas.h"

namespace render {

namespace {

// The normal goes in with w = 0, so a translation could not shift it. Its length is left to the
// fragment shader, which normalizes after interpolation.
const char* kMeshVertex = R"(
attribute vec3 aPos;
attribute vec3 aNormal;
attribute vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat4 uNormal;
uniform vec4 uTint;
varying vec3 vNormal;
varying vec4 vColor;
void main() {
  vNormal = (uNormal * vec4(aNormal, 0.0)).xyz;
  vColor = aColor * uTint;
  gl_Position = uViewProj * (uModel * vec4(aPos, 1.0));
}
)";

// A soft toy look: a warm key light from behind the camera's usual place, a cool fill from the
// other side, and a bright sky-and-lilac ambient, so no face goes dark or harsh.
const char* kMeshFragment = R"(
precision mediump float;
uniform vec3 uLight;
varying vec3 vNormal;
varying vec4 vColor;
void main() {
  vec3 n = normalize(vNormal);
  float key = max(dot(n, uLight), 0.0);
  float fill = max(dot(n, normalize(vec3(-uLight.x, 0.35, -uLight.z))), 0.0);
  vec3 ambient = mix(vec3(0.72, 0.68, 0.84), vec3(1.0, 1.0, 1.0), n.y * 0.5 + 0.5);
  vec3 light = ambient * 0.62 + vec3(1.0, 0.96, 0.88) * key * 0.4 + vec3(0.85, 0.9, 1.0) * fill * 0.22;
  gl_FragColor = vec4(vColor.rgb * light, vColor.a);
}
)";

// Disc corners arrive in world space, so there is no model matrix and many discs can share one
// draw call.
const char* kDiscVertex = R"(
attribute vec3 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
uniform mat4 uViewProj;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// vUv runs from -1 to 1 across the quad, so r is 0 at the centre and 1 on the inscribed circle;
// the corners beyond it are discarded. Alpha is full up to uSoft and fades to 0 at r = 1: with
// uSoft 0.25, r = 0.625 gives half alpha. uSoft must stay below 1 for smoothstep to be defined.
const char* kDiscFragment = R"(
precision mediump float;
uniform float uSoft;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  float r = length(vUv);
  float a = vColor.a * (1.0 - smoothstep(uSoft, 1.0, r));
  if (a <= 0.002) discard;
  gl_FragColor = vec4(vColor.rgb, a);
}
)";

// The positions are already clip coordinates. Depth 0.999 lies just inside the far plane, so
// nearer meshes win the depth test against it.
const char* kBackdropVertex = R"(
attribute vec2 aPos;
varying float vHeight;
void main() {
  vHeight = aPos.y * 0.5 + 0.5;
  gl_Position = vec4(aPos, 0.999, 1.0);
}
)";

// A pale sky fading into warm sand: calm behind the board and the panels.
const char* kBackdropFragment = R"(
precision mediump float;
varying float vHeight;
void main() {
  vec3 low = vec3(0.99, 0.95, 0.85);
  vec3 high = vec3(0.70, 0.86, 0.98);
  gl_FragColor = vec4(mix(low, high, smoothstep(0.0, 1.0, vHeight)), 1.0);
}
)";

// Rotation times inverse scale keeps normals perpendicular under uneven scaling. With scale (2, 1,
// 1) the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the stretched edge (2, -1,
// 0).
Mat4 NormalMatrix(engine::Quat q, engine::Vec3 s) {
  // An axis scaled to nearly nothing yields 0 instead of a huge or infinite factor, so the matrix
  // stays finite.
  auto inv = [](float v) { return std::fabs(v) > 1e-6f ? 1.0f / v : 0.0f; };
  return Mat4::Trs({}, q, {inv(s.x), inv(s.y), inv(s.z)});
}

}  // namespace

// Only the backdrop's program is made here, since Draw needs it even without a camera.
ScenePass::ScenePass() : backdropProgram_(kBackdropVertex, kBackdropFragment, {"aPos"}) {
  glGenBuffers(1, &discBuffer_);
  glGenBuffers(1, &backdropBuffer_);
  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, backdropBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  renderers_.reserve(256);
  effects_.reserve(16);
  discs_.reserve(1024);
}

// The attribute names are listed in the slot order, 0 to 2, in which DrawMeshes and DrawDiscs
// supply their data; change them together.
void ScenePass::MakeBoardPrograms() {
  // Both sent to compile before either is asked about, so they compile side by side.
  meshProgram_.Make(kMeshVertex, kMeshFragment, {"aPos", "aNormal", "aColor"});
  discProgram_.Make(kDiscVertex, kDiscFragment, {"aPos", "aUv", "aColor"});
  uViewProj_ = meshProgram_.Uniform("uViewProj");
  uModel_ = meshProgram_.Uniform("uModel");
  uNormal_ = meshProgram_.Uniform("uNormal");
  uTint_ = meshProgram_.Uniform("uTint");
  uLight_ = meshProgram_.Uniform("uLight");
  uDiscViewProj_ = discProgram_.Uniform("uViewProj");
  uDiscSoft_ = discProgram_.Uniform("uSoft");
}

// An entry whose mesh was not found still has buffer name 0, which glDeleteBuffers ignores.
ScenePass::~ScenePass() {
  for (auto& [name, mesh] : meshes_) {
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
  }
  glDeleteBuffers(1, &discBuffer_);
  glDeleteBuffers(1, &backdropBuffer_);
}

// Rebuilds the lists from scratch, taking enabled components on active objects. The active scene
// is visited before the persistent one, so its main camera takes precedence; with no main camera,
// the first enabled camera found serves.
void ScenePass::Gather(engine::Runtime& runtime) {
  renderers_.clear();
  effects_.clear();
  canvases_.clear();
  // Cleared first, so a scene without a camera leaves null for Draw to test instead of last
  // frame's pointer.
  camera_ = nullptr;
  engine::Camera* anyCamera = nullptr;
  auto visit = [&](engine::SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
      engine::Component& c = o.componentAt(i);
      if (!c.enabled()) continue;
      if (auto* r = dynamic_cast<engine::MeshRenderer*>(&c)) {
        if (!r->mesh.empty()) renderers_.push_back(r);
      } else if (auto* e = dynamic_cast<engine::ParticleEffect*>(&c)) {
        if (e->isPlaying()) effects_.push_back(e);
      } else if (auto* canvas = dynamic_cast<engine::Canvas*>(&c)) {
        if (canvas->isWorldSpace() && canvas->isRootCanvas()) canvases_.push_back(canvas);
      } else if (auto* cam = dynamic_cast<engine::Camera*>(&c)) {
        if (cam->isMain && !camera_) camera_ = cam;
        if (!anyCamera) anyCamera = cam;
      }
    }
  };
  runtime.activeScene().ForEachObject(visit);
  runtime.persistentScene().ForEachObject(visit);
  if (!camera_) camera_ = anyCamera;
  if (!camera_) return;
  // Near meshes first, so the depth test spares the pixels they hide.
  const engine::Vec3 eye = camera_->object().position(), ahead = camera_->object().forward();
  // Sorts by depth along the view direction, not by straight distance: with the eye at the origin
  // looking along +z, an object at (5, 0, 5) comes before one at (0, 0, 6).
  std::sort(renderers_.begin(), renderers_.end(), [&](const engine::MeshRenderer* a, const engine::MeshRenderer* b) {
    return engine::Dot(a->object().position() - eye, ahead) < engine::Dot(b->object().position() - eye, ahead);
  });
}

// Returns the mesh's buffers, filling them on first use or after a library change. The version
// covers the whole library, so one change makes each mesh upload again when next drawn. The
// pointer stays good while other meshes are added, because std::map does not move its entries.
const ScenePass::GpuMesh* ScenePass::Upload(const std::string& name) {
  const std::uint64_t version = engine::Meshes().version();
  auto it = meshes_.find(name);
  // An index count of 0 remembers a failed lookup, so a missing mesh is neither searched for nor
  // logged again until the version changes.
  if (it != meshes_.end() && it->second.version == version) return it->second.indexCount ? &it->second : nullptr;
  GpuMesh& gpu = meshes_[name];
  gpu.version = version;
  const engine::Mesh* mesh = engine::Meshes().Find(name);
  if (!mesh || mesh->indices.empty()) {
    if (gpu.indexCount == 0) engine::Log::Error("renderer: no mesh named '" + name + "'");
    gpu.indexCount = 0;
    return nullptr;
  }
  // Buffer names are kept on a repeat upload; glBufferData replaces their contents.
  if (!gpu.vertices) glGenBuffers(1, &gpu.vertices);
  if (!gpu.indices) glGenBuffers(1, &gpu.indices);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(engine::MeshVertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  // The 16-bit index size has to match the GL_UNSIGNED_SHORT in DrawMeshes.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint16_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
  return &gpu;
}

// The order matters: Gather supplies the camera and canvases, and PlaceCards reads the matrix
// computed just before it. Without a camera the card list is empty and the matrix keeps its
// earlier value.
void ScenePass::Prepare(engine::Runtime& runtime, int width, int height) {
  meshesDrawn_ = particlesDrawn_ = 0;
  cards_.clear();
  Gather(runtime);
  if (!camera_) return;
  const engine::SceneObject& eye = camera_->object();
  // A height of 0 would divide by zero, so the aspect falls back to 1.
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  viewProjection_ = Mat4::Perspective(camera_->fieldOfView, aspect, camera_->nearClip, camera_->farClip) *
                    Mat4::View(eye.position(), eye.rotation());
  PlaceCards(width, height);
}

void ScenePass::Draw(engine::Runtime& runtime) {
  if (!camera_) {
    glDisable(GL_DEPTH_TEST);
    DrawBackdrop();
    return;
  }
  if (!meshProgram_.made()) MakeBoardPrograms();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // Both sides of a triangle are drawn, so neither the meshes nor the disc quads depend on winding
  // order.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  DrawMeshes();
  // The sky only where no mesh is: the depth test skips the covered pixels.
  glDepthMask(GL_FALSE);
  DrawBackdrop();
  // DrawBackdrop turns blending off, so it must come back on for the soft-edged discs.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Discs are tested against mesh depth but write none, otherwise the transparent rim of one would
  // cut into those drawn after it.
  glDepthMask(GL_FALSE);
  DrawShadows(runtime);
  // The camera's own right and up axes in world space, along which each particle quad is spread to
  // face the viewer.
  const engine::Quat view = camera_->object().rotation();
  DrawParticles(view * engine::Vec3::Right(), view * engine::Vec3::Up());
  // glClear obeys the depth mask, so leaving it off would keep a later depth clear from working.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

// Projects each canvas's position by hand and describes its card in pixels from the lower left, as
// a centre, a scale and a rectangle around that centre.
void ScenePass::PlaceCards(int width, int height) {
  const float tanHalf = std::tan(camera_->fieldOfView * engine::kDegToRad * 0.5f);
  for (const engine::Canvas* canvas : canvases_) {
    const engine::Vec3 p = canvas->object().position();
    const Mat4& m = viewProjection_;
    // Under a perspective matrix, w is the distance ahead of the camera. The test below also keeps
    // the divisions by w away from zero.
    const float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
    if (w <= camera_->nearClip) continue;  // behind the camera
    const float x = (m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3)) / w;
    const float y = (m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3)) / w;
    // Pixels per layout unit: the card keeps its size in the world, so it shrinks with distance.
    const float pixelsPerWorldUnit = static_cast<float>(height) / (2 * w * tanHalf);
    // For example, a 60 degree field of view and a height of 720 give about 62.4 pixels per world
    // unit at w = 10; with 0.01 world units per layout unit, s is about 0.62.
    const float s = canvas->worldUnitsPerUnit * pixelsPerWorldUnit;
    const engine::Vec2 half = canvas->worldSize * 0.5f;
    cards_.push_back({&canvas->object(),
                      {{(x + 1) * 0.5f * static_cast<float>(width), (y + 1) * 0.5f * static_cast<float>(height)},
                       {s, s},
                       {{-half.x, -half.y}, half}}});
  }
}

// Leaves depth settings to the caller: Draw has the test off without a camera, and on with writes
// off after the meshes.
void ScenePass::DrawBackdrop() {
  glDisable(GL_BLEND);
  glUseProgram(backdropProgram_.id());
  glBindBuffer(GL_ARRAY_BUFFER, backdropBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glDisableVertexAttribArray(0);
}

void ScenePass::DrawMeshes() {
  glUseProgram(meshProgram_.id());
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProjection_.m);
  // Points towards the light and is normalized here, because the shader uses its dot product with
  // the normal directly.
  const engine::Vec3 light = engine::Vec3{-0.35f, 1.0f, -0.55f}.Normalized();
  glUniform3f(uLight_, light.x, light.y, light.z);
  for (GLuint slot = 0; slot < 3; ++slot) glEnableVertexAttribArray(slot);
  const auto stride = static_cast<GLsizei>(sizeof(engine::MeshVertex));
  const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
  for (const engine::MeshRenderer* r : renderers_) {
    const GpuMesh* mesh = Upload(r->mesh);
    if (!mesh) continue;
    const engine::SceneObject& o = r->object();
    const engine::Color tint = engine::AnimatedTint(o);
    // The object's animated tint multiplies the renderer's colour, alpha included: 0.5 times 0.5
    // gives 0.25, which takes the blended path below.
    const engine::Color c{r->color.r * tint.r, r->color.g * tint.g, r->color.b * tint.b, r->color.a * tint.a};
    if (c.a <= 0.002f) continue;
    const engine::Mat4 model = o.localToWorldMatrix();  // kept by the object between moves
    const Mat4 normal = NormalMatrix(o.rotation(), o.lossyScale());
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, model.m);
    glUniformMatrix4fv(uNormal_, 1, GL_FALSE, normal.m);
    glUniform4f(uTint_, c.r, c.g, c.b, c.a);
    if (c.a < 0.999f) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
    // Upload binds nothing when the mesh is cached, so both buffers are bound for each mesh; the
    // attribute pointers below record whichever array buffer is bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indices);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(engine::MeshVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(engine::MeshVertex, normal)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(engine::MeshVertex, color)));
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++meshesDrawn_;
  }
  // Slots left enabled would still refer to mesh buffers when DrawBackdrop, which sets up slot 0
  // alone, draws next.
  for (GLuint slot = 0; slot < 3; ++slot) glDisableVertexAttribArray(slot);
}

// Adds a flat quad for each renderer that asks for a shadow, then draws them together. With no
// physics world, or when the ray misses, the shadow lies at the object's own height.
void ScenePass::DrawShadows(engine::Runtime& runtime) {
  discs_.clear();
  const engine::PhysicsWorld* physics =
      runtime.HasSystem<engine::PhysicsWorld>() ? &runtime.System<engine::PhysicsWorld>() : nullptr;
  for (const engine::MeshRenderer* r : renderers_) {
    if (!r->blobShadow) continue;
    const engine::SceneObject& o = r->object();
    const engine::Vec3 base = o.position();
    // The ground is what a ray finds below the mesh's foot; a jump lifts the mesh, not the shadow.
    float ground = base.y;
    if (physics) {
      // The ray starts 0.4 above the foot so that ground level with it is still hit, and so
      // reaches 5.6 below it. A hit above the foot is brought down to the foot by the min.
      if (auto hit = physics->Raycast(base + engine::Vec3{0, 0.4f, 0}, engine::Vec3::Down(), 6.0f,
                                      engine::kDefaultLayers, engine::TriggerQuery::Ignore))
        ground = std::min(hit->point.y, base.y);
    }
    const float height = std::max(0.0f, base.y - ground);
    const engine::Vec3 s = o.lossyScale();
    // The shadow shrinks and fades with height: at scale 1 it has radius 0.36 and alpha 0.34 on
    // the ground, but 0.225 and 0.136 one unit up.
    const float radius = 0.36f * std::max(std::fabs(s.x), std::fabs(s.z)) / (1.0f + 0.6f * height);
    const float alpha = 0.34f / (1.0f + 1.5f * height);
    // Raised slightly so the disc does not flicker against the ground at the same depth.
    const float y = ground + 0.012f;
    const float cr = 0.16f, cg = 0.17f, cb = 0.33f;
    const DiscVertex quad[4] = {{base.x - radius, y, base.z - radius, -1, -1, cr, cg, cb, alpha},
                                {base.x + radius, y, base.z - radius, 1, -1, cr, cg, cb, alpha},
                                {base.x + radius, y, base.z + radius, 1, 1, cr, cg, cb, alpha},
                                {base.x - radius, y, base.z + radius, -1, 1, cr, cg, cb, alpha}};
    for (int i : {0, 1, 2, 0, 2, 3}) discs_.push_back(quad[i]);
  }
  DrawDiscs(0.25f);
}

void ScenePass::DrawParticles(engine::Vec3 right, engine::Vec3 up) {
  discs_.clear();
  for (const engine::ParticleEffect* e : effects_)
    for (const engine::Particle& p : e->particles()) {
      // t is the share of life used up, and a particle without a lifetime counts as finished. At
      // age 0.5 of 2, t is 0.25, so a size going from 1 to 0 stands at 0.75.
      const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
      const float size = e->startSize + (e->endSize - e->startSize) * t;
      if (size <= 0) continue;
      const engine::Color c = engine::Lerp(e->startColor, e->endColor, t);
      // Size is the full width of the quad, so each corner lies half of it from the centre along
      // both axes.
      const engine::Vec3 rx = right * (size * 0.5f), uy = up * (size * 0.5f);
      const engine::Vec3 corners[4] = {p.position - rx - uy, p.position + rx - uy, p.position + rx + uy,
                                       p.position - rx + uy};
      const float uv[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int i : {0, 1, 2, 0, 2, 3})
        discs_.push_back({corners[i].x, corners[i].y, corners[i].z, uv[i][0], uv[i][1], c.r, c.g, c.b, c.a});
      ++particlesDrawn_;
    }
  DrawDiscs(0.55f);
}

// Sends whatever discs_ holds in one draw call, relying on the blend and depth state set by Draw.
// The callers clear the list before filling it.
void ScenePass::DrawDiscs(float softness) {
  if (discs_.empty()) return;
  glUseProgram(discProgram_.id());
  glUniformMatrix4fv(uDiscViewProj_, 1, GL_FALSE, viewProjection_.m);
  glUniform1f(uDiscSoft_, softness);
  glBindBuffer(GL_ARRAY_BUFFER, discBuffer_);
  // Runs for shadows and again for particles; fresh storage each time spares the driver from
  // waiting on the earlier draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(discs_.size() * sizeof(DiscVertex)), discs_.data(),
               GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(DiscVertex));
  const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
  for (GLuint slot = 0; slot < 3; ++slot) glEnableVertexAttribArray(slot);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(DiscVertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(DiscVertex, u)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(DiscVertex, r)));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(discs_.size()));
  for (GLuint slot = 0; slot < 3; ++slot) glDisableVertexAttribArray(slot);
}

}  // namespace render
