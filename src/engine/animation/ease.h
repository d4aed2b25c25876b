#pragma once
// Easing curves for tweens and animation tracks. The curves themselves are tweeny's (Robert
// Penner's equations); this header only names them.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// The eased progress for linear progress `t` (clamped to 0..1); 0 maps near 0 and 1 near 1.
float Evaluate(Ease ease, float t);
/// The name design data uses for an easing ("Linear", "InOutQuad", ...).
std::string_view EaseName(Ease ease);
/// The easing with this name, or none.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
