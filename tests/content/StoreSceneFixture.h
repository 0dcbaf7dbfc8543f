#pragma once
// Loads "Main Scene" the way the game does (the game's own start-up: every engine system, every
// component type, the shipped content checked), saves in a scratch folder. A warning or error in
// the log that the test did not announce with m_Log.Expect fails it.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/LogWatch.h"

namespace tw::test {

class StoreSceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // Empties the suite's save folder: a test that must start from a new game calls it before
  // StoreSceneTest::SetUp (an earlier test's day end or save would be loaded otherwise).
  static void ClearSaves();
  void SetUp() override;
  // Fails the test on a warning or error line it did not expect (see LogWatch).
  void TearDown() override { m_Log.Check(); }

  Scene& GetScene() { return m_Engine.GetScene(); }
  // A root object and a path below it, e.g. Object("Spots", "DoorPoint"); inactive ones too.
  GameObject* Object(const std::string& root, const std::string& path = "");
  void Step(int frames = 1);
  // Steps until the navigation obstacles are stamped into the mesh (bounded).
  void SettleNavigation();

  static constexpr float kDt = 1.0f / 30.0f;
  LogWatch m_Log;  // before the engine: it watches the whole life of the scene
  Engine m_Engine;
  bool m_Loaded = false;
};

}  // namespace tw::test
