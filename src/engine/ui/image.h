#pragma once
// Image: a sprite by name, tinted by the graphic's colour; optionally filled only in part.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  /// The sprite's name (sprites are made by code at start-up; empty draws a plain rectangle).
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;

  /// The drawn part of a filled image, 0..1.
  float fillAmount() const { return fillAmount_; }
  /// Clamped to 0..1.
  void SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
  /// Keeps red, green and blue and sets the opacity.
  void SetAlpha(float alpha) { color.a = alpha; }

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
