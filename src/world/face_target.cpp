/*
 * Gives the object's canvas the main camera once at start, then sets the object's rotation afresh
 * every frame from a fixed direction.
 */
#include "world/face_target.h"

#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace game {

void FaceTarget::OnStart() {
  if (auto* surface = object().GetComponent<engine::Canvas>()) surface->worldCamera = engine::Camera::Main(runtime());
}

void FaceTarget::OnFrame() { object().SetRotation(engine::Quat::LookRotation(direction, engine::Vec3::Up())); }

}  // namespace game
