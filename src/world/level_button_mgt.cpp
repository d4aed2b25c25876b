#include "world/level_button_mgt.h"

#include "engine/core/runtime.h"
#include "interpreter/panel.h"

namespace game {

void LevelButtonMgt::OnStart() {
  CollectPanels();
  runtime().SetTimeScale(1);  // a tempo chosen in an earlier level scene does not carry over
}

void LevelButtonMgt::CollectPanels() {
  panels.clear();
  for (Panel* p : object().GetComponentsInChildren<Panel>(true)) panels.emplace_back(p);
  panelsCollected = true;
}

void LevelButtonMgt::DeActivateAllSpecialPanels() {
  if (!panelsCollected) CollectPanels();  // a panel may be activated before our first frame
  for (const auto& ref : panels)
    if (Panel* p = ref.get(); p && p->panelType != PanelType::Instruction) p->DeActivatePanel();
}

}  // namespace game
