/*
 * Fills the version label at start and counts taps until they pass a limit, then redraws the map
 * with every level open.
 */
#include "presentation/version_control.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/services/os.h"
#include "engine/ui/text.h"
#include "progress/map_mtg.h"
#include "progress/settings_mtg.h"

namespace game {

void VersionControl::OnStart() {
  if (version) version->text = "VERSION  " + std::string(engine::Os::AppVersion());
}

void VersionControl::UpdateNoOfClicks() {
  ++noOfClicks;
  // With the default of 10, taps 1 to 10 return here and the eleventh goes on.
  if (noOfClicks <= noOfClicksToUnlock) return;
  MapMtg* map = runtime().FindObjectOfType<MapMtg>();
  SettingsMtg* settings = SettingsMtg::instance.get();
  if (!map || !settings) return;
  settings->unlockAllLvls = true;  // for this run only: the flag is not stored
  map->RefreshMapView();
}

}  // namespace game
