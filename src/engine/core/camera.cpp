#include "engine/core/camera.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace engine {

// A camera that Main may answer: enabled, active, in the active or the persistent scene.
static bool Candidate(Runtime& runtime, const Camera& c) {
  if (!c.enabled() || !c.object().activeInHierarchy()) return false;
  const Scene* s = &c.object().scene();
  return s == &runtime.activeScene() || s == &runtime.persistentScene();
}

// The answer by scene order, as the searches walk: the first main camera, else the first one.
static Camera* FirstInSceneOrder(Runtime& runtime) {
  Camera* main = nullptr;
  Camera* any = nullptr;
  for (Scene* s : {&runtime.activeScene(), &runtime.persistentScene()}) {
    s->ForEachObject([&](SceneObject& o) {
      if (main || !o.activeInHierarchy()) return;
      for (std::size_t i = 0; i < o.componentCount() && !main; ++i) {
        Component& c = o.componentAt(i);
        auto* camera = ComponentAs<Camera>(&c, c.classIndex());
        if (!camera || !camera->enabled()) continue;
        if (camera->isMain) main = camera;
        else if (!any) any = camera;
      }
    });
    if (main) break;
  }
  return main ? main : any;
}

Camera* Camera::Main(Runtime& runtime) {
  // Called every frame (projections, pointer rays): the runtime's short list of cameras answers
  // at once unless several could, when scene order decides as before.
  Camera* main = nullptr;
  Camera* any = nullptr;
  int mains = 0, others = 0;
  for (Camera* c : runtime.cameras()) {
    if (!Candidate(runtime, *c)) continue;
    if (c->isMain) {
      main = c;
      ++mains;
    } else {
      any = c;
      ++others;
    }
  }
  if (mains == 1) return main;
  if (mains == 0 && others <= 1) return any;
  return FirstInSceneOrder(runtime);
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
