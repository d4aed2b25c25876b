#pragma once
// Text: a label. The renderer lays out the glyphs inside the object's rectangle.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  /// Labels do not take touches unless told, so that a label never blocks the control below it.
  Text() { raycastTarget = false; }

  std::string text;
  /// In layout units (the canvas scale factor applies).
  float fontSize = 24;
  TextAlignment alignment = TextAlignment::MiddleCenter;
};

}  // namespace engine
