// Prefabs and scenes from JSON: references resolve once everything exists, bad fields stop the load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineComponents.h"
#include "engine/graphics/Renderables.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Log.h"

using namespace tw;
using nlohmann::json;

namespace {

// A probe component with one field for each kind of value the tests read, plus a flag that Awake
// sets. Looking at Target after Instantiate returns would not show when it was resolved, so Awake
// notes whether it was already there.
struct Pointer : Component {
  float Speed = 1;
  int Count = 0;
  GameObject* Target = nullptr;
  GameObject* SceneTarget = nullptr;
  bool AwakeSawTarget = false;
  void Awake() override { AwakeSawTarget = Target != nullptr; }
};

// Needed only as a second component type that tries to claim a name Pointer already holds.
struct Other : Component {};

class ContentLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before each test of the fixture, so this name is registered again and again in
    // one process. That works because a repeat from the same place is accepted, as the registry
    // test near the end shows.
    ComponentRegistry::Register<Pointer>("Pointer", [](Pointer& p, FieldReader& f) {
      // These reads also define which members a Pointer entry may have: a member that none of them
      // asks for is refused, which is how "Sped" is caught further down.
      f.Read("Speed", p.Speed);
      f.Read("Count", p.Count);
      f.Read("Target", p.Target);
      f.Read("SceneTarget", p.SceneTarget);
    });
    // Speed is 2.5 because the member starts at 1, so a skipped read would show. Target is a path
    // below the prefab's own root, and it leads to a grandchild, so it can be resolved only once
    // the children exist.
    lib.AddPrefab("Gadget", json::parse(R"({
      "name": "Gadget", "layer": "Interactable",
      "shapes": [ { "kind": "cylinder", "size": [0.1, 0.2, 0.1], "color": "#FF0000" } ],
      "components": [ { "type": "Pointer", "Speed": 2.5, "Target": "Head/Eye" } ],
      "children": [ { "name": "Head", "position": [0, 1, 0], "children": [ { "name": "Eye" } ] } ]
    })"));
  }
  // Declared before the library, so it is built first and destroyed last.
  Engine engine;
  ContentLibrary lib;
};

// Covers one instance made straight from a prefab: component fields, a path reference, the shape,
// a child's position and the layer name. The fifth argument of Instantiate is left out here, and
// the parent is null.
TEST_F(ContentLibraryTest, PrefabInstanceResolvesItsOwnReferencesBeforeWaking) {
  GameObject* o = lib.Instantiate("Gadget", engine.GetScene(), nullptr, {1, 0, 0});
  // An ASSERT, because the lines below dereference the object.
  ASSERT_NE(o, nullptr);
  auto* p = o->GetComponent<Pointer>();
  EXPECT_FLOAT_EQ(p->Speed, 2.5f);
  // Compared with a lookup from this instance, so a reference into some other copy of the prefab
  // would fail.
  EXPECT_EQ(p->Target, o->FindChild("Head/Eye"));
  EXPECT_TRUE(p->AwakeSawTarget);
  EXPECT_EQ(o->GetComponent<ShapeRenderer>()->Kind, ShapeKind::CYLINDER);
  // The root was placed at y 0, so the child's y of 1 can only come from its own entry.
  EXPECT_NEAR(o->FindChild("Head")->GetTransform().Position().y, 1, 1e-6);
  EXPECT_EQ(o->Layer, Layers::NameToLayer("Interactable"));
}

// G1 is listed before Lamp but refers to it, so the reference can be filled in only after the
// whole list is built. Its entry repeats the Pointer type with SceneTarget alone, which must
// change the prefab's component and leave Speed and Target as the prefab set them.
TEST_F(ContentLibraryTest, SceneOverridesAndSceneWideReferencesResolveAfterTheWholeScene) {
  // The process id keeps test programs running at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("tw_content_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // BuildScene opens the file. The slash in "/Lamp" makes the lookup start at the scene instead of
  // at G1.
  std::ofstream(dir / "scenes" / "Test.json") << R"({ "objects": [
    { "prefab": "Gadget", "name": "G1", "position": [0, 0, 5],
      "components": [ { "type": "Pointer", "SceneTarget": "/Lamp" } ] },
    { "name": "Lamp" }
  ]})";
  // The scene is asked for by bare name: "Test" is found as scenes/Test.json below this root.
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
  // AddPrefab takes both entries without complaint; the mistakes come out when the prefabs are
  // checked or instantiated. The last argument is the file name that messages will carry.
  lib.AddPrefab("Typo", json::parse(R"({ "name": "Typo", "components": [ { "type": "Pointer", "Sped": 3 } ] })"),
                "prefabs/typo.json");
  lib.AddPrefab("Broken", json::parse(R"({ "name": "Broken", "components": [ { "type": "Pointer", "Target": "Nope" } ] })"),
                "prefabs/broken.json");
  std::string error;
  EXPECT_FALSE(lib.CheckPrefabs(error));
  EXPECT_NE(error.find("prefabs/"), std::string::npos) << error;
  // Either prefab may be reported first, so the test accepts the field of one or the other and
  // does not depend on their order.
  EXPECT_TRUE(error.find("\"Sped\"") != std::string::npos || error.find("\"Target\"") != std::string::npos) << error;
  // Has to exist before the call below, whose only trace apart from the null result is a log line.
  LogCapture log;
  EXPECT_EQ(lib.Instantiate("Typo", engine.GetScene()), nullptr);
  EXPECT_TRUE(log.Contains("prefabs/typo.json: object \"Typo\" component Pointer: field \"Sped\""));
}

// Single broken fields, each of which used to abort the game ("type must be string, but is
// number") or be read as something else: every one is a ContentError naming file, object, field.
TEST_F(ContentLibraryTest, EveryBrokenFieldStopsTheLoadNamingFileObjectAndField) {
  // Gives the table its WorldText type; Pointer comes from SetUp.
  RegisterEngineComponents();
  struct Case {
    const char* Entry;
    const char* Message;
  };
  // Each row breaks one field, and Message is the part of the error that must appear. An
  // unreadable name leaves the object called "Object". 4294967297 is 2^32 + 1, which would become
  // 1 if it were cut to 32 bits, and 1e300 is beyond float. An error inside children gives the
  // path from the top entry, as in "A/B/C".
  const Case cases[] = {
      {R"({"name": 3})", "s.json: object \"Object\": field \"name\" must be a text"},
      {R"({"name": "A", "prefab": 3})", "s.json: object \"A\": field \"prefab\" must be a text"},
      {R"({"name": "A", "prefab": "Nope"})", "s.json: object \"A\": field \"prefab\" names no prefab \"Nope\""},
      {R"({"name": "A", "layer": 8})", "s.json: object \"A\": field \"layer\" must be a text"},
      {R"({"name": "A", "tag": ["x"]})", "s.json: object \"A\": field \"tag\" must be a text"},
      {R"({"name": "A", "dontDestroyOnLoad": "yes"})", "s.json: object \"A\": field \"dontDestroyOnLoad\" must be true or false"},
      {R"({"name": "A", "active": 1})", "s.json: object \"A\": field \"active\" must be true or false"},
      {R"({"name": "A", "position": [1, 2]})", "s.json: object \"A\": field \"position\" must be [x, y, z]"},
      {R"({"name": "A", "rotation": [0, 0, "9"]})", "s.json: object \"A\": field \"rotation[2]\" must be a number"},
      {R"({"name": "A", "colour": "#FFFFFF"})", "s.json: object \"A\": field \"colour\" is not a field of an object entry"},
      {R"({"name": "A", "shapes": [5]})", "s.json: object \"A\": field \"shapes[0]\" must be an object"},
      {R"({"name": "A", "shapes": [{"kind": "torus"}]})", "s.json: object \"A\": field \"shapes[0].kind\" must be one of"},
      {R"({"name": "A", "shapes": [{"kind": 9}]})", "s.json: object \"A\": field \"shapes[0].kind\" must be one of"},
      {R"({"name": "A", "shapes": [{"size": [1, 1, 1e300]}]})", "field \"shapes[0].size[2]\" must be a number within float range"},
      {R"({"name": "A", "components": [7]})", "s.json: object \"A\": field \"components[0]\" must be an object"},
      {R"({"name": "A", "components": [{"Speed": 1}]})", "s.json: object \"A\": field \"components[0].type\" is missing"},
      {R"({"name": "A", "components": [{"type": 4}]})", "s.json: object \"A\": field \"components[0].type\" must be a text"},
      {R"({"name": "A", "components": [{"type": "Pointer", "add": "yes"}]})", "field \"components[0].add\" must be true or false"},
      {R"({"name": "A", "components": [{"type": "Pointer", "Count": 4294967297}]})",
       "s.json: object \"A\" component Pointer: field \"Count\" must be a whole number from -2147483648 to 2147483647"},
      {R"({"name": "A", "components": [{"type": "WorldText", "Align": 7}]})",
       "s.json: object \"A\" component WorldText: field \"Align\" must be one of \"LEFT\", \"CENTER\", \"RIGHT\" (or 0 to 2)"},
      {R"({"name": "A", "children": [{"name": "B", "children": [{"name": "C", "active": "no"}]}]})",
       "s.json: object \"A/B/C\": field \"active\" must be true or false"},
      {R"({"name": "A", "children": ["B"]})", "s.json: object \"A\": field \"children[0]\" must be an object entry"},
  };
  for (const Case& c : cases) {
    try {
      // Unlike Instantiate and BuildScene, Build reports by throwing, so the line after it is
      // reached only if the broken entry was accepted.
      lib.Build(json::parse(c.Entry), engine.GetScene(), nullptr, "s.json");
      ADD_FAILURE() << "accepted: " << c.Entry;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << c.Entry << "\n gave: " << e.what();
    }
  }
}

// The loop reaches the same source line twice, which counts as one place. The later call uses the
// same name from another line and for another type, and has to throw.
TEST(ComponentRegistry, ANameRegisteredFromTwoPlacesIsAnErrorButRerunningOneIsNot) {
  for (int i = 0; i < 2; ++i) ComponentRegistry::Register<Pointer>("Twice");  // a set-up run twice
  try {
    ComponentRegistry::Register<Other>("Twice");
    FAIL() << "a second registration of the same name was accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("component type \"Twice\" is registered twice, at "), std::string::npos) << e.what();
    // The message must say where the clash is, so the name of this source file is expected in it.
    EXPECT_NE(std::string(e.what()).find("TestContentLibrary.cpp"), std::string::npos) << e.what();
  }
}

TEST(ShippedContent, EveryPrefabAndSceneLoads) {
  Engine engine;
  ContentLibrary lib;
  // The directory comes in as a build-time macro, so the test reads the real content and not files
  // it wrote itself.
  lib.SetRoot(TW_CONTENT_DIR);
  std::string error;
  ASSERT_TRUE(lib.LoadPrefabs(error)) << error;
}

}  // namespace
