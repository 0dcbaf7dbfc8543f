#pragma once
// Prefabs (object templates: hierarchy, shapes, components with their authored fields) and scenes
// are JSON files under content/. An object entry:
//   { "name": "Sign", "prefab": "StoreSign",            (optional: start from a prefab)
//     "active": true, "layer": "Interactable", "tag": "Untagged", "dontDestroyOnLoad": false,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or [x, y, z, w], "scale": [x, y, z],
//     "shapes": [ { "kind": "box", "size": [..], "offset": [..], "rotation": [..], "color": "#RRGGBB",
//                   "emissive": "#RRGGBB", "visible": true, "shadows": true, "collider": true,
//                   "material": "ShopWall", "texture": "wood", "textureScale": 1, "bevel": 0.02,
//                   "rail": 0.04, "cutout": [w, h], "cutoutOffset": [x, y] } ],   (docs/art-kit.md)
//     "components": [ { "type": "StoreStatusSign", "m_PunchForce": 0.2, "m_OpenFace": "Open" } ],
//     "children": [ ...object entries... ] }
// Object references in fields are paths: "Head/Camera" from the enclosing prefab instance's root
// (or the scene's roots for objects written straight into a scene), "/Lighting/Sun" from the
// scene's roots, "." the object itself. References resolve after the whole prefab or scene exists.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scene.h"

namespace tw {

class ShapeRenderer;

class ContentLibrary {
 public:
  // Gives each shape its collider (set by the physics library's registration).
  using ShapeColliderHook = std::function<void(GameObject&, const ShapeRenderer&, bool isTrigger)>;

  static ContentLibrary& Get();

  // The content folder (content/ of the source tree by default, or --content).
  void SetRoot(const std::string& dir) { m_Root = dir; }
  const std::string& Root() const { return m_Root; }

  // Reads the art kit's materials (<root>/art/materials.json) and the quality table, then every prefab under
  // <root>/prefabs. False with a message naming the file on error.
  bool LoadPrefabs(std::string& error);
  bool LoadMaterials(std::string& error);
  // The renderer's quality table, <root>/art/quality.json.
  bool LoadQualityLevels(std::string& error);
  // Also instantiates each prefab once, unwoken, so every field of every component is checked.
  bool CheckPrefabs(std::string& error);
  void AddPrefab(const std::string& name, nlohmann::json entry, const std::string& file = "(code)");
  bool HasPrefab(const std::string& name) const { return m_Prefabs.count(name) > 0; }
  std::vector<std::string> PrefabNames() const;

  // Builds an object from a prefab. Inside a frame it wakes at once (in its own batch).
  // Null, with the error logged, if the prefab is unknown or broken.
  GameObject* Instantiate(const std::string& prefab, Scene& scene, Transform* parent = nullptr, Vec3 position = {},
                          Quat rotation = {});
  // Builds an object entry (as in a scene file).
  GameObject* Build(const nlohmann::json& entry, Scene& scene, Transform* parent, const std::string& file);

  // Builds every scene of <root>/scenes once into a scene that never wakes, so a broken scene
  // stops the game at start-up rather than when the player first walks into it.
  bool CheckScenes(std::string& error);
  // Reads <root>/scenes/<name>.json ("Main Scene" -> "Main Scene.json") into the scene.
  bool BuildScene(Scene& scene, const std::string& name, std::string& error);
  // The same build in pieces, for a load over frames: each Step builds the next root objects,
  // weighed by how many objects they hold, and the last resolves the references. The scene's
  // batch is the caller's. Null, with `error`, when the file cannot be read.
  std::unique_ptr<SceneBuildJob> BeginSceneBuild(Scene& scene, const std::string& name, std::string& error);
  bool HasScene(const std::string& name) const;

  void SetShapeColliderHook(ShapeColliderHook hook) { m_ColliderHook = std::move(hook); }

  // Reads a JSON file relative to the root. Throws ContentError naming the file.
  nlohmann::json ReadJson(const std::string& relativePath) const;

 private:
  friend class ContentSceneBuild;
  struct PrefabEntry {
    nlohmann::json Json;
    std::string File;
  };
  struct PendingConfig {
    Component* Target;
    const ComponentRegistry::Entry* Entry;
    nlohmann::json Fields;
    FieldPlace Place;
    GameObject* Self;
    GameObject* InstanceRoot;
  };
  struct BuildContext {
    Scene* TargetScene;
    std::vector<PendingConfig> Pending;
    int Depth = 0;
  };

  // `parentPath` names the enclosing objects in messages ("Store/Shelf"); empty for a root.
  GameObject* BuildEntry(const nlohmann::json& entry, BuildContext& ctx, Transform* parent, const std::string& file,
                         GameObject* instanceRoot, bool prefabRoot, const std::string& parentPath);
  void AddShapes(const nlohmann::json& shapes, GameObject& o, const FieldPlace& place);
  void AddComponents(const nlohmann::json& comps, GameObject& o, BuildContext& ctx, const FieldPlace& place,
                     GameObject* instanceRoot);
  void RunConfigs(BuildContext& ctx);

  std::string m_Root = "content";
  std::map<std::string, PrefabEntry> m_Prefabs;
  ShapeColliderHook m_ColliderHook;
};

}  // namespace tw
