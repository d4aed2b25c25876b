/*
 * Gives each physics test its own runtime, a headless runner that steps it and its physics world.
 * Tests fill the scene through Box, then query the world directly or step frames.
 */
#pragma once
// A runtime with its physics world and a helper that places box colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "platform/headless/headless_runner.h"

namespace test {

using ContactLines = std::vector<std::string>;

/// Writes "self>other" for each contact it receives.
struct ContactLog : engine::Component {
  // Must be set before the first contact arrives, since OnContact writes through it unchecked.
  ContactLines* log = nullptr;
  void OnContact(engine::SceneObject& other) override { log->push_back(object().name + ">" + other.name); }
};

struct PhysicsTest : ::testing::Test {
  // Declared first because run and world are initialised from it.
  engine::Runtime rt;
  platform::HeadlessRunner run{rt};
  engine::PhysicsWorld& world = rt.System<engine::PhysicsWorld>();

  engine::SceneObject& Box(std::string name, engine::Vec3 position,
                           engine::Vec3 size = {1, 1, 1}, bool trigger = false) {
    auto& o = rt.CreateObject(std::move(name));
    o.SetPosition(position);
    auto& c = o.AddComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }
  static engine::BoxCollider& ColliderOf(engine::SceneObject& o) {
    return *o.GetComponent<engine::BoxCollider>();
  }
};

}  // namespace test
