#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/runtime.h"

using engine::ApproxEqual;
using engine::Quat;
using engine::Runtime;
using engine::Vec3;

TEST(Coordinates, YawFacesAsTheBoardExpects) {
  const struct {
    float yaw;
    Vec3 facing;
  } cases[] = {{0, {0, 0, 1}}, {90, {1, 0, 0}}, {-90, {-1, 0, 0}}, {180, {0, 0, -1}}, {-180, {0, 0, -1}}};
  for (const auto& c : cases)
    EXPECT_TRUE(ApproxEqual(Quat::Euler(0, c.yaw, 0) * Vec3::Forward(), c.facing)) << c.yaw;
}

TEST(Coordinates, EulerRoundTripUsesZThenXThenY) {
  const Vec3 angles[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 0}, {350, 100, 5}};
  for (Vec3 e : angles) {
    const Quat q = Quat::Euler(e);
    EXPECT_TRUE(ApproxEqual(q.EulerAngles(), e, 1e-2f)) << e.x << " " << e.y << " " << e.z;
  }
  // Z first, then X, then Y: roll then pitch then yaw.
  const Quat composed = Quat::Euler(0, 90, 0) * Quat::Euler(30, 0, 0) * Quat::Euler(0, 0, 60);
  EXPECT_TRUE(ApproxEqual(Quat::Euler(30, 90, 60), composed));
}

TEST(Coordinates, WorldPlacementThroughParentsAndReparenting) {
  Runtime rt;
  auto& parent = rt.CreateObject("parent");
  parent.SetLocalPosition({1, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  auto& child = rt.CreateObject("child", &parent);
  child.SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(ApproxEqual(child.position(), {3, 0, 0}));
  EXPECT_TRUE(ApproxEqual(child.forward(), {1, 0, 0}));
  EXPECT_TRUE(ApproxEqual(child.InverseTransformPoint(child.position()), {0, 0, 0}));

  auto& other = rt.CreateObject("other");
  other.SetLocalPosition({0, 5, 0});
  child.SetParent(&other, true);  // world placement stays
  EXPECT_TRUE(ApproxEqual(child.position(), {3, 0, 0}));
  EXPECT_TRUE(ApproxEqual(child.lossyScale(), {2, 2, 2}));
  EXPECT_TRUE(ApproxEqual(child.localPosition(), {3, -5, 0}));

  child.SetParent(&parent, false);  // local values stay
  EXPECT_TRUE(ApproxEqual(child.localPosition(), {3, -5, 0}));
  EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
}

TEST(Coordinates, CachedWorldPlacementFollowsEveryAncestorAndTheMatrixAgrees) {
  Runtime rt;
  auto& root = rt.CreateObject("root");
  auto& mid = rt.CreateObject("mid", &root);
  auto& leaf = rt.CreateObject("leaf", &mid);
  leaf.SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(ApproxEqual(leaf.position(), {0, 0, 1}));  // cached from here on
  (void)mid.position();  // a clean middle must not hide a later change above it
  root.SetLocalPosition({0, 2, 0});
  EXPECT_TRUE(ApproxEqual(leaf.position(), {0, 2, 1}));
  mid.SetLocalEulerAngles({0, 90, 0});
  EXPECT_TRUE(ApproxEqual(leaf.position(), {1, 2, 0}));
  root.SetLocalScale({3, 3, 3});
  EXPECT_TRUE(ApproxEqual(leaf.position(), {3, 2, 0}));
  auto& other = rt.CreateObject("other");
  other.SetLocalPosition({10, 0, 0});
  mid.SetParent(&other, false);
  EXPECT_TRUE(ApproxEqual(leaf.position(), {11, 0, 0}));

  const engine::Mat4 m = leaf.localToWorldMatrix();
  for (engine::Vec3 p : {engine::Vec3{0, 0, 0}, engine::Vec3{1, 2, 3}, engine::Vec3{-1, 0.5f, 2}})
    EXPECT_TRUE(ApproxEqual(m.MultiplyPoint(p), leaf.TransformPoint(p)));
}

TEST(Coordinates, ReadingADirectionNeverHidesAMoveAndTheAxesAgree) {
  Runtime rt;
  auto& parent = rt.CreateObject("parent");
  auto& child = rt.CreateObject("child", &parent);
  child.SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(ApproxEqual(child.forward(), {0, 0, 1}));
  parent.SetLocalPosition({5, 0, 0});
  (void)child.rotation();  // cleans the child's rotation, not its position
  EXPECT_TRUE(ApproxEqual(child.position(), {5, 0, 1}));
  parent.SetLocalEulerAngles({0, 90, 0});
  EXPECT_TRUE(ApproxEqual(child.forward(), {1, 0, 0}));
  EXPECT_TRUE(ApproxEqual(child.position(), {6, 0, 0}));
  child.SetLocalEulerAngles({0, -90, 0});  // its own turn leaves its position
  EXPECT_TRUE(ApproxEqual(child.forward(), {0, 0, 1}));
  EXPECT_TRUE(ApproxEqual(child.position(), {6, 0, 0}));
  parent.SetLocalScale({2, 2, 2});
  EXPECT_TRUE(ApproxEqual(child.lossyScale(), {2, 2, 2}));
  EXPECT_TRUE(ApproxEqual(child.position(), {7, 0, 0}));

  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{80, 45, -60}}) {
    child.SetLocalEulerAngles(e);
    const Quat q = child.rotation();
    EXPECT_TRUE(ApproxEqual(child.forward(), q * Vec3::Forward(), 1e-5f));
    EXPECT_TRUE(ApproxEqual(child.right(), q * Vec3::Right(), 1e-5f));
    EXPECT_TRUE(ApproxEqual(child.up(), q * Vec3::Up(), 1e-5f));
  }
}

// Every set below lands on an object whose placement was just read (clean), the case where the
// world placement is updated at once instead of being marked stale.
TEST(Coordinates, ASetOnACleanObjectReachesItsChildrenAndItsVersion) {
  Runtime rt;
  auto& board = rt.CreateObject("board");
  auto& piece = rt.CreateObject("piece", &board);
  auto& flag = rt.CreateObject("flag", &piece);
  board.SetLocalPosition({1, 0, 0});
  flag.SetLocalPosition({0, 0, 2});
  EXPECT_TRUE(ApproxEqual(flag.position(), {1, 0, 2}));
  const std::uint64_t before = piece.worldVersion();
  EXPECT_EQ(piece.worldVersion(), before) << "reading twice is one placement";

  piece.SetLocalRotation(Quat::AngleAxis(90, Vec3::Up()));
  EXPECT_NE(piece.worldVersion(), before);
  EXPECT_TRUE(ApproxEqual(piece.forward(), {1, 0, 0}));
  EXPECT_TRUE(ApproxEqual(flag.position(), {3, 0, 0}));
  EXPECT_TRUE(ApproxEqual(flag.forward(), {1, 0, 0}));

  piece.SetLocalPosition({0, 1, 0});
  EXPECT_TRUE(ApproxEqual(piece.position(), {1, 1, 0}));
  EXPECT_TRUE(ApproxEqual(flag.position(), {3, 1, 0}));

  piece.SetLocalRotation(Quat::Identity());  // plain again: the child's shortcut comes back
  EXPECT_TRUE(ApproxEqual(flag.position(), {1, 1, 2}));
  flag.SetLocalRotation(Quat::AngleAxis(-90, Vec3::Up()));
  flag.SetLocalPosition({0, 0, 3});
  EXPECT_TRUE(ApproxEqual(flag.forward(), {-1, 0, 0}));
  EXPECT_TRUE(ApproxEqual(flag.position(), {1, 1, 3}));

  board.SetLocalRotation(Quat::AngleAxis(180, Vec3::Up()));  // a turn above a clean subtree
  EXPECT_TRUE(ApproxEqual(flag.forward(), {1, 0, 0}));
  EXPECT_TRUE(ApproxEqual(flag.position(), {1, 1, -3}));
  flag.SetLocalPosition({0, 0, 1});  // under a turned parent: the long way
  EXPECT_TRUE(ApproxEqual(flag.position(), {1, 1, -1}));

  // Many small turns stay a rotation: the length is corrected as it drifts.
  for (int i = 0; i < 10000; ++i)
    piece.SetLocalRotation(Quat::AngleAxis(0.37f, Vec3::Up()) * piece.localRotation());
  const Quat q = piece.localRotation();
  EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 2e-6f);
}

TEST(Coordinates, SiblingOrder) {
  Runtime rt;
  auto& p = rt.CreateObject("p");
  auto& a = rt.CreateObject("a", &p);
  auto& b = rt.CreateObject("b", &p);
  auto& c = rt.CreateObject("c", &p);
  EXPECT_EQ(p.FirstChild(), &a);
  EXPECT_EQ(p.LastChild(), &c);
  EXPECT_EQ(b.SiblingIndex(), 1u);
  c.SetAsFirstSibling();
  EXPECT_EQ(p.FirstChild(), &c);
  EXPECT_EQ(a.SiblingIndex(), 1u);
  c.SetAsLastSibling();
  EXPECT_EQ(p.LastChild(), &c);
  EXPECT_EQ(p.GetChild(0), &a);
  EXPECT_EQ(p.GetChild(9), nullptr);
}

TEST(Rotations, TheUnclampedBlendOvershootsAndTurnsTheShorterWay) {
  const Quat a = Quat::Euler(0, 10, 0);
  const Quat b = Quat::Euler(0, 50, 0);
  EXPECT_TRUE(ApproxEqual(engine::LerpUnclamped(a, b, 0), a));
  EXPECT_TRUE(ApproxEqual(engine::LerpUnclamped(a, b, 1), b));
  EXPECT_NEAR(engine::LerpUnclamped(a, b, 0.5f).EulerAngles().y, 30, 1e-3f);
  EXPECT_GT(engine::LerpUnclamped(a, b, 1.5f).EulerAngles().y, 50) << "a weight above 1 goes past b";
  // b given as -b (the same rotation) still blends the short way.
  const Quat negB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_NEAR(engine::LerpUnclamped(a, negB, 0.5f).EulerAngles().y, 30, 1e-3f);
}

TEST(Rotations, ATurnAboutAWorldAxisIgnoresTheObjectsOwnAxes) {
  const Quat tilted = Quat::Euler(30, 0, 0);
  const Quat turned = engine::TurnAboutWorldAxis(tilted, Vec3::Up(), 90);
  EXPECT_TRUE(ApproxEqual(turned, Quat::Euler(30, 90, 0)));
  // About its own right (taken in world space) the right stays where it was.
  const Quat pitched = engine::TurnAboutWorldAxis(turned, turned * Vec3::Right(), 20);
  EXPECT_TRUE(ApproxEqual(pitched * Vec3::Right(), turned * Vec3::Right()));
  EXPECT_NEAR(pitched.EulerAngles().x, 50, 1e-3f);
}

namespace {
bool SameBits(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

constexpr Quat kLeft[] = {{0, 0.0017f, 0, 0.99999855f}, {0.1f, -0.7f, 0.2f, 0.677f}, {-0.5f, 0.5f, 0.5f, -0.5f},
                          {0.3f, 0.1f, -0.9f, 0.3f}, {1e-3f, -2e-3f, 3e-3f, 1}};
constexpr Quat kRight[] = {{0, -0.38268343f, 0, 0.9238795f}, {0.25f, 0.5f, -0.75f, 0.35f}, {0.9f, 0.1f, 0, 0.4f},
                           {-0.2f, 0.6f, 0.1f, -0.77f}, {0.5f, 0.5f, 0.5f, 0.5f}};
// The products as the compiler works them out, by the formulas written for every build.
constexpr auto kProducts = [] {
  std::array<Quat, std::size(kLeft)> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = kLeft[i] * kRight[i];
  return out;
}();
}  // namespace

// The fast forms (four lanes at once where the processor has them) give the very bits of the
// formulas every build computes, so a level plays the same in the browser and on the desktop.
TEST(Rotations, FastFormsGiveTheBitsOfThePlainFormulas) {
  for (std::size_t i = 0; i < std::size(kLeft); ++i) {
    // Read through volatile copies: the product below is worked out when the test runs.
    volatile float in[8] = {kLeft[i].x, kLeft[i].y, kLeft[i].z, kLeft[i].w,
                            kRight[i].x, kRight[i].y, kRight[i].z, kRight[i].w};
    const Quat a{in[0], in[1], in[2], in[3]};
    const Quat b{in[4], in[5], in[6], in[7]};
    EXPECT_TRUE(SameBits(a * b, kProducts[i])) << "product " << i;
  }
  // A turn about an axis, in each range of angle its sine and cosine are worked out in.
  const Vec3 axes[] = {Vec3::Up(), Vec3{0.6f, 0, 0.8f}, Vec3{0, -0.8f, 0.6f}};  // unit as given
  for (const float degrees : {0.0f, 0.17f, -0.25f, 1.79f, 1.8f, 2.5f, -20.0f, 44.9f, 89.9f, 90.0f, -179.0f, 300.0f})
    for (const Vec3& axis : axes) {
      float s, c;
      engine::SinCos(degrees * (engine::kDegToRad * 0.5f), s, c);
      const Quat want{axis.x * s, axis.y * s, axis.z * s, c};
      EXPECT_TRUE(SameBits(Quat::AngleAxis(degrees, axis), want)) << degrees << " degrees about " << axis.x << " " << axis.y << " " << axis.z;
      const float h = degrees * (engine::kDegToRad * 0.5f);
      EXPECT_NEAR(s, std::sin(h), 2e-7f * std::max(1.0f, std::fabs(h))) << degrees << " degrees";
      EXPECT_NEAR(c, std::cos(h), 2e-7f) << degrees << " degrees";
      if (&axis == &axes[0]) {  // the board's own axes, named where the turn is asked for
        EXPECT_TRUE(SameBits(Quat::AngleAxis(degrees, Vec3::Up()), want)) << degrees << " degrees about up";
        const Quat aboutRight{s, 0 * s, 0 * s, c};
        EXPECT_TRUE(SameBits(Quat::AngleAxis(degrees, Vec3::Right()), aboutRight)) << degrees << " degrees about right";
      }
    }
}

// The turn's hot tests work on the float bits; they must answer as the float formulas do.
TEST(Rotations, TheTestsOnFloatBitsAnswerAsTheFloatFormulas) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  std::vector<float> values{0.0f, -0.0f, -1.0f, 0.5f, 2.0f, inf, -inf, nan, -nan};
  for (float v = 0.999f; v < 1.001f; v = std::nextafter(v, 2.0f)) values.push_back(v);  // every float near 1
  for (const float n : values)
    EXPECT_EQ(Quat::WithinUnitDrift(n), std::fabs(n - 1.0f) < Quat::kUnitDrift) << n;
  for (const float limit : {engine::kTinyAngle, engine::kPi * 0.25f})
    for (const float a : {0.0f, -0.0f, limit, -limit, std::nextafter(limit, inf), -std::nextafter(limit, inf),
                          std::nextafter(limit, 0.0f), 3.0f, inf, -inf, nan, -nan})
      EXPECT_EQ(engine::detail::WithinMagnitude(a, limit), std::fabs(a) <= limit) << a << " against " << limit;
}

// A rotation set on an object is kept bit for bit while it is unit within drift; a drifted one
// takes one Newton step of the length, one far from unit the full normalisation: each lane as
// the float formulas give it, with the squared length summed in pairs.
TEST(Rotations, ASetRotationIsRenormalisedAsTheFloatFormulasSay) {
  Runtime rt;
  auto& board = rt.CreateObject("board");
  auto& piece = rt.CreateObject("piece", &board);
  const Quat unit = Quat::AngleAxis(33, Vec3{0.6f, 0, 0.8f});
  const auto scaled = [&](float f) { return Quat{unit.x * f, unit.y * f, unit.z * f, unit.w * f}; };
  const auto sqrNorm = [](const Quat& q) { return (q.x * q.x + q.z * q.z) + (q.y * q.y + q.w * q.w); };
  const auto times = [](const Quat& q, float f) { return Quat{q.x * f, q.y * f, q.z * f, q.w * f}; };
  struct Case {
    const char* what;
    Quat given;
  };
  for (const Case& c : {Case{"unit", unit}, Case{"within drift", scaled(1 + 2e-7f)}, Case{"drifted", scaled(1 + 3e-6f)},
                        Case{"drifted short", scaled(1 - 1e-4f)}, Case{"far", scaled(2.0f)},
                        Case{"zero", Quat{0, 0, 0, 0}}}) {
    // Read through volatile copies: the expected value is worked out when the test runs.
    volatile float in[4] = {c.given.x, c.given.y, c.given.z, c.given.w};
    const Quat q{in[0], in[1], in[2], in[3]};
    const float n = sqrNorm(q);
    Quat want = q;
    if (std::fabs(n - 1.0f) >= Quat::kUnitDrift) {
      if (n > 0.999f && n < 1.001f)
        want = times(q, (3.0f - n) * 0.5f);
      else
        want = q.Normalized();
    }
    for (engine::SceneObject* o : {&board, &piece}) {  // a root with children, and a child without
      o->SetLocalRotation(q);
      EXPECT_TRUE(SameBits(o->localRotation(), want)) << c.what << " on " << o->name;
      EXPECT_TRUE(ApproxEqual(o->rotation(), o == &board ? want : (board.rotation() * want).Normalized()))
          << c.what << " on " << o->name;
    }
  }
}
