/*
 * Adds the editor's UI to a test level and keeps hold of the parts that tests look at. EditorSetup
 * appends the lambda from Extra to a level setup; when the level runs it, the lambda builds the
 * objects, connects them to the panels and palette slots, and stores references in the EditorUi.
 * The lambda keeps that EditorUi's address, so the object must stay in place for as long as the
 * lambda can run. The panels, the palette and the tile templates must already exist by then, since
 * the lambda looks them up and does not create them.
 */
#include "editor_ui.h"

#include "editor/instruction_drag_and_drop.h"
#include "editor/panel_touch_ctr.h"
#include "engine/ui/rect_transform.h"

namespace test {

using engine::SceneObject;

namespace {

/// A UI object of `size` whose middle lies at `center` of its (screen-filling) parent.
SceneObject& MakeRect(engine::Scene& scene, const std::string& name, SceneObject& parent,
                      engine::Vec2 center, engine::Vec2 size) {
  SceneObject& o = scene.CreateObject(name, &parent);
  auto& rect = o.AddComponent<engine::RectTransform>();
  // With both anchors in the same corner of the parent, the anchored position is a plain offset
  // from that corner and the size delta is the full size.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetAnchoredPosition(center);
  rect.SetSizeDelta(size);
  return o;
}

engine::Image& MakeImage(SceneObject& o, bool takesTouches) {
  auto& image = o.AddComponent<engine::Image>();
  image.raycastTarget = takesTouches;
  return image;
}

// The slots lie in rows at these heights (the IF panel's True half above its False half); the
// touch areas sit at the right end of each row, clear of the slots.
constexpr float kTouchAreaX = 1300;

SceneObject& MakeTouchArea(engine::Scene& scene, SceneObject& panel, float rowY, game::PanelSubType half) {
  // The area reaches 100 to each side and 70 up and down. The IF rows at 700 and 850 therefore
  // cover 630 to 770 and 780 to 920, and a touch can hit only one half.
  SceneObject& area = MakeRect(scene, "TouchArea", panel, {kTouchAreaX, rowY}, {200, 140});
  MakeImage(area, true);
  area.AddComponent<game::PanelTouchCtr>().activePanelSubType = half;
  return area;
}

engine::Image& MakeTitle(engine::Scene& scene, SceneObject& panelObject, const std::string& name, float rowY) {
  SceneObject& title = MakeRect(scene, "Title", panelObject, {1600, rowY}, {150, 60});
  engine::Image& image = MakeImage(title, false);
  // The image starts with the same picture that the panel is given as its default, so the title
  // looks inactive until the panel changes it.
  image.sprite = EditorUi::DefaultTitle(name);
  auto& panel = *panelObject.GetComponent<game::Panel>();
  panel.titleImage = &image;
  panel.defaultTitleImageSprite = EditorUi::DefaultTitle(name);
  panel.activeTitleSprite = EditorUi::ActiveTitle(name);
  panel.activeColor = EditorUi::kActiveColor;
  return image;
}

engine::Image& MakeHighlight(engine::Scene& scene, SceneObject& panel, const std::string& name, float rowY) {
  SceneObject& o = MakeRect(scene, name, panel, {400, rowY}, {760, 120});
  engine::Image& image = MakeImage(o, false);
  // Only the image is switched off, not its object, so tests can read `enabled()` to see which
  // half is selected.
  image.SetEnabled(false);
  return image;
}

}  // namespace

LevelExtra EditorUi::Extra() {
  return [this](LevelFixture& level, engine::Scene& scene) {
    SceneObject& ui = level.ui();
    for (game::Slot* slot : ui.GetComponentsInChildren<game::Slot>(true))
      slot->object().GetComponent<engine::Image>()->raycastTarget = true;
    // The component is put on the templates; the tests then find it on the palette's tiles.
    for (int t = 1; t <= 8; ++t)
      level.templateOf(static_cast<game::InstructionType>(t)).AddComponent<game::InstructionDragAndDrop>();

    SceneObject& program = *ui.FindChild("Program");
    SceneObject& function = *ui.FindChild("Function");
    SceneObject& ifPanel = *ui.FindChild("If");
    programTouch = &MakeTouchArea(scene, program, 300, game::PanelSubType::None);
    functionTouch = &MakeTouchArea(scene, function, 500, game::PanelSubType::None);
    ifFalseTouch = &MakeTouchArea(scene, ifPanel, 700, game::PanelSubType::False);
    ifTrueTouch = &MakeTouchArea(scene, ifPanel, 850, game::PanelSubType::True);
    programTitle = &MakeTitle(scene, program, "Program", 300);
    functionTitle = &MakeTitle(scene, function, "Function", 500);
    // 775 is midway between the IF panel's rows at 700 and 850, as one title serves both halves.
    ifTitle = &MakeTitle(scene, ifPanel, "If", 775);

    auto& ifComponent = *ifPanel.GetComponent<game::Panel>();
    falseHighlight = &MakeHighlight(scene, ifPanel, "FalseHighlight", 700);
    trueHighlight = &MakeHighlight(scene, ifPanel, "TrueHighlight", 850);
    ifComponent.falsePanelImage = falseHighlight;
    ifComponent.truePanelImage = trueHighlight;

    SceneObject& paletteContent = *ui.FindChild("Palette/Content");
    for (std::size_t i = 0; i < paletteContent.childCount(); ++i) {
      SceneObject& slotObject = *paletteContent.GetChild(i);
      SceneObject& indicator = level.MakeUi(scene, "SwapIndicator", &slotObject);
      MakeImage(indicator, false);
      indicator.SetActive(false);
      slotObject.GetComponent<game::Slot>()->swapPanelButtonIndicator = &indicator;
      // Pushed in child order, so indicator i belongs to palette slot i.
      indicators.emplace_back(&indicator);
    }
  };
}

LevelSetup EditorSetup(EditorUi& ui, LevelSetup setup) {
  // The setup is a copy, so the caller's own stays as it was, and the editor's extra goes behind
  // those already listed.
  setup.extras.push_back(ui.Extra());
  return setup;
}

engine::Vec2 CenterOf(const SceneObject& uiObject) {
  return uiObject.GetComponent<engine::RectTransform>()->WorldRect().center();
}

}  // namespace test
