// The board's meshes: soft, rounded toy shapes in friendly colours. One tile is one unit; every
// mesh stands on y = 0 and faces +z.
#include "content/art.h"
#include "content/art_names.h"
#include "engine/graphics/mesh_builder.h"

namespace content::art {

namespace {

using engine::Color;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Quat;
using engine::Vec3;

constexpr Color kGrass{0.58f, 0.84f, 0.47f};
constexpr Color kEarth{0.80f, 0.64f, 0.47f};
constexpr Color kStoneTop{0.86f, 0.82f, 0.93f};
constexpr Color kStoneSide{0.70f, 0.66f, 0.82f};
constexpr Color kRobotBody{0.36f, 0.66f, 0.96f};
constexpr Color kRobotFace{0.95f, 0.97f, 1.0f};
constexpr Color kInk{0.16f, 0.20f, 0.32f};
constexpr Color kCheek{1.0f, 0.62f, 0.66f};
constexpr Color kSunny{1.0f, 0.80f, 0.26f};
constexpr Color kCoral{1.0f, 0.49f, 0.40f};
constexpr Color kWood{0.80f, 0.58f, 0.36f};
constexpr Color kWoodLight{0.90f, 0.70f, 0.46f};
constexpr Color kChest{0.70f, 0.44f, 0.26f};
constexpr Color kRope{0.93f, 0.86f, 0.68f};
constexpr Color kSea{0.46f, 0.74f, 0.86f};
constexpr Color kPlum{0.52f, 0.46f, 0.64f};
constexpr Color kSand{0.96f, 0.90f, 0.74f};
constexpr Color kSteel{0.72f, 0.76f, 0.82f};

Mesh Floor() {
  return MeshBuilder().BevelBox({0, -0.15f, 0}, {0.97f, 0.3f, 0.97f}, 0.06f, kEarth, kGrass).Build();
}

Mesh Wall() {
  return MeshBuilder().BevelBox({0, 0.5f, 0}, {0.96f, 1.0f, 0.96f}, 0.1f, kStoneSide, kStoneTop).Build();
}

/// A solid of a mesh as plain data, or a change of where the next solids go: the larger meshes
/// are tables of these.
struct Part {
  enum Kind : unsigned char { Box, BevelBox, Sphere, Frustum, Torus, Place, ResetPlace } kind;
  Vec3 at;    // the centre; a frustum's base; Place: where the next solids go
  Vec3 size;  // Box, BevelBox: the size; Sphere: the radii; Frustum: bottom and top radius, height;
              // Torus: radius and tube; Place: the turn in degrees about x, y and z
  const Color* sides = nullptr;
  const Color* top = nullptr;  // Box, BevelBox: the +y face (nullptr: as the sides)
  float bevel = 0;             // BevelBox
  int segments = 20;           // Frustum, Torus
  int tubeSides = 8;           // Torus
};

constexpr Color kWhite = Color::White();

Mesh Build(const Part* parts, std::size_t count) {
  MeshBuilder b;
  for (std::size_t i = 0; i < count; ++i) {
    const Part& p = parts[i];
    const Color* top = p.top ? p.top : p.sides;
    switch (p.kind) {
      case Part::Box: b.Box(p.at, p.size, *p.sides, *top); break;
      case Part::BevelBox: b.BevelBox(p.at, p.size, p.bevel, *p.sides, *top); break;
      case Part::Sphere: b.Sphere(p.at, p.size, *p.sides); break;
      case Part::Frustum: b.Frustum(p.at, p.size.x, p.size.y, p.size.z, *p.sides, p.segments); break;
      case Part::Torus: b.Torus(p.at, p.size.x, p.size.y, *p.sides, p.segments, p.tubeSides); break;
      case Part::Place: b.SetPlacement({p.at, Quat::Euler(p.size.x, p.size.y, p.size.z), Vec3::One()}); break;
      case Part::ResetPlace: b.ResetPlacement(); break;
    }
  }
  return b.Build();
}

template <std::size_t N>
Mesh Build(const Part (&parts)[N]) {
  return Build(parts, N);
}

constexpr Part kRobot[] = {
    // Feet, body with a badge, arms.
    {Part::Sphere, {-0.15f, 0.07f, 0.02f}, {0.09f, 0.07f, 0.12f}, &kInk},
    {Part::Sphere, {0.15f, 0.07f, 0.02f}, {0.09f, 0.07f, 0.12f}, &kInk},
    {Part::BevelBox, {0, 0.33f, 0}, {0.46f, 0.38f, 0.38f}, &kRobotBody, &kRobotBody, 0.08f},
    {Part::Box, {0, 0.33f, 0.19f}, {0.2f, 0.14f, 0.02f}, &kSunny},
    {Part::Sphere, {-0.28f, 0.34f, 0}, {0.06f, 0.13f, 0.07f}, &kRobotBody},
    {Part::Sphere, {0.28f, 0.34f, 0}, {0.06f, 0.13f, 0.07f}, &kRobotBody},
    // A big friendly head: eyes with a glint, rosy cheeks, an antenna with a ball.
    {Part::BevelBox, {0, 0.69f, 0}, {0.5f, 0.32f, 0.4f}, &kRobotFace, &kRobotFace, 0.1f},
    {Part::Sphere, {-1.0f * 0.1f, 0.72f, 0.19f}, {0.055f, 0.065f, 0.03f}, &kInk},
    {Part::Sphere, {-1.0f * 0.1f + 0.02f, 0.745f, 0.215f}, {0.017f, 0.017f, 0.01f}, &kWhite},
    {Part::Sphere, {-1.0f * 0.18f, 0.64f, 0.195f}, {0.035f, 0.022f, 0.01f}, &kCheek},
    {Part::Sphere, {1.0f * 0.1f, 0.72f, 0.19f}, {0.055f, 0.065f, 0.03f}, &kInk},
    {Part::Sphere, {1.0f * 0.1f + 0.02f, 0.745f, 0.215f}, {0.017f, 0.017f, 0.01f}, &kWhite},
    {Part::Sphere, {1.0f * 0.18f, 0.64f, 0.195f}, {0.035f, 0.022f, 0.01f}, &kCheek},
    {Part::Box, {0, 0.625f, 0.2f}, {0.08f, 0.018f, 0.01f}, &kInk},  // a small smile
    {Part::Frustum, {0, 0.85f, 0}, {0.018f, 0.018f, 0.12f}, &kSteel, nullptr, 0, 8},
    {Part::Sphere, {0, 1.0f, 0}, {0.05f, 0.05f, 0.05f}, &kCoral}};

Mesh Robot() { return Build(kRobot); }

constexpr Part kTreasure[] = {
    {Part::BevelBox, {0, 0.15f, 0}, {0.52f, 0.3f, 0.38f}, &kChest, &kChest, 0.04f},
    {Part::BevelBox, {0, 0.35f, 0}, {0.54f, 0.12f, 0.4f}, &kWood, &kWoodLight, 0.05f},
    {Part::Box, {-0.17f, 0.215f, 0}, {0.05f, 0.43f, 0.41f}, &kSunny},
    {Part::Box, {0.17f, 0.215f, 0}, {0.05f, 0.43f, 0.41f}, &kSunny},
    {Part::Box, {0, 0.27f, 0.2f}, {0.1f, 0.11f, 0.03f}, &kSunny},
    {Part::Sphere, {0, 0.43f, 0}, {0.05f, 0.04f, 0.05f}, &kCoral}};  // a gem on the lid

Mesh Treasure() { return Build(kTreasure); }

constexpr Part kCup[] = {
    {Part::Frustum, {0, 0, 0}, {0.17f, 0.14f, 0.06f}, &kSunny},
    {Part::Frustum, {0, 0.06f, 0}, {0.045f, 0.045f, 0.12f}, &kSunny, nullptr, 0, 12},
    {Part::Frustum, {0, 0.18f, 0}, {0.06f, 0.19f, 0.22f}, &kSunny},
    {Part::Sphere, {0, 0.16f, 0}, {0.08f, 0.05f, 0.08f}, &kSunny},
    {Part::Place, {0, 0.31f, 0}, {90, 0, 0}},  // the handles stand upright
    {Part::Torus, {0.19f, 0, 0}, {0.07f, 0.02f, 0}, &kSunny, nullptr, 0, 14, 6},
    {Part::Torus, {-0.19f, 0, 0}, {0.07f, 0.02f, 0}, &kSunny, nullptr, 0, 14, 6},
    {Part::ResetPlace, {}, {}},
    {Part::Sphere, {0, 0.3f, 0.165f}, {0.035f, 0.035f, 0.01f}, &kCoral}};  // a red gem on the front

Mesh Cup() { return Build(kCup); }

Mesh Stairs() {
  MeshBuilder b;
  constexpr int kSteps = 3;
  for (int i = 0; i < kSteps; ++i) {
    const float h = static_cast<float>(i + 1) / kSteps;
    const float depth = 1.0f / kSteps;
    b.Box({0, h * 0.5f, -0.5f + depth * (static_cast<float>(i) + 0.5f)}, {0.96f, h, depth}, kStoneSide,
          kStoneTop);
  }
  return b.Build();
}

/// A plank bridge along z with posts and rope rails; the deck's top is at y = 0.
Mesh PlankBridge(Color planks, Color posts, Color knobs) {
  MeshBuilder b;
  constexpr int kPlanks = 5;
  for (int i = 0; i < kPlanks; ++i) {
    const float z = -0.4f + 0.8f * static_cast<float>(i) / (kPlanks - 1);
    b.Box({0, -0.04f, z}, {0.86f, 0.08f, 0.17f}, planks, i % 2 ? planks : kWoodLight);
  }
  for (float x : {-0.42f, 0.42f}) {
    b.Box({x, -0.06f, 0}, {0.06f, 0.06f, 1.0f}, posts);
    for (float z : {-0.45f, 0.45f}) {
      b.Frustum({x, -0.08f, z}, 0.035f, 0.035f, 0.36f, posts, 10);
      b.Sphere({x, 0.3f, z}, {0.05f, 0.05f, 0.05f}, knobs);
    }
    b.Box({x, 0.22f, 0}, {0.025f, 0.025f, 0.9f}, kRope);
  }
  return b.Build();
}

Mesh Hazard() {
  MeshBuilder b;
  b.BevelBox({0, 0.03f, 0}, {0.8f, 0.06f, 0.8f}, 0.12f, kPlum, kPlum);
  const Vec3 spikes[] = {{0, 0, 0}, {-0.22f, 0, -0.22f}, {0.22f, 0, -0.22f}, {-0.22f, 0, 0.22f}, {0.22f, 0, 0.22f}};
  for (const Vec3& p : spikes) b.Frustum(p + Vec3{0, 0.06f, 0}, 0.1f, 0.0f, 0.3f, kSteel, 12);
  return b.Build();
}

constexpr Part kLever[] = {
    {Part::BevelBox, {0, 0.07f, 0}, {0.34f, 0.14f, 0.24f}, &kSteel, &kSteel, 0.05f},
    {Part::Place, {0, 0.14f, 0}, {0, 0, -30}},  // the handle leans
    {Part::Frustum, {0, 0, 0}, {0.025f, 0.025f, 0.34f}, &kWood, nullptr, 0, 8},
    {Part::Sphere, {0, 0.36f, 0}, {0.065f, 0.065f, 0.065f}, &kCoral}};

Mesh Lever() { return Build(kLever); }

Mesh Shelf() {
  // The wide plane the board stands on; scenes scale it to the board's size.
  return MeshBuilder().Box({0, -0.05f, 0}, {1, 0.1f, 1}, kSand).Build();
}

}  // namespace

void InstallMeshes() {
  auto& meshes = engine::Meshes();
  if (meshes.Contains(kMeshRobot)) return;
  // Each is made when a scene first draws it.
  const struct {
    const char* name;
    Mesh (*make)();
  } kMeshes[] = {{kMeshFloor, Floor},
                 {kMeshWall, Wall},
                 {kMeshRobot, Robot},
                 {kMeshTreasure, Treasure},
                 {kMeshCup, Cup},
                 {kMeshStairs, Stairs},
                 {kMeshBridge, [] { return PlankBridge(kWood, kChest, kSunny); }},
                 {kMeshBridgeCtr, [] { return PlankBridge(kSea, kSteel, kCoral); }},
                 {kMeshHazard, Hazard},
                 {kMeshInteractive, Lever},
                 {kMeshShelf, Shelf}};
  for (const auto& mesh : kMeshes) meshes.AddMadeOnUse(mesh.name, mesh.make);
}

void InstallArt() {
  InstallMeshes();
  InstallSprites();
}

}  // namespace content::art
