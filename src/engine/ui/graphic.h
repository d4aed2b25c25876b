#pragma once
// Graphic: something a UI object draws, with a colour and whether it takes touches.
#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color;
  /// Whether UI raycasts hit it; a graphic that takes touches blocks what lies below it.
  bool raycastTarget = true;
};

}  // namespace engine
