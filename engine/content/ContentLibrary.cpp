#include "engine/content/ContentLibrary.h"

#include <filesystem>
#include <fstream>

#include "engine/content/ComponentRegistry.h"
#include "engine/graphics/ArtKit.h"
#include "engine/graphics/Renderables.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Log.h"

namespace tw {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

class Resolver : public ReferenceResolver {
 public:
  Resolver(Scene& scene, GameObject* instanceRoot) : m_Scene(scene), m_InstanceRoot(instanceRoot) {}
  GameObject* ResolveObject(const std::string& path, GameObject* self) const override {
    if (path == ".") return self;
    if (!path.empty() && path[0] == '/') return FromRoots(path.substr(1));
    if (m_InstanceRoot) {
      if (path == m_InstanceRoot->Name) return m_InstanceRoot;
      if (GameObject* o = m_InstanceRoot->FindChild(path)) return o;
    }
    return FromRoots(path);
  }

 private:
  GameObject* FromRoots(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (GameObject* r : m_Scene.Roots()) {
      if (r->Name != head) continue;
      if (slash == std::string::npos) return r;
      if (GameObject* o = r->FindChild(path.substr(slash + 1))) return o;
    }
    return nullptr;
  }
  Scene& m_Scene;
  GameObject* m_InstanceRoot;
};

Vec3 ReadVec3(const json& v, const std::string& where, const char* key) {
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    throw ContentError(where + ": field \"" + key + "\" must be [x, y, z]");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

Quat ReadRotation(const json& v, const std::string& where) {
  if (v.is_array() && v.size() == 3) return Quat::Euler(ReadVec3(v, where, "rotation"));
  if (v.is_array() && v.size() == 4)
    return Quat{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()}.Normalized();
  throw ContentError(where + ": field \"rotation\" must be Euler [x, y, z] or [x, y, z, w]");
}

const std::vector<std::string> kObjectKeys = {"name", "prefab", "active", "layer", "tag", "dontDestroyOnLoad",
                                              "position", "rotation", "scale", "shapes", "components", "children",
                                              "comment"};

}  // namespace

ContentLibrary& ContentLibrary::Get() {
  static ContentLibrary lib;
  return lib;
}

json ContentLibrary::ReadJson(const std::string& relativePath) const {
  fs::path p = fs::path(m_Root) / relativePath;
  std::ifstream in(p);
  if (!in) throw ContentError(p.string() + ": cannot be read");
  try {
    return json::parse(in, nullptr, true, true);
  } catch (const json::exception& e) {
    throw ContentError(p.string() + ": " + e.what());
  }
}

void ContentLibrary::AddPrefab(const std::string& name, json entry, const std::string& file) {
  m_Prefabs[name] = PrefabEntry{std::move(entry), file};
}

bool ContentLibrary::LoadMaterials(std::string& error) {
  const std::string rel = "art/materials.json";
  if (!fs::exists(fs::path(m_Root) / rel)) return true;
  try {
    json doc = ReadJson(rel);
    if (!doc.contains("Materials") || !doc["Materials"].is_object()) throw ContentError(rel + ": needs \"Materials\"");
    std::map<std::string, kit::Material> materials;
    for (auto it = doc["Materials"].begin(); it != doc["Materials"].end(); ++it) {
      if (it.key().rfind("_", 0) == 0) continue;  // comments
      kit::Material m;
      FieldReader f(it.value(), rel + " material " + it.key(), nullptr, nullptr);
      f.Read("color", m.Base);
      f.Read("emissive", m.Emissive);
      f.Read("texture", m.Texture);
      f.Read("textureScale", m.TextureScale);
      f.Read("placeholder", m.Placeholder);
      std::string comment;
      f.Read("comment", comment);
      f.CheckAllRead();
      if (!m.Texture.empty() && !kit::IsKnownTexture(m.Texture)) f.Fail("texture", "is not a kit texture");
      materials[it.key()] = m;
    }
    kit::SetMaterials(std::move(materials));
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
  return true;
}

bool ContentLibrary::LoadQualityLevels(std::string& error) {
  const std::string rel = "art/quality.json";
  if (!fs::exists(fs::path(m_Root) / rel)) return true;
  try {
    json doc = ReadJson(rel);
    if (!doc.contains("Levels") || !doc["Levels"].is_array() || doc["Levels"].empty())
      throw ContentError(rel + ": needs a list of \"Levels\"");
    std::vector<RenderQualityLevel> levels;
    for (auto& entry : doc["Levels"]) {
      RenderQualityLevel l;
      FieldReader f(entry, rel + " level", nullptr, nullptr);
      f.Read("Name", l.Name);
      f.Read("LightsPerPixel", l.LightsPerPixel);
      f.Read("ShadowResolution", l.ShadowResolution);
      f.Read("Multisampling", l.Multisampling);
      f.CheckAllRead();
      if (l.LightsPerPixel < 0 || l.ShadowResolution < 0 || l.Multisampling < 0)
        f.Fail("Name", "has a negative number");
      levels.push_back(l);
    }
    RenderQuality::SetLevels(std::move(levels));
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
  return true;
}

bool ContentLibrary::LoadPrefabs(std::string& error) {
  if (!LoadMaterials(error) || !LoadQualityLevels(error)) return false;
  fs::path dir = fs::path(m_Root) / "prefabs";
  if (!fs::exists(dir)) return true;
  std::vector<fs::path> files;
  for (auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::string rel = fs::relative(f, m_Root).string();
    try {
      json doc = ReadJson(rel);
      auto add = [&](const json& entry) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
          throw ContentError(rel + ": every prefab needs a \"name\"");
        std::string name = entry["name"].get<std::string>();
        if (m_Prefabs.count(name) && m_Prefabs[name].File != rel)
          throw ContentError(rel + ": prefab \"" + name + "\" is also defined in " + m_Prefabs[name].File);
        AddPrefab(name, entry, rel);
      };
      if (doc.contains("prefabs")) {
        for (auto& entry : doc["prefabs"]) add(entry);
      } else {
        add(doc);
      }
    } catch (const ContentError& e) {
      error = e.what();
      return false;
    }
  }
  return true;
}

bool ContentLibrary::CheckPrefabs(std::string& error) {
  Scene scratch("content check");
  scratch.BeginBatch();  // never closed: nothing wakes
  for (auto& [name, p] : m_Prefabs) {
    BuildContext ctx{&scratch, {}, 0};
    try {
      GameObject* o = BuildEntry(p.Json, ctx, nullptr, p.File, nullptr, true);
      RunConfigs(ctx);
      (void)o;
    } catch (const ContentError& e) {
      error = e.what();
      return false;
    }
  }
  return true;
}

std::vector<std::string> ContentLibrary::PrefabNames() const {
  std::vector<std::string> n;
  for (auto& [k, v] : m_Prefabs) n.push_back(k);
  return n;
}

GameObject* ContentLibrary::Instantiate(const std::string& prefab, Scene& scene, Transform* parent, Vec3 position,
                                        Quat rotation) {
  auto it = m_Prefabs.find(prefab);
  if (it == m_Prefabs.end()) {
    Log::Error("Unknown prefab: " + prefab);
    return nullptr;
  }
  BuildContext ctx{&scene, {}, 0};
  scene.BeginBatch();
  GameObject* o = nullptr;
  try {
    o = BuildEntry(it->second.Json, ctx, parent, it->second.File, nullptr, true);
    o->GetTransform().SetPositionAndRotation(position, rotation);
    RunConfigs(ctx);
  } catch (const ContentError& e) {
    Log::Error(e.what());
    if (o) scene.DestroyImmediate(o);
    o = nullptr;
  }
  scene.EndBatch();
  return o;
}

GameObject* ContentLibrary::Build(const json& entry, Scene& scene, Transform* parent, const std::string& file) {
  BuildContext ctx{&scene, {}, 0};
  scene.BeginBatch();
  GameObject* o = BuildEntry(entry, ctx, parent, file, nullptr, false);
  RunConfigs(ctx);
  scene.EndBatch();
  return o;
}

bool ContentLibrary::HasScene(const std::string& name) const {
  return fs::exists(fs::path(m_Root) / "scenes" / (name + ".json"));
}

bool ContentLibrary::BuildScene(Scene& scene, const std::string& name, std::string& error) {
  std::string rel = "scenes/" + name + ".json";
  BuildContext ctx{&scene, {}, 0};
  scene.BeginBatch();
  bool ok = true;
  try {
    json doc = ReadJson(rel);
    if (!doc.contains("objects") || !doc["objects"].is_array()) throw ContentError(rel + ": needs an \"objects\" list");
    for (auto& entry : doc["objects"]) BuildEntry(entry, ctx, nullptr, rel, nullptr, false);
    RunConfigs(ctx);
  } catch (const ContentError& e) {
    error = e.what();
    ok = false;
  }
  scene.EndBatch();
  return ok;
}

GameObject* ContentLibrary::BuildEntry(const json& entry, BuildContext& ctx, Transform* parent, const std::string& file,
                                       GameObject* instanceRoot, bool prefabRoot) {
  if (!entry.is_object()) throw ContentError(file + ": an object entry must be a JSON object");
  std::string name = entry.value("name", std::string("Object"));
  std::string where = file + ": object \"" + name + "\"";
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end())
      throw ContentError(where + ": \"" + it.key() + "\" is not an object field");
  if (++ctx.Depth > 64) throw ContentError(where + ": prefabs nest too deep (a prefab that contains itself?)");

  GameObject* o = nullptr;
  if (entry.contains("prefab")) {
    std::string prefab = entry["prefab"].get<std::string>();
    auto it = m_Prefabs.find(prefab);
    if (it == m_Prefabs.end()) throw ContentError(where + ": unknown prefab \"" + prefab + "\"");
    o = BuildEntry(it->second.Json, ctx, parent, it->second.File, nullptr, true);
    if (entry.contains("name")) o->Name = name;
    instanceRoot = o;  // overrides and added children resolve inside the new instance
  } else {
    o = ctx.TargetScene->CreateObject(name, parent);
    if (prefabRoot) instanceRoot = o;
  }
  ApplyObjectFields(entry, *o, where);
  if (entry.contains("shapes")) AddShapes(entry["shapes"], *o, where);
  if (entry.contains("components")) AddComponents(entry["components"], *o, ctx, where, instanceRoot);
  if (entry.contains("children")) {
    if (!entry["children"].is_array()) throw ContentError(where + ": \"children\" must be a list");
    for (auto& c : entry["children"]) BuildEntry(c, ctx, &o->GetTransform(), file, instanceRoot, false);
  }
  --ctx.Depth;
  return o;
}

void ContentLibrary::ApplyObjectFields(const json& e, GameObject& o, const std::string& where) {
  if (e.contains("layer")) {
    int layer = Layers::NameToLayer(e["layer"].get<std::string>());
    if (layer < 0) throw ContentError(where + ": no room for layer " + e["layer"].dump());
    o.SetLayerRecursively(layer);
  }
  if (e.contains("tag")) o.Tag = e["tag"].get<std::string>();
  if (e.contains("dontDestroyOnLoad")) o.DontDestroyOnLoad = e["dontDestroyOnLoad"].get<bool>();
  Transform& t = o.GetTransform();
  if (e.contains("position")) t.SetLocalPosition(ReadVec3(e["position"], where, "position"));
  if (e.contains("rotation")) t.SetLocalRotation(ReadRotation(e["rotation"], where));
  if (e.contains("scale")) t.SetLocalScale(ReadVec3(e["scale"], where, "scale"));
  if (e.contains("active")) o.SetActive(e["active"].get<bool>());
}

void ContentLibrary::AddShapes(const json& shapes, GameObject& o, const std::string& where) {
  if (!shapes.is_array()) throw ContentError(where + ": \"shapes\" must be a list");
  static const std::vector<std::pair<std::string, ShapeKind>> kinds = {
      {"box", ShapeKind::BOX},         {"cylinder", ShapeKind::CYLINDER}, {"sphere", ShapeKind::SPHERE},
      {"capsule", ShapeKind::CAPSULE}, {"plane", ShapeKind::PLANE},       {"cone", ShapeKind::CONE},
      {"bevelbox", ShapeKind::BEVEL_BOX}, {"frame", ShapeKind::FRAME},     {"panel", ShapeKind::PANEL}};
  // Stand-in materials belong to stand-in objects only, and the kit's products have no place
  // here (they are built from the catalogue).
  bool placeholderObject = false;
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
    placeholderObject |= t->GetGameObject()->Name.rfind(kit::kPlaceholderPrefix, 0) == 0;
  for (auto& s : shapes) {
    auto* r = o.AddComponent<ShapeRenderer>();
    FieldReader f(s, where + " shape", &o, nullptr);
    std::string kind = "box";
    f.Read("kind", kind);
    bool found = false;
    for (auto& [n, k] : kinds)
      if (n == kind) {
        r->Kind = k;
        found = true;
      }
    if (!found) f.Fail("kind", "must be box, cylinder, sphere, capsule, plane, cone, bevelbox, frame or panel");
    // A material sets colour, glow and texture; the shape's own fields below override it.
    std::string material;
    f.Read("material", material);
    if (!material.empty()) {
      const kit::Material* m = kit::FindMaterial(material);
      if (!m) f.Fail("material", "is not in art/materials.json");
      if (m->Placeholder && !placeholderObject)
        f.Fail("material", "is a placeholder; only " + std::string(kit::kPlaceholderPrefix) + "... objects may use it");
      r->BaseColor = m->Base;
      r->EmissiveColor = m->Emissive;
      r->Texture = m->Texture;
      r->TextureScale = m->TextureScale;
    }
    f.Read("size", r->Size);
    f.Read("offset", r->Offset);
    f.Read("rotation", r->Rotation);
    f.Read("color", r->BaseColor);
    f.Read("emissive", r->EmissiveColor);
    f.Read("visible", r->Visible);
    f.Read("shadows", r->CastShadows);
    f.Read("bevel", r->Bevel);
    f.Read("rail", r->Rail);
    f.Read("cutout", r->Cutout);
    f.Read("cutoutOffset", r->CutoutOffset);
    f.Read("texture", r->Texture);
    f.Read("textureScale", r->TextureScale);
    if (!r->Texture.empty() && !kit::IsKnownTexture(r->Texture))
      f.Fail("texture", "is not a kit texture (see engine/graphics/ArtKit.cpp) nor \"label:KEY\"");
    bool collider = true;
    bool trigger = false;
    f.Read("collider", collider);
    f.Read("trigger", trigger);
    f.CheckAllRead();
    if ((collider || trigger) && m_ColliderHook) m_ColliderHook(o, *r, trigger);
  }
}

void ContentLibrary::AddComponents(const json& comps, GameObject& o, BuildContext& ctx, const std::string& where,
                                   GameObject* instanceRoot) {
  if (!comps.is_array()) throw ContentError(where + ": \"components\" must be a list");
  for (auto& c : comps) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      throw ContentError(where + ": every component needs a \"type\"");
    std::string type = c["type"].get<std::string>();
    const ComponentRegistry::Entry* e = ComponentRegistry::Find(type);
    if (!e) throw ContentError(where + ": unknown component type \"" + type + "\"");
    // A prefab override names a component the instance already has: configure that one.
    Component* comp = c.value("add", false) ? nullptr : e->FindOn(o);
    if (!comp) comp = e->Create(o);
    json fields = c;
    fields.erase("type");
    fields.erase("add");
    ctx.Pending.push_back(PendingConfig{comp, e, std::move(fields), where + " component " + type, &o, instanceRoot});
  }
}

void ContentLibrary::RunConfigs(BuildContext& ctx) {
  auto pending = std::move(ctx.Pending);
  ctx.Pending.clear();
  for (auto& p : pending) {
    Resolver resolver(*ctx.TargetScene, p.InstanceRoot);
    FieldReader f(p.Fields, p.Where, p.Self, &resolver);
    if (p.Entry->Configure) p.Entry->Configure(*p.Target, f);
    f.CheckAllRead();
  }
}

}  // namespace tw
