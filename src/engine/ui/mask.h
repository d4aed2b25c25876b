#pragma once
// Mask: the object's children are drawn and hit only inside the object's rectangle.
#include "engine/core/component.h"

namespace engine {

class Mask : public Component {
 public:
  /// Whether the mask object's own graphic is drawn (it clips either way).
  bool showMaskGraphic = true;
};

}  // namespace engine
