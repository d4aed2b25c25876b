#include "engine/core/camera.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace engine {

Camera* Camera::Main(Runtime& runtime) {
  Camera* any = nullptr;
  for (Camera* c : runtime.FindObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->isMain) return c;
    if (!any) any = c;
  }
  return any;
}

float Camera::aspect() const {
  const Screen& s = runtime().screen();
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Screen& s = runtime().screen();
  const Vec3 view = object().rotation().Inverse() * (world - object().position());
  const float t = std::tan(fieldOfView * kDegToRad * 0.5f);
  const float depth = std::fabs(view.z) < 1e-6f ? 1e-6f : view.z;
  const float ndcX = view.x / (depth * t * aspect());
  const float ndcY = view.y / (depth * t);
  return {(ndcX + 1) * 0.5f * static_cast<float>(s.width), (ndcY + 1) * 0.5f * static_cast<float>(s.height),
          view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Screen& s = runtime().screen();
  const float t = std::tan(fieldOfView * kDegToRad * 0.5f);
  const float ndcX = screen.x / static_cast<float>(s.width) * 2 - 1;
  const float ndcY = screen.y / static_cast<float>(s.height) * 2 - 1;
  const Vec3 view{ndcX * screen.z * t * aspect(), ndcY * screen.z * t, screen.z};
  return object().position() + object().rotation() * view;
}

}  // namespace engine
