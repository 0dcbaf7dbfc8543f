#pragma once
// Loads "Main Scene" the way the game does: every engine system installed, every engine and game
// component type registered, the shipped prefabs and catalogue, saves in a scratch folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/runtime/GameObject.h"

namespace tw::test {

class StoreSceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  Scene& GetScene() { return m_Engine.GetScene(); }
  // A root object and a path below it, e.g. Object("Spots", "DoorPoint"); inactive ones too.
  GameObject* Object(const std::string& root, const std::string& path = "");
  void Step(int frames = 1);
  // Steps until the navigation obstacles are stamped into the mesh (bounded).
  void SettleNavigation();

  static constexpr float kDt = 1.0f / 30.0f;
  Engine m_Engine;
  bool m_Loaded = false;
  int m_LoadErrors = 0;
};

}  // namespace tw::test
