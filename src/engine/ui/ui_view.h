#pragma once
// UiView: a screen or window of the UI (its object), with a category name. Design data says on
// which navigation events the view is shown and on which it is hidden.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class UiView : public Component {
 public:
  std::string category;
  /// Navigation events that show the view's object.
  std::vector<std::string> showOn;
  /// Navigation events that hide the view's object.
  std::vector<std::string> hideOn;
};

}  // namespace engine
