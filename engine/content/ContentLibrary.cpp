/*
 * Turns the JSON of the content folder into scene objects. Prefab entries are loaded by name into
 * m_Prefabs, and BuildEntry makes an object tree from such an entry or one of a scene. Shapes are
 * filled in on the spot, but components are only created and queued; RunConfigs reads their fields
 * once the whole tree exists, so a reference may point at an object built later. A scene batch
 * keeps objects from waking before that. Problems travel as ContentError, and most public methods
 * turn them into a message or a log line. Prefabs must be loaded before anything that names them
 * is built.
 */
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
  // Looks in the instance first and in the scene second, so two instances of a prefab each find
  // their own parts under the same path. "." is the object itself, and a leading slash skips the
  // instance: "/Shop/Door" searches the scene roots for "Shop" and then its child "Door". Null
  // when nothing matches.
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
      // Roots may share a name, so a root without the wanted child does not end the search; the
      // next one of that name is tried.
      if (r->Name != head) continue;
      if (slash == std::string::npos) return r;
      if (GameObject* o = r->FindChild(path.substr(slash + 1))) return o;
    }
    return nullptr;
  }
  Scene& m_Scene;
  GameObject* m_InstanceRoot;
};

// Any error of the field layer or a component's own, as a ContentError naming the place.
template <class F>
auto Checked(const FieldPlace& place, F&& build) {
  // A ContentError passes unchanged, because a nested build has already named the inner object and
  // file. Other exceptions carry no such place and get the one given here.
  try {
    return build();
  } catch (const ContentError&) {
    throw;
  } catch (const FieldError& e) {
    throw ContentError::From(e);
  } catch (const nlohmann::json::exception& e) {
    throw ContentError(FieldProblem{place.File, place.Object, "", e.what()});
  } catch (const std::exception& e) {
    // A component's own reading (a curve, a nested table) failed in its own words.
    throw ContentError(FieldProblem{place.File, place.Object, "", e.what()});
  }
}

const EnumNames<ShapeKind> kShapeKinds = {{"box", ShapeKind::BOX},         {"cylinder", ShapeKind::CYLINDER},
                                          {"sphere", ShapeKind::SPHERE},   {"capsule", ShapeKind::CAPSULE},
                                          {"plane", ShapeKind::PLANE},     {"cone", ShapeKind::CONE},
                                          {"bevelbox", ShapeKind::BEVEL_BOX}, {"frame", ShapeKind::FRAME},
                                          {"panel", ShapeKind::PANEL}};

// A content problem with a member: always thrown, so code after it may rely on the check.
[[noreturn]] void Refuse(const JsonFields& f, const std::string& key, const std::string& message) {
  throw ContentError(FieldProblem{f.Place().File, f.Place().Object, f.PathOf(key), message});
}

std::string ObjectLabel(const std::string& path) { return "object \"" + path + "\""; }

}  // namespace

ContentLibrary& ContentLibrary::Get() {
  static ContentLibrary lib;
  return lib;
}

json ContentLibrary::ReadJson(const std::string& relativePath) const {
  fs::path p = fs::path(m_Root) / relativePath;
  std::ifstream in(p);
  // The directory test is separate because on some platforms a stream opens on a folder without
  // failing.
  if (!in || fs::is_directory(p)) throw ContentError(FieldProblem{p.string(), "", "", "cannot be read"});
  try {
    // The last two arguments let parse throw on bad input and ignore comments in the file.
    return json::parse(in, nullptr, true, true);
  } catch (const json::exception& e) {
    throw ContentError(FieldProblem{p.string(), "", "", std::string("is not valid JSON: ") + e.what()});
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
    const json* list = doc.is_object() && doc.contains("Materials") ? &doc["Materials"] : nullptr;
    if (!list || !list->is_object()) throw ContentError(FieldProblem{rel, "", "Materials", "must name the materials"});
    std::map<std::string, kit::Material> materials;
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (it.key().rfind("_", 0) == 0) continue;  // comments
      const FieldPlace place{rel, "material \"" + it.key() + "\""};
      materials[it.key()] = Checked(place, [&] {
        kit::Material m;
        JsonFields f(it.value(), place);
        f.Opt("color", m.Base);
        f.Opt("emissive", m.Emissive);
        f.Opt("texture", m.Texture);
        f.Opt("textureScale", m.TextureScale);
        f.Opt("placeholder", m.Placeholder);
        std::string comment;
        f.Opt("comment", comment);
        f.Finish("a material");
        if (!m.Texture.empty() && !kit::IsKnownTexture(m.Texture)) Refuse(f, "texture", "is not a kit texture");
        return m;
      });
    }
    // Handed over after the whole file has been read, so one bad material leaves the earlier set
    // in use.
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
    const json* list = doc.is_object() && doc.contains("Levels") ? &doc["Levels"] : nullptr;
    // An empty list is refused too; a missing file, by contrast, keeps the levels there are.
    if (!list || !list->is_array() || list->empty())
      throw ContentError(FieldProblem{rel, "", "Levels", "must be a list of quality levels"});
    std::vector<RenderQualityLevel> levels;
    for (size_t i = 0; i < list->size(); ++i) {
      const FieldPlace place{rel, "level " + std::to_string(i)};
      levels.push_back(Checked(place, [&] {
        RenderQualityLevel l;
        JsonFields f((*list)[i], place);
        f.Req("Name", l.Name);
        f.Opt("LightsPerPixel", l.LightsPerPixel);
        f.Opt("ShadowResolution", l.ShadowResolution);
        f.Opt("Multisampling", l.Multisampling);
        f.Finish("a quality level");
        if (l.LightsPerPixel < 0) Refuse(f, "LightsPerPixel", "must not be negative");
        if (l.ShadowResolution < 0) Refuse(f, "ShadowResolution", "must not be negative");
        if (l.Multisampling < 0) Refuse(f, "Multisampling", "must not be negative");
        return l;
      }));
    }
    RenderQuality::SetLevels(std::move(levels));
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
  return true;
}

bool ContentLibrary::LoadPrefabs(std::string& error) {
  // Materials come first because AddShapes looks them up by name when a prefab is built.
  if (!LoadMaterials(error) || !LoadQualityLevels(error)) return false;
  fs::path dir = fs::path(m_Root) / "prefabs";
  if (!fs::exists(dir)) return true;
  std::vector<fs::path> files;
  for (auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting makes the load order, and so the first error reported,
  // the same on each machine.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::string rel = fs::relative(f, m_Root).string();
    try {
      json doc = ReadJson(rel);
      auto add = [&](const json& entry, const std::string& prefix) {
        Checked({rel, ""}, [&] {
          // Only the name is read at this point. The other members are checked when BuildEntry
          // builds the prefab, which CheckPrefabs does for all of them.
          JsonFields fields(entry, {rel, ""}, FieldRules::StrictRules(), prefix);
          std::string name;
          fields.Req("name", name);
          // The file is compared as well as the name, so loading the same content again replaces
          // its prefabs without an error.
          if (m_Prefabs.count(name) && m_Prefabs[name].File != rel)
            Refuse(fields, "name", "\"" + name + "\" is also the name of a prefab in " + m_Prefabs[name].File);
          AddPrefab(name, entry, rel);
          return 0;
        });
      };
      if (doc.is_object() && doc.contains("prefabs")) {
        const json& list = doc["prefabs"];
        if (!list.is_array()) throw ContentError(FieldProblem{rel, "", "prefabs", "must be a list of prefabs"});
        for (size_t i = 0; i < list.size(); ++i) add(list[i], "prefabs[" + std::to_string(i) + "].");
      } else {
        add(doc, "");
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
      // Building for real applies the same checks as play, including component fields and
      // references. The objects go away with the scratch scene.
      BuildEntry(p.Json, ctx, nullptr, p.File, nullptr, true, "");
      RunConfigs(ctx);
    } catch (const ContentError& e) {
      error = e.what();
      return false;
    }
  }
  return true;
}

bool ContentLibrary::CheckScenes(std::string& error) {
  fs::path dir = fs::path(m_Root) / "scenes";
  if (!fs::is_directory(dir)) return true;
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    Scene scratch("content check");
    scratch.BeginBatch();  // never closed: nothing wakes
    // BuildScene opens and closes a batch of its own inside the outer one, which stays open. A
    // fresh scene for each name keeps one scene's roots from satisfying another's references.
    if (!BuildScene(scratch, name, error)) return false;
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
  // Holds back waking until EndBatch, so components wake with their fields read and the object in
  // its final place. Every path below has to reach EndBatch.
  scene.BeginBatch();
  GameObject* o = nullptr;
  try {
    o = BuildEntry(it->second.Json, ctx, parent, it->second.File, nullptr, true, "");
    // Replaces the position and rotation the prefab's root entry gave; its scale stays.
    o->GetTransform().SetPositionAndRotation(position, rotation);
    RunConfigs(ctx);
  } catch (const ContentError& e) {
    Log::Error(e.what());
    // Done while the batch is still open, so a half-configured object never wakes. When BuildEntry
    // itself threw, o is still null.
    if (o) scene.DestroyImmediate(o);
    o = nullptr;
  }
  scene.EndBatch();
  return o;
}

GameObject* ContentLibrary::Build(const json& entry, Scene& scene, Transform* parent, const std::string& file) {
  BuildContext ctx{&scene, {}, 0};
  scene.BeginBatch();
  GameObject* o = nullptr;
  try {
    o = BuildEntry(entry, ctx, parent, file, nullptr, false, "");
    RunConfigs(ctx);
  } catch (...) {
    // Unlike Instantiate, errors go on to the caller; the batch is closed first so that the scene
    // does not stay in it.
    scene.EndBatch();
    throw;
  }
  scene.EndBatch();
  return o;
}

bool ContentLibrary::HasScene(const std::string& name) const {
  return fs::exists(fs::path(m_Root) / "scenes" / (name + ".json"));
}

// Builds a scene's root entries a few at a time. Each root weighs the objects it holds (a prefab
// instance counts the prefab's), so the progress follows the work rather than the entry count.
class ContentSceneBuild : public SceneBuildJob {
 public:
  ContentSceneBuild(ContentLibrary& library, Scene& scene, std::string file, json doc)
      : m_Library(library), m_File(std::move(file)), m_Doc(std::move(doc)), m_Ctx{&scene, {}, 0} {}

  // Reads the list; throws ContentError when the document is not a scene.
  void Open() {
    Checked({m_File, ""}, [&] {
      JsonFields f(m_Doc, {m_File, ""});
      const json* objects = f.Take("objects");
      if (!objects || !objects->is_array()) Refuse(f, "objects", "must be a list of object entries");
      f.Finish("a scene");
      // Points into m_Doc, which the job owns, so the list outlives the reader f.
      m_Objects = objects;
      return 0;
    });
    for (const json& entry : *m_Objects) {
      m_Weights.push_back(Weight(entry, 0));
      m_Total += m_Weights.back();
    }
    m_Total += 1;  // the references, resolved last
  }

  bool Step() override {
    try {
      StepOrThrow();
      return true;
    } catch (const ContentError& e) {
      // m_Finished stays false after a failure, so the caller has to stop on a false result and
      // not wait for Finished.
      m_Error = e.what();
      Log::Error("bad content: " + m_Error);
      return false;
    }
  }
  // The whole remaining build at once; throws ContentError.
  void StepWhole() {
    while (!m_Finished) StepOrThrow();
  }
  // The first problem of a failed Step.
  const std::string& Error() const { return m_Error; }
  bool Finished() const override { return m_Finished; }
  // Roots weighing 3 and 5 give a total of 9 with the extra one for the references: 3/9 after the
  // first root, and 9/9 once RunConfigs is through.
  float Progress() const override { return m_Total > 0 ? float(m_Done) / float(m_Total) : 1.0f; }

  // Objects built per Step: enough that a small scene takes a frame or two, and a large one
  // spreads over frames without a long one.
  static constexpr size_t kObjectsPerStep = 400;

 private:
  void StepOrThrow() {
    if (m_Finished) return;
    size_t built = 0;
    // The first root of a step is taken whatever its weight, or one above the limit would never be
    // built. Weights 300 and 150 make two steps, since 450 is over 400; a root of 900 gets a step
    // to itself.
    while (m_Next < m_Objects->size() && (built == 0 || built + m_Weights[m_Next] <= kObjectsPerStep)) {
      const json& entry = (*m_Objects)[m_Next];
      if (!entry.is_object())
        throw ContentError(FieldProblem{m_File, "", "objects[" + std::to_string(m_Next) + "]", "must be an object entry"});
      m_Library.BuildEntry(entry, m_Ctx, nullptr, m_File, nullptr, false, "");
      built += m_Weights[m_Next];
      m_Done += m_Weights[m_Next];
      ++m_Next;
    }
    // References are resolved only after the last root is built, because a component may name an
    // object of any root. That happens in the same step as the last root.
    if (m_Next < m_Objects->size()) return;
    m_Library.RunConfigs(m_Ctx);
    m_Done = m_Total;
    m_Finished = true;
  }

  // Counts the objects an entry will build. A prefab instance is one object with its prefab's
  // root, hence the -1: an entry naming a prefab of 3 objects and adding one child weighs 1 + 3 -
  // 1 + 1 = 4. Bad entries and unknown prefabs count as 1 and are reported when built. The depth
  // limit ends the count for a prefab that contains itself.
  size_t Weight(const json& entry, int depth) const {
    size_t w = 1;
    if (!entry.is_object() || depth > 64) return w;
    if (auto p = entry.find("prefab"); p != entry.end() && p->is_string()) {
      auto it = m_Library.m_Prefabs.find(p->get<std::string>());
      if (it != m_Library.m_Prefabs.end()) w += Weight(it->second.Json, depth + 1) - 1;
    }
    if (auto c = entry.find("children"); c != entry.end() && c->is_array())
      for (const json& child : *c) w += Weight(child, depth + 1);
    return w;
  }

  ContentLibrary& m_Library;
  std::string m_File;
  json m_Doc;
  ContentLibrary::BuildContext m_Ctx;
  const json* m_Objects = nullptr;
  std::vector<size_t> m_Weights;
  size_t m_Next = 0, m_Done = 0, m_Total = 0;
  bool m_Finished = false;
  std::string m_Error;
};

// Only reads and weighs the entries; objects appear as the caller steps the job. No batch is
// opened here, unlike in BuildScene. Null with the error set when the file cannot be read or is
// not a scene.
std::unique_ptr<SceneBuildJob> ContentLibrary::BeginSceneBuild(Scene& scene, const std::string& name,
                                                               std::string& error) {
  std::string rel = "scenes/" + name + ".json";
  try {
    auto job = std::make_unique<ContentSceneBuild>(*this, scene, rel, ReadJson(rel));
    job->Open();
    return job;
  } catch (const ContentError& e) {
    error = e.what();
    return nullptr;
  }
}

bool ContentLibrary::BuildScene(Scene& scene, const std::string& name, std::string& error) {
  std::string rel = "scenes/" + name + ".json";
  scene.BeginBatch();
  bool ok = true;
  try {
    ContentSceneBuild job(*this, scene, rel, ReadJson(rel));
    job.Open();
    while (!job.Finished()) job.StepWhole();
  } catch (const ContentError& e) {
    error = e.what();
    ok = false;
  }
  // Reached after a failure as well, as the catch above falls through to it.
  scene.EndBatch();
  return ok;
}

GameObject* ContentLibrary::BuildEntry(const json& entry, BuildContext& ctx, Transform* parent, const std::string& file,
                                       GameObject* instanceRoot, bool prefabRoot, const std::string& parentPath) {
  std::string name = "Object";
  // The name is read ahead of the checks so that any error can already say which object it is in;
  // a name of the wrong type is left for f.Opt to report. A child "Door" under "Shop" is labelled
  // "Shop/Door".
  if (entry.is_object())
    if (auto it = entry.find("name"); it != entry.end() && it->is_string()) name = it->get<std::string>();
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  const FieldPlace place{file, ObjectLabel(path)};
  return Checked(place, [&]() -> GameObject* {
    JsonFields f(entry, place);
    // Every member is read (and its type checked) before anything is built.
    bool hasName = f.Opt("name", name);
    std::string prefab, layer, tag;
    bool hasPrefab = f.Opt("prefab", prefab);
    bool hasLayer = f.Opt("layer", layer);
    bool hasTag = f.Opt("tag", tag);
    bool active = true, dontDestroy = false;
    bool hasActive = f.Opt("active", active);
    bool hasDontDestroy = f.Opt("dontDestroyOnLoad", dontDestroy);
    Vec3 position, scale{1, 1, 1};
    Quat rotation;
    bool hasPosition = f.Opt("position", position);
    bool hasRotation = f.Opt("rotation", rotation);
    bool hasScale = f.Opt("scale", scale);
    const json* shapes = f.Take("shapes");
    const json* components = f.Take("components");
    const json* children = f.Take("children");
    f.Finish("an object entry");
    if (shapes && !shapes->is_array()) Refuse(f, "shapes", "must be a list of shapes");
    if (components && !components->is_array()) Refuse(f, "components", "must be a list of components");
    if (children && !children->is_array()) Refuse(f, "children", "must be a list of object entries");
    int layerIndex = -1;
    if (hasLayer && (layerIndex = Layers::NameToLayer(layer)) < 0)
      Refuse(f, "layer", "names a new layer \"" + layer + "\", but every layer is taken");
    // Rises with each nested prefab or child and falls again on return, so it measures nesting and
    // not the number of objects: 64 levels pass and the next is refused.
    if (++ctx.Depth > 64) Refuse(f, "prefab", "nests too deep (a prefab that contains itself?)");

    GameObject* o = nullptr;
    if (hasPrefab) {
      auto it = m_Prefabs.find(prefab);
      if (it == m_Prefabs.end()) Refuse(f, "prefab", "names no prefab \"" + prefab + "\"");
      // Built with the prefab's own file, so its errors name that file and not the one using it.
      // Its components enter the queue before those of this entry, so the overrides are configured
      // last and win.
      o = BuildEntry(it->second.Json, ctx, parent, it->second.File, nullptr, true, "");
      if (hasName) o->Name = name;
      instanceRoot = o;  // overrides and added children resolve inside the new instance
    } else {
      o = ctx.TargetScene->CreateObject(name, parent);
      // Objects below a prefab's root resolve their paths from that root. An entry outside any
      // prefab has no instance root and searches the scene's roots only.
      if (prefabRoot) instanceRoot = o;
    }
    // Runs before this entry's children are built, so it covers the objects the prefab brought but
    // does not overwrite the layers those children set.
    if (hasLayer) o->SetLayerRecursively(layerIndex);
    if (hasTag) o->Tag = tag;
    if (hasDontDestroy) o->DontDestroyOnLoad = dontDestroy;
    Transform& t = o->GetTransform();
    // Members the entry leaves out are not applied, so an instance keeps the prefab's own values
    // for them.
    if (hasPosition) t.SetLocalPosition(position);
    if (hasRotation) t.SetLocalRotation(rotation);
    if (hasScale) t.SetLocalScale(scale);
    if (hasActive) o->SetActive(active);
    if (shapes) AddShapes(*shapes, *o, place);
    if (components) AddComponents(*components, *o, ctx, place, instanceRoot);
    if (children)
      for (size_t i = 0; i < children->size(); ++i) {
        if (!(*children)[i].is_object()) Refuse(f, "children[" + std::to_string(i) + "]", "must be an object entry");
        BuildEntry((*children)[i], ctx, &o->GetTransform(), file, instanceRoot, false, path);
      }
    --ctx.Depth;
    return o;
  });
}

void ContentLibrary::AddShapes(const json& shapes, GameObject& o, const FieldPlace& place) {
  // Stand-in materials belong to stand-in objects (and their parts) only.
  bool placeholderObject = false;
  // Walks up through the parents, so a part deep inside a placeholder object counts as one too.
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
    placeholderObject |= t->GetGameObject()->Name.rfind(kit::kPlaceholderPrefix, 0) == 0;
  for (size_t i = 0; i < shapes.size(); ++i) {
    JsonFields s(shapes[i], place, FieldRules::StrictRules(), "shapes[" + std::to_string(i) + "].");
    ShapeKind kind = ShapeKind::BOX;
    s.OptEnum("kind", kind, kShapeKinds);
    auto* r = o.AddComponent<ShapeRenderer>();
    r->Kind = kind;
    // A material sets colour, glow and texture; the shape's own members below override it.
    std::string material;
    if (s.Opt("material", material)) {
      const kit::Material* m = kit::FindMaterial(material);
      if (!m) Refuse(s, "material", "names no material \"" + material + "\" of art/materials.json");
      if (m->Placeholder && !placeholderObject)
        Refuse(s, "material", "is a placeholder; only " + std::string(kit::kPlaceholderPrefix) + "... objects may use it");
      r->BaseColor = m->Base;
      r->EmissiveColor = m->Emissive;
      r->Texture = m->Texture;
      r->TextureScale = m->TextureScale;
    }
    s.Opt("bevel", r->Bevel);
    s.Opt("rail", r->Rail);
    s.Opt("cutout", r->Cutout);
    s.Opt("cutoutOffset", r->CutoutOffset);
    s.Opt("texture", r->Texture);
    s.Opt("textureScale", r->TextureScale);
    // Checked after both sources have been read, so it covers a texture from the material as well
    // as the shape's own.
    if (!r->Texture->empty() && !kit::IsKnownTexture(r->Texture))
      Refuse(s, "texture", "is not a kit texture (see engine/graphics/ArtKit.cpp) nor \"label:KEY\"");
    s.Opt("size", r->Size);
    s.Opt("offset", r->Offset);
    s.Opt("rotation", r->Rotation);
    s.Opt("color", r->BaseColor);
    s.Opt("emissive", r->EmissiveColor);
    s.Opt("visible", r->Visible);
    s.Opt("shadows", r->CastShadows);
    bool collider = true;
    bool trigger = false;
    s.Opt("collider", collider);
    s.Opt("trigger", trigger);
    s.Finish("a shape");
    // Shapes collide unless they say otherwise, and a trigger calls the hook even with "collider"
    // false. The call comes after all members are read, so the hook sees the final size and
    // offset. Without a hook no collider is made.
    if ((collider || trigger) && m_ColliderHook) m_ColliderHook(o, *r, trigger);
  }
}

void ContentLibrary::AddComponents(const json& comps, GameObject& o, BuildContext& ctx, const FieldPlace& place,
                                   GameObject* instanceRoot) {
  for (size_t i = 0; i < comps.size(); ++i) {
    JsonFields c(comps[i], place, FieldRules::StrictRules(), "components[" + std::to_string(i) + "].");
    std::string type;
    c.Req("type", type);
    const ComponentRegistry::Entry* e = ComponentRegistry::Find(type);
    if (!e) Refuse(c, "type", "names no component type \"" + type + "\"");
    // By default an entry configures the component of its type that the object already has, and
    // creates one when there is none. Two entries of one type therefore share a component unless
    // the second sets "add".
    bool add = false;
    c.Opt("add", add);
    // A prefab override names a component the instance already has: configure that one.
    Component* comp = add ? nullptr : e->FindOn(o);
    if (!comp) comp = e->Create(o);
    json fields = comps[i];
    // CheckAllRead reports members nobody read, and these two belong to the library, not to the
    // component.
    fields.erase("type");
    fields.erase("add");
    ctx.Pending.push_back(
        PendingConfig{comp, e, std::move(fields), FieldPlace{place.File, place.Object + " component " + type}, &o, instanceRoot});
  }
}

// Runs the queued configurations in the order they were added and leaves the queue empty. The
// first failure ends the run, so later components stay unconfigured and the caller must treat the
// whole build as failed.
void ContentLibrary::RunConfigs(BuildContext& ctx) {
  auto pending = std::move(ctx.Pending);
  ctx.Pending.clear();
  for (auto& p : pending)
    Checked(p.Place, [&] {
      Resolver resolver(*ctx.TargetScene, p.InstanceRoot);
      FieldReader f(p.Fields, p.Place, p.Self, &resolver);
      // A type registered without a configure function reads nothing, so any field given to it
      // fails the check that follows.
      if (p.Entry->Configure) p.Entry->Configure(*p.Target, f);
      f.CheckAllRead();
      return 0;
    });
}

}  // namespace tw
