/*
 * Sets up an engine that owns one PhysicsWorld, with helpers that place box colliders and advance
 * time in whole fixed steps. Tests either inherit PhysicsRig beside the gtest base or construct
 * one locally, which lets a single test run several separate worlds.
 */
#pragma once
// A real engine with a physics world, stepped at the fixed delta.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"

namespace tw {

struct PhysicsRig {
  static constexpr float kDt = 0.02f;

  PhysicsRig() {
    Time::SetFixedDeltaTime(kDt);
    auto w = std::make_unique<PhysicsWorld>();
    // Taken before the move, because w is null once the engine owns the world.
    world = w.get();
    engine.AddSystem(std::move(w));
  }

  Scene& scene() { return engine.GetScene(); }
  void Frames(int n) {
    // Each frame lasts exactly one fixed step, so Frames(50) is one second.
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }

  GameObject* MakeBox(const std::string& name, Vec3 position, Vec3 size, int layer = Layers::DEFAULT,
                      bool trigger = false) {
    GameObject* o = scene().CreateObject(name);
    o->Layer = layer;
    o->GetTransform().SetPosition(position);
    auto* b = o->AddComponent<BoxCollider>();
    // Full edge lengths: a floor 1 high centred at y = -0.5 has its top at 0.
    b->Size = size;
    b->IsTrigger = trigger;
    return o;
  }

  Engine engine;
  PhysicsWorld* world = nullptr;
};

class PhysicsTest : public ::testing::Test, public PhysicsRig {};

// Counts the trigger notices its object receives.
class TriggerLog : public Component {
 public:
  int Enters = 0;
  int Exits = 0;
  Collider* LastOther = nullptr;

 protected:
  void OnTriggerEnter(Collider* other) override {
    ++Enters;
    LastOther = other;
  }
  void OnTriggerExit(Collider* other) override {
    ++Exits;
    LastOther = other;
  }
};

}  // namespace tw
