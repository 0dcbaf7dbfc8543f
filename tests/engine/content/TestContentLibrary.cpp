// Prefabs and scenes from JSON: references resolve once everything exists, bad fields stop the load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/graphics/Renderables.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Log.h"

using namespace tw;
using nlohmann::json;

namespace {

struct Pointer : Component {
  float Speed = 1;
  GameObject* Target = nullptr;
  GameObject* SceneTarget = nullptr;
  bool AwakeSawTarget = false;
  void Awake() override { AwakeSawTarget = Target != nullptr; }
};

class ContentLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentRegistry::Register<Pointer>("Pointer", [](Pointer& p, FieldReader& f) {
      f.Read("Speed", p.Speed);
      f.Read("Target", p.Target);
      f.Read("SceneTarget", p.SceneTarget);
    });
    lib.AddPrefab("Gadget", json::parse(R"({
      "name": "Gadget", "layer": "Interactable",
      "shapes": [ { "kind": "cylinder", "size": [0.1, 0.2, 0.1], "color": "#FF0000" } ],
      "components": [ { "type": "Pointer", "Speed": 2.5, "Target": "Head/Eye" } ],
      "children": [ { "name": "Head", "position": [0, 1, 0], "children": [ { "name": "Eye" } ] } ]
    })"));
  }
  Engine engine;
  ContentLibrary lib;
};

TEST_F(ContentLibraryTest, PrefabInstanceResolvesItsOwnReferencesBeforeWaking) {
  GameObject* o = lib.Instantiate("Gadget", engine.GetScene(), nullptr, {1, 0, 0});
  ASSERT_NE(o, nullptr);
  auto* p = o->GetComponent<Pointer>();
  EXPECT_FLOAT_EQ(p->Speed, 2.5f);
  EXPECT_EQ(p->Target, o->FindChild("Head/Eye"));
  EXPECT_TRUE(p->AwakeSawTarget);
  EXPECT_EQ(o->GetComponent<ShapeRenderer>()->Kind, ShapeKind::CYLINDER);
  EXPECT_NEAR(o->FindChild("Head")->GetTransform().Position().y, 1, 1e-6);
  EXPECT_EQ(o->Layer, Layers::NameToLayer("Interactable"));
}

TEST_F(ContentLibraryTest, SceneOverridesAndSceneWideReferencesResolveAfterTheWholeScene) {
  auto dir = std::filesystem::temp_directory_path() / ("tw_content_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "Test.json") << R"({ "objects": [
    { "prefab": "Gadget", "name": "G1", "position": [0, 0, 5],
      "components": [ { "type": "Pointer", "SceneTarget": "/Lamp" } ] },
    { "name": "Lamp" }
  ]})";
  lib.SetRoot(dir.string());
  std::string error;
  ASSERT_TRUE(lib.BuildScene(engine.GetScene(), "Test", error)) << error;
  GameObject* g = engine.GetScene().Find("G1");
  ASSERT_NE(g, nullptr);
  auto* p = g->GetComponent<Pointer>();
  EXPECT_FLOAT_EQ(p->Speed, 2.5f);  // the prefab's value survives the override
  EXPECT_EQ(p->SceneTarget, engine.GetScene().Find("Lamp"));
  EXPECT_EQ(p->Target, g->FindChild("Head/Eye"));
  std::filesystem::remove_all(dir);
}

TEST_F(ContentLibraryTest, BadContentNamesTheFileObjectAndField) {
  lib.AddPrefab("Typo", json::parse(R"({ "name": "Typo", "components": [ { "type": "Pointer", "Sped": 3 } ] })"),
                "prefabs/typo.json");
  lib.AddPrefab("Broken", json::parse(R"({ "name": "Broken", "components": [ { "type": "Pointer", "Target": "Nope" } ] })"),
                "prefabs/broken.json");
  std::string error;
  EXPECT_FALSE(lib.CheckPrefabs(error));
  EXPECT_NE(error.find("prefabs/"), std::string::npos) << error;
  EXPECT_TRUE(error.find("\"Sped\"") != std::string::npos || error.find("\"Target\"") != std::string::npos) << error;
  LogCapture log;
  EXPECT_EQ(lib.Instantiate("Typo", engine.GetScene()), nullptr);
  EXPECT_TRUE(log.Contains("prefabs/typo.json: object \"Typo\" component Pointer: field \"Sped\""));
}

TEST(ShippedContent, EveryPrefabAndSceneLoads) {
  Engine engine;
  ContentLibrary lib;
  lib.SetRoot(TW_CONTENT_DIR);
  std::string error;
  ASSERT_TRUE(lib.LoadPrefabs(error)) << error;
}

}  // namespace
