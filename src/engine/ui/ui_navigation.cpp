/*
 * Works in two phases: it first matches the event name against the lists of every view found, then
 * switches the matches, so hooks run by SetActive cannot alter which views were chosen.
 */
#include "engine/ui/ui_navigation.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/ui/ui_view.h"

namespace engine {

int UiNavigation::Send(Runtime& runtime, std::string_view event) {
  auto lists = [&](const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), event) != names.end();
  };
  const std::vector<UiView*> views = runtime.FindObjectsOfType<UiView>(true);
  // Refs: hiding a view runs hooks that may destroy others.
  std::vector<Ref<UiView>> toHide, toShow;
  for (UiView* v : views) {
    if (lists(v->hideOn)) toHide.emplace_back(v);
    if (lists(v->showOn)) toShow.emplace_back(v);
  }
  int changed = 0;
  for (auto& v : toHide)
    if (UiView* view = v.get()) {
      view->object().SetActive(false);
      ++changed;
    }
  // Showing comes last, so a view in both lists ends active; it adds 2 to the count.
  for (auto& v : toShow)
    if (UiView* view = v.get()) {
      view->object().SetActive(true);
      ++changed;
    }
  return changed;
}

}  // namespace engine
