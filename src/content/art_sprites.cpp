// The UI's sprites: rounded panels and buttons drawn exactly by the renderer, and icons as
// distance fields, so they stay sharp at any window size. Instruction icons differ by shape as
// well as colour, for children who do not read yet and for those who tell colours apart badly.
#include <array>
#include <cmath>
#include <string>

#include "content/art.h"
#include "content/art_names.h"
#include "engine/graphics/distance_field.h"
#include "engine/graphics/sprite.h"

namespace content::art {

namespace {

using engine::Color;
using engine::Sprite;
using engine::Vec2;
namespace sdf = engine::sdf;

// Builds the pictures of the UI and registers them by name in the engine's sprite registry. A
// glyph function takes a point in -1..1, y up, and answers its distance to the outline, negative
// inside; joining parts keeps the nearest, and subtracting a constant grows a part and rounds its
// corners. Field turns one or two such functions into a sprite, and Icon puts a glyph on a
// coloured tile first. InstallSprites adds the plain shapes as finished sprites, but hands over
// the two tables as names with maker functions, so their fields are baked later, on demand.
constexpr int kFieldSize = 96;

constexpr Color kWhite = Color::White();
constexpr Color kGold{1.0f, 0.80f, 0.22f};
constexpr Color kGoldLight{1.0f, 0.93f, 0.62f};
constexpr Color kSlate{0.56f, 0.61f, 0.74f};
constexpr Color kInk{0.22f, 0.25f, 0.36f};
constexpr Color kChest{0.74f, 0.47f, 0.27f};
constexpr Color kCoral{1.0f, 0.45f, 0.38f};
constexpr Color kMist{0.93f, 0.96f, 1.0f};
constexpr Color kStepBlue{0.33f, 0.58f, 0.96f};

// Turns p counterclockwise for positive degrees, about the origin: (1, 0) by 90 becomes (0, 1).
Vec2 Rotate(Vec2 p, float degrees) {
  const float r = degrees * engine::kDegToRad, c = std::cos(r), s = std::sin(r);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Sets no field size and bakes nothing, which is why such a sprite can be made at once in
// InstallSprites.
Sprite Shape(engine::SpriteShape shape, float radius, float bevel) {
  Sprite s;
  s.shape = shape;
  s.cornerRadius = radius;
  s.bevel = bevel;
  return s;
}

// Body and detail are baked at the same size because the sprite holds a single fieldSize for both.
// An empty detail skips the second bake and leaves s.detail at its default, so detailColor then
// has no field to colour.
Sprite Field(sdf::Shape body, Color bodyColor, sdf::Shape detail = {}, Color detailColor = kWhite) {
  Sprite s;
  s.fieldSize = kFieldSize;
  s.body = sdf::Bake(kFieldSize, body);
  if (detail) s.detail = sdf::Bake(kFieldSize, detail);
  s.bodyColor = bodyColor;
  s.detailColor = detailColor;
  return s;
}

// A triangle running back from tip against dir. dir must have a length of about 1, since it scales
// both length and halfWidth; the final 0.03 rounds the corners and pushes the outline slightly
// past tip.
float ArrowHead(Vec2 p, Vec2 tip, Vec2 dir, float length, float halfWidth) {
  const Vec2 n{-dir.y, dir.x};
  const Vec2 back = tip - dir * length;
  const Vec2 corners[] = {tip, back + n * halfWidth, back - n * halfWidth};
  return sdf::Polygon(p, corners) - 0.03f;
}

// ---- glyphs, drawn pointing or standing up in -1..1 ------------------------------------------

float Arrow(Vec2 p) {
  // The shaft spans y -0.56 to 0.12 and the head starts at 0.62 - 0.55 = 0.07, so the two overlap
  // and no seam shows between them.
  const float shaft = sdf::RoundBox(p, {0, -0.22f}, {0.13f, 0.34f}, 0.06f);
  return sdf::Union(shaft, ArrowHead(p, {0, 0.62f}, {0, 1}, 0.55f, 0.45f));
}

float Hand(Vec2 p) {
  float d = sdf::RoundBox(p, {0.02f, -0.26f}, {0.32f, 0.3f}, 0.15f);
  const float tips[] = {0.36f, 0.52f, 0.48f, 0.3f};
  // The four fingers stand at x -0.19, -0.04, 0.11 and 0.26. They start at y -0.1, inside the
  // palm, whose top is at 0.04, so they join it without a gap.
  for (int i = 0; i < 4; ++i) {
    const float x = -0.21f + 0.15f * static_cast<float>(i);
    d = sdf::Union(d, sdf::Segment(p, {x + 0.02f, -0.1f}, {x + 0.02f, tips[i]}, 0.075f));
  }
  return sdf::Union(d, sdf::Segment(p, {-0.22f, -0.3f}, {-0.52f, 0.02f}, 0.08f));
}

float Hourglass(Vec2 p) {
  // The corners go round the outline in order, passing the narrow waist at x 0.07 and -0.07. The
  // caps added below begin at y 0.5 and -0.5, where the glass ends.
  const Vec2 glass[] = {{-0.34f, 0.5f}, {0.34f, 0.5f}, {0.07f, 0}, {0.34f, -0.5f}, {-0.34f, -0.5f}, {-0.07f, 0}};
  float d = sdf::Polygon(p, glass) - 0.02f;
  d = sdf::Union(d, sdf::RoundBox(p, {0, 0.58f}, {0.46f, 0.08f}, 0.05f));
  return sdf::Union(d, sdf::RoundBox(p, {0, -0.58f}, {0.46f, 0.08f}, 0.05f));
}

float FunctionSign(Vec2 p) {
  // A bold handwritten ƒ: a hook at the top, a long stem, a tail at the foot and a cross bar.
  const float w = 0.1f;
  // Arc angles run counterclockwise from the right. This hook ends at 180 degrees, at x 0.2 - 0.24
  // = -0.04, exactly where the stem begins; the tail's 360 degree end meets the stem's foot the
  // same way. Moving the stem means moving both arc centres.
  float d = sdf::Arc(p, {0.2f, 0.38f}, 0.24f, w, 15, 180);
  d = sdf::Union(d, sdf::Segment(p, {-0.04f, 0.38f}, {-0.04f, -0.36f}, w));
  d = sdf::Union(d, sdf::Arc(p, {-0.28f, -0.36f}, 0.24f, w, 195, 360));
  return sdf::Union(d, sdf::Segment(p, {-0.34f, 0.1f}, {0.3f, 0.1f}, w * 0.9f));
}

float Fork(Vec2 p) {
  // One way in, two ways out.
  float d = sdf::Segment(p, {0, -0.66f}, {0, -0.1f}, 0.11f);
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 tip{side * 0.56f, 0.66f};
    // The direction from the fork point (0, -0.1) to the tip: 0.66 + 0.1 = 0.76 upwards. It is
    // brought to length 1 because the branch and the head measure their lengths along it.
    const Vec2 dir = Vec2{side * 0.56f, 0.76f} / Vec2{side * 0.56f, 0.76f}.Length();
    // The branch stops 0.32 short of the tip while the head is 0.42 long, so they overlap by 0.1
    // and the line's round end stays hidden behind the point.
    d = sdf::Union(d, sdf::Segment(p, {0, -0.1f}, tip - dir * 0.32f, 0.11f));
    d = sdf::Union(d, ArrowHead(p, tip, dir, 0.42f, 0.32f));
  }
  return d;
}

float Play(Vec2 p) {
  const Vec2 t[] = {{-0.38f, -0.58f}, {0.62f, 0}, {-0.38f, 0.58f}};
  return sdf::Polygon(p, t) - 0.08f;
}

float Restart(Vec2 p) {
  // A 300 degree ring with its gap between 30 and 90 degrees; 390 is 30 after a full turn, which
  // is where the head is placed.
  const float ring = sdf::Arc(p, {0, 0}, 0.5f, 0.12f, 90, 390);
  const float a = 30 * engine::kDegToRad;
  const Vec2 end{0.5f * std::cos(a), 0.5f * std::sin(a)};
  // (-0.5, 0.87) is the counterclockwise tangent at 30 degrees, so the head carries on along the
  // ring. Its tip lies 0.22 past the ring's end and its base 0.2 before it, which covers the
  // joint.
  return sdf::Union(ring, ArrowHead(p, end + Vec2{-0.5f, 0.87f} * 0.22f, {-0.5f, 0.87f}, 0.42f, 0.3f));
}

float House(Vec2 p) {
  const Vec2 roof[] = {{-0.72f, 0.08f}, {0, 0.72f}, {0.72f, 0.08f}};
  return sdf::Union(sdf::Polygon(p, roof) - 0.05f, sdf::RoundBox(p, {0, -0.3f}, {0.5f, 0.42f}, 0.06f));
}

// Its foot is at y -0.72, level with the foot of House's walls; change the two together.
float Door(Vec2 p) { return sdf::RoundBox(p, {0, -0.42f}, {0.15f, 0.3f}, 0.1f); }

// Turning the sampled point one way turns the picture the other way, hence the minus. With -90 the
// point (1, 0) is looked up at (0, 1), the arrow's head, so the arrow points right; 90 points
// left.
float SideArrow(Vec2 p, float degrees) { return Arrow(Rotate(p, -degrees)); }

float FastForward(Vec2 p) {
  const Vec2 a[] = {{-0.7f, -0.5f}, {0.05f, 0}, {-0.7f, 0.5f}};
  const Vec2 b[] = {{-0.05f, -0.5f}, {0.7f, 0}, {-0.05f, 0.5f}};
  return sdf::Union(sdf::Polygon(p, a) - 0.06f, sdf::Polygon(p, b) - 0.06f);
}

float MusicNote(Vec2 p) {
  // Both stems stand 0.17 right of their note's centre, just inside its radius of 0.2, so head and
  // stem join. The beam reaches 0.05 beyond each stem.
  float d = sdf::Circle(p, {-0.32f, -0.45f}, 0.2f);
  d = sdf::Union(d, sdf::Circle(p, {0.4f, -0.3f}, 0.2f));
  d = sdf::Union(d, sdf::Segment(p, {-0.15f, -0.45f}, {-0.15f, 0.5f}, 0.06f));
  d = sdf::Union(d, sdf::Segment(p, {0.57f, -0.3f}, {0.57f, 0.65f}, 0.06f));
  const Vec2 beam[] = {{-0.2f, 0.52f}, {0.62f, 0.7f}, {0.62f, 0.45f}, {-0.2f, 0.27f}};
  return sdf::Union(d, sdf::Polygon(p, beam));
}

float Speaker(Vec2 p) {
  const Vec2 cone[] = {{-0.62f, 0.2f}, {-0.3f, 0.2f}, {0.02f, 0.55f}, {0.02f, -0.55f}, {-0.3f, -0.2f}, {-0.62f, -0.2f}};
  float d = sdf::Polygon(p, cone) - 0.04f;
  d = sdf::Union(d, sdf::Arc(p, {0.02f, 0}, 0.32f, 0.06f, -45, 45));
  return sdf::Union(d, sdf::Arc(p, {0.02f, 0}, 0.58f, 0.06f, -45, 45));
}

float Chest(Vec2 p) {
  // The lower box ends at y 0.12 and the lid begins at 0.06, so they merge into one outline.
  // ChestBands is laid out to these same measures, its lock lying across the joint.
  return sdf::Union(sdf::RoundBox(p, {0, -0.28f}, {0.72f, 0.4f}, 0.08f),
                    sdf::RoundBox(p, {0, 0.26f}, {0.74f, 0.2f}, 0.16f));
}

float ChestBands(Vec2 p) {
  float d = sdf::RoundBox(p, {0, 0.02f}, {0.13f, 0.16f}, 0.04f);
  d = sdf::Union(d, sdf::RoundBox(p, {-0.45f, -0.1f}, {0.06f, 0.56f}, 0.02f));
  return sdf::Union(d, sdf::RoundBox(p, {0.45f, -0.1f}, {0.06f, 0.56f}, 0.02f));
}

float Trophy(Vec2 p) {
  const Vec2 bowl[] = {{-0.48f, 0.66f}, {0.48f, 0.66f}, {0.3f, 0.02f}, {-0.3f, 0.02f}};
  float d = sdf::Polygon(p, bowl) - 0.05f;
  // The handles are half rings opening towards the bowl: the left one runs over the left half, 90
  // to 270 degrees, the right one over -90 to 90.
  d = sdf::Union(d, sdf::Arc(p, {-0.5f, 0.38f}, 0.2f, 0.06f, 90, 270));
  d = sdf::Union(d, sdf::Arc(p, {0.5f, 0.38f}, 0.2f, 0.06f, -90, 90));
  d = sdf::Union(d, sdf::RoundBox(p, {0, -0.22f}, {0.08f, 0.25f}, 0.03f));
  return sdf::Union(d, sdf::RoundBox(p, {0, -0.58f}, {0.42f, 0.12f}, 0.06f));
}

float Padlock(Vec2 p) {
  // The half ring's ends at x -0.34 and 0.34 continue as legs down to y 0, below the body's top at
  // 0.12, so the shackle is rooted in the body.
  const float shackle = sdf::Union(sdf::Arc(p, {0, 0.22f}, 0.34f, 0.1f, 0, 180),
                                   sdf::Union(sdf::Segment(p, {-0.34f, 0.22f}, {-0.34f, 0}, 0.1f),
                                              sdf::Segment(p, {0.34f, 0.22f}, {0.34f, 0}, 0.1f)));
  return sdf::Union(shackle, sdf::RoundBox(p, {0, -0.3f}, {0.58f, 0.42f}, 0.14f));
}

float Keyhole(Vec2 p) {
  return sdf::Union(sdf::Circle(p, {0, -0.2f}, 0.12f), sdf::RoundBox(p, {0, -0.4f}, {0.05f, 0.16f}, 0.04f));
}

float Needle(Vec2 p) {
  const Vec2 n[] = {{0, 0.72f}, {0.17f, 0}, {0, -0.72f}, {-0.17f, 0}};
  return sdf::Polygon(p, n);
}

/// An instruction tile: a rounded, coloured square with a white glyph.
Sprite Icon(Color color, float (*glyph)(Vec2)) {
  // Scaling the point by 1.35 shrinks the glyph to about 0.74 of its size, leaving a margin: an
  // arrow tip at 0.62 lands near 0.46. Dividing the answer by 1.35 turns it back into a true
  // distance; without that the edge would be baked too steep.
  return Field([](Vec2 p) { return sdf::RoundBox(p, {0, 0}, {0.94f, 0.94f}, 0.3f); }, color,
               [glyph](Vec2 p) { return glyph(p * 1.35f) / 1.35f; }, kWhite);
}

/// A sprite made when a screen first shows it.
struct MadeOnUse {
  const char* name;
  // A plain function pointer, so the lambdas in the tables below cannot capture anything.
  Sprite (*make)();
};

constexpr MadeOnUse kPictures[] = {
    {kSpriteStar, MakeStar},
    {kSpriteLock, [] { return Field(Padlock, kSlate, Keyhole, kInk); }},
    {kSpritePlay, [] { return Field(Play, kWhite); }},
    {kSpriteRestart, [] { return Field(Restart, kWhite); }},
    {kSpriteExit, [] { return Field(House, kWhite, Door, kSlate); }},
    {kSpriteNext, [] { return Field([](Vec2 p) { return SideArrow(p, -90); }, kWhite); }},
    {kSpriteBack, [] { return Field([](Vec2 p) { return SideArrow(p, 90); }, kWhite); }},
    {kSpriteSpeed, [] { return Field(FastForward, kWhite); }},
    {kSpriteMusic, [] { return Field(MusicNote, kWhite); }},
    {kSpriteSound, [] { return Field(Speaker, kWhite); }},
    {kSpriteTreasure, [] { return Field(Chest, kChest, ChestBands, kGold); }},
    {kSpriteCup, [] { return Field(Trophy, kGold); }},
    {kSpriteCompass,
     [] { return Field([](Vec2 p) { return sdf::Circle(p, {0, 0}, 0.92f); }, kMist, Needle, kCoral); }}};

/// The instruction tiles, by the name after kSpriteIconPrefix.
constexpr MadeOnUse kIcons[] = {
    {"GoUp", [] { return Icon(kStepBlue, [](Vec2 p) { return Arrow(p); }); }},
    {"GoRight", [] { return Icon(kStepBlue, [](Vec2 p) { return SideArrow(p, -90); }); }},
    {"GoDown", [] { return Icon(kStepBlue, [](Vec2 p) { return SideArrow(p, 180); }); }},
    {"GoLeft", [] { return Icon(kStepBlue, [](Vec2 p) { return SideArrow(p, 90); }); }},
    {"Do", [] { return Icon({1.0f, 0.6f, 0.22f}, Hand); }},
    {"WaitUntil", [] { return Icon({0.64f, 0.48f, 0.9f}, Hourglass); }},
    {"Function1", [] { return Icon({0.3f, 0.74f, 0.42f}, FunctionSign); }},
    {"If1", [] { return Icon({0.94f, 0.4f, 0.56f}, Fork); }}};

}  // namespace

std::array<Vec2, 10> StarCorners(float outer) {
  // Worked out once per field rather than at every texel.
  std::array<Vec2, 10> corners{};
  for (int i = 0; i < 10; ++i) {
    // Starts at the top and goes counterclockwise in steps of 36 degrees, even corners being
    // points and odd ones notches at 0.45 of the radius.
    const float a = (90.0f + 36.0f * static_cast<float>(i)) * engine::kDegToRad;
    const float r = i % 2 ? outer * 0.45f : outer;
    // A star reaches 1 up but only 0.81 down, so it is lowered by 0.05 to sit nearer the middle;
    // with outer 1 it spans 0.95 to -0.86.
    corners[static_cast<std::size_t>(i)] = {r * std::cos(a), r * std::sin(a) - 0.05f};
  }
  return corners;
}

Sprite MakeStar() {
  const sdf::PolygonField body(StarCorners(kStarBody)), detail(StarCorners(kStarDetail));
  // The lambdas refer to the local polygon fields and are valid only while this function runs.
  // Subtracting the shift from the point moves the detail star by plus that shift.
  return Field([&](Vec2 p) { return body(p) - kStarRounding; }, kGold,
               [&](Vec2 p) { return detail(p - kStarDetailShift) - kStarRounding; }, kGoldLight);
}

void InstallSprites() {
  // The shapes cost nothing; each field is baked when a screen first shows it.
  auto& sprites = engine::Sprites();
  // The star stands for the whole set, so a later call adds nothing twice. This relies on the star
  // staying in kPictures.
  if (sprites.Contains(kSpriteStar)) return;
  sprites.Add(kSpritePanel, Shape(engine::SpriteShape::RoundedRect, 0.12f, 0));
  sprites.Add(kSpriteButton, Shape(engine::SpriteShape::RoundedRect, 0.3f, 0.12f));
  sprites.Add(kSpriteCircle, Shape(engine::SpriteShape::Circle, 0.5f, 0));
  for (const MadeOnUse& picture : kPictures) sprites.AddMadeOnUse(picture.name, picture.make);
  const std::string prefix = kSpriteIconPrefix;
  for (const MadeOnUse& icon : kIcons) sprites.AddMadeOnUse(prefix + icon.name, icon.make);
}

}  // namespace content::art
