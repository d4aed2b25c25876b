/*
 * Puts art on the plain test level so that it can be drawn and looked at. DressedLevelSetup only
 * appends Dress to the setup's extras; the work is done when Dress is called with the fixture and
 * its scene. It then hangs meshes on the board's objects, gives the instruction templates their
 * icons and lays panels and a title into the user interface. PaletteRow and ProgramRow compute
 * where the panels appear from the same centre and size, but the heights 100 and 300 are written
 * in both places and have to be changed together.
 */
#include "dressed_level.h"

#include "content/art_names.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace test {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace art = content::art;

// Indexed by the numeric value of game::InstructionType, so the order must follow that enum. Entry
// 0 is a filler, as Dress starts at 1.
constexpr const char* kTypeNames[] = {"", "GoUp", "GoRight", "GoDown", "GoLeft", "Do", "Function1", "If1", "WaitUntil"};

// The mesh sits on a child of its own, so it can be shifted without moving the object it dresses.
// `local` is in the parent's space and is scaled with the parent.
void AddMesh(engine::Scene& scene, SceneObject& parent, const char* mesh, Vec3 local, engine::Color color = {},
             bool shadow = false) {
  SceneObject& o = scene.CreateObject(std::string("Mesh.") + mesh, &parent);
  o.SetLocalPosition(local);
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = mesh;
  r.color = color;
  r.blobShadow = shadow;
}

SceneObject& AddUi(engine::Scene& scene, SceneObject& parent, const char* name, Vec2 position, Vec2 size) {
  SceneObject& o = scene.CreateObject(name, &parent);
  auto& rect = o.AddComponent<engine::RectTransform>();
  // With both anchors on one point the position counts from the parent's {0, 0} corner, and the
  // size delta is the full size.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return o;
}

/// A row of six slots: the fixture puts slot i at x = 100 + 120 i and the given y.
constexpr float kRowCentreX = 100 + 120 * 2.5f;
// 750 wide around x = 400, so a row reaches from 25 to 775, past the outer slots centred at 100
// and 700.
constexpr Vec2 kRowSize{6 * 120 + 30, 136};

void Dress(LevelFixture& f, engine::Scene& scene) {
  // The meshes go under the floors and the shelf is added after the loop, so the board's list of
  // children stays the same while it is walked.
  for (std::size_t i = 0; i < f.board().childCount(); ++i) {
    SceneObject& floor = *f.board().GetChild(i);
    if (floor.name != "Floor") continue;
    const Vec3 p = floor.position();
    // A chequered board: {1, 2} sums to 3 and is tinted, {1, 1} sums to 2 and stays plain. The
    // test is `!= 0` because an odd negative sum leaves -1.
    const bool odd = (static_cast<int>(p.x) + static_cast<int>(p.z)) % 2 != 0;
    AddMesh(scene, floor, art::kMeshFloor, {0, 0.5f, 0}, odd ? engine::Color{0.9f, 0.97f, 0.86f} : engine::Color{});
  }
  SceneObject& shelf = scene.CreateObject("Shelf", &f.board());
  shelf.SetPosition({2, -0.3f, 2});
  shelf.SetLocalScale({9, 1, 9});
  AddMesh(scene, shelf, art::kMeshShelf, {});
  for (std::size_t i = 0; i < f.setup().treasures.size(); ++i)
    AddMesh(scene, *f.treasure(i), art::kMeshTreasure, {0, -0.5f, 0});
  AddMesh(scene, f.robot().object(), art::kMeshRobot, {0, -0.5f, 0}, {}, true);

  for (int t = 1; t <= 8; ++t) {
    auto& instruction = *f.templateOf(static_cast<game::InstructionType>(t)).GetComponent<game::Instruction>();
    instruction.instructionImage = std::string(art::kSpriteIconPrefix) + kTypeNames[t];
  }

  SceneObject& ui = f.ui();
  const std::pair<const char*, float> rows[] = {{"PaletteBack", 100}, {"ProgramBack", 300}};
  for (const auto& [name, y] : rows) {
    SceneObject& back = AddUi(scene, ui, name, {kRowCentreX, y}, kRowSize);
    auto& image = back.AddComponent<engine::Image>();
    image.sprite = art::kSpritePanel;
    image.color = {1, 1, 1, 0.9f};
    // The panel covers the whole row and must not catch the taps and drags meant for the tiles.
    image.raycastTarget = false;
    // A new child comes last and would be drawn over the slots; as the first one it lies behind
    // them.
    back.SetSiblingIndex(0);
  }
  // The empty slots: soft wells in the panels.
  for (game::Slot* slot : ui.GetComponentsInChildren<game::Slot>(true))
    if (auto* image = slot->object().GetComponent<engine::Image>()) {
      image->sprite = art::kSpritePanel;
      image->color = {0.82f, 0.87f, 0.96f, 1};
    }
  SceneObject& title = AddUi(scene, ui, "ProgramTitle", {kRowCentreX, 400}, {600, 60});
  auto& text = title.AddComponent<engine::Text>();
  text.text = "My program";
  text.fontSize = 44;
  text.color = {0.25f, 0.3f, 0.45f, 1};
}

// Converts a row from canvas units to the screen. With a canvas 800 units wide shown 1600 wide, s
// is 2 and x from 25 to 775 becomes 50 to 1550, counted from the canvas's corner. The one factor
// serves both axes, so the canvas has to be scaled evenly.
engine::Rect Row(LevelFixture& level, float y) {
  const engine::Vec2 c{kRowCentreX, y};
  const engine::Vec2 h = kRowSize * 0.5f;
  const auto* canvasRect = level.ui().GetComponent<engine::RectTransform>();
  const engine::Rect world = canvasRect->WorldRect();
  const float s = world.width() / canvasRect->rect().width();
  return {world.min + (c - h) * s, world.min + (c + h) * s};
}

}  // namespace

LevelSetup DressedLevelSetup() {
  LevelSetup setup;
  setup.extras.push_back(Dress);
  return setup;
}

engine::Rect PaletteRow(LevelFixture& level) { return Row(level, 100); }
engine::Rect ProgramRow(LevelFixture& level) { return Row(level, 300); }

}  // namespace test
