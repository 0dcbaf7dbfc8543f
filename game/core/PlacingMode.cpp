// The placing contract's shared behaviour: capturing and swapping looks, the overlap set and the
// red or green that follows from it.
#include "game/core/PlacingMode.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/graphics/ArtKit.h"
#include "engine/graphics/Renderables.h"
#include "engine/physics/Collider.h"

namespace tillwick {

void IPlacingMode::Awake() {
  // An authored list wins. Otherwise the shapes are gathered once, here, so a shape added later is
  // not part of the hologram.
  if (m_Renderers.empty()) m_Renderers = GetGameObject()->GetComponentsInChildren<tw::ShapeRenderer>(true);
}

void IPlacingMode::Start() { CaptureMaterials(); }

// Once: later changes of the object's own look (a box relabelled) are its own business, and a
// capture taken while the hologram is on would keep the hologram for good.
void IPlacingMode::CaptureMaterials() {
  if (m_Captured) return;
  m_Captured = true;
  m_DefaultMaterials.clear();
  for (tw::ShapeRenderer* r : m_Renderers)
    if (r)
      m_DefaultMaterials.push_back(
          {tw::Handle<tw::ShapeRenderer>(r), r->BaseColor, r->EmissiveColor, r->Texture, r->TextureScale, r->CastShadows});
}

// A pooled object is switched off with everything on it: it comes back with its own look and
// nothing remembered in the way.
void IPlacingMode::OnDisable() {
  // The fields are set directly, so the next PlacingMode(true) counts as a change and is not
  // dropped as a repeat.
  m_Triggers.clear();
  if (m_HologramShown) RestoreLooks();
  m_PlacingMode = false;
  m_OverrideAvailability = true;
}

// Both trigger events pass through this test, so an ignored collider neither enters the overlap
// set nor lowers a count in it. Null counts as ignored.
bool IPlacingMode::Ignored(const tw::Collider* other) const {
  if (!other) return true;
  const tw::GameObject* go = other->GetGameObject();
  if (std::find(m_ExcludeTag.begin(), m_ExcludeTag.end(), go->Tag) != m_ExcludeTag.end()) return true;
  return go->GetTransform().IsChildOf(&GetTransform());
}

// Overlaps can end without TriggerLeft being called, when a collider is destroyed, disabled or
// taken out of the world. Pruning before each decision keeps such an entry from blocking the spot
// for good.
void IPlacingMode::DropVanishedOverlaps() {
  std::erase_if(m_Triggers, [](const Overlap& o) {
    tw::Collider* c = o.Collider.Get();
    return !c || !c->IsActiveAndEnabled() || !c->InWorld();
  });
}

bool IPlacingMode::Overlaps(const tw::Collider* collider) const {
  return std::any_of(m_Triggers.begin(), m_Triggers.end(), [collider](const Overlap& o) { return o.Collider == collider; });
}

void IPlacingMode::ClearTriggers() {
  m_Triggers.clear();
  UpdateColor();
}

// Looks at overlaps only. With SetOverrideAvailability(false) and nothing in the way this returns
// true while the hologram is red, so a caller that needs both asks OverrideAvailability() too.
bool IPlacingMode::AvailablePosition() {
  DropVanishedOverlaps();
  return m_Triggers.empty();
}

void IPlacingMode::TriggerEntered(tw::Collider* other) {
  if (Ignored(other)) return;
  // One entry per collider, counting the volumes that touch it. If two volumes meet the same
  // shelf, Volumes is 2; when one leaves it is 1 and the spot stays blocked, and at 0 the entry
  // goes.
  auto it = std::find_if(m_Triggers.begin(), m_Triggers.end(), [other](const Overlap& o) { return o.Collider == other; });
  if (it != m_Triggers.end())
    ++it->Volumes;
  else
    m_Triggers.push_back({tw::Handle<tw::Collider>(other), 1});
  // Overlaps are counted outside placing mode as well, so the set is already filled when placing
  // begins; only the colouring waits for the mode.
  if (m_PlacingMode) UpdateColor();
}

void IPlacingMode::TriggerLeft(tw::Collider* other) {
  if (Ignored(other)) return;
  auto it = std::find_if(m_Triggers.begin(), m_Triggers.end(), [other](const Overlap& o) { return o.Collider == other; });
  if (it != m_Triggers.end() && --it->Volumes <= 0) m_Triggers.erase(it);
  if (m_PlacingMode) UpdateColor();
}

void IPlacingMode::PlacingMode(bool value, const HologramMaterial* hologram) {
  // Placing may begin before Start has run, and the own look has to be stored before the hologram
  // overwrites it.
  CaptureMaterials();
  DropVanishedOverlaps();
  // A repeated value changes nothing, not even the material: to swap holograms, switch the mode
  // off and on again.
  if (value == m_PlacingMode) return;
  m_PlacingMode = value;
  if (value && hologram) {
    m_Hologram = *hologram;
    ApplyHologram();
  } else if (m_HologramShown) {
    RestoreLooks();
  }
  // Comes after ApplyHologram, which paints with the last colour decided; this replaces it with
  // the one that fits the present overlaps.
  if (value) UpdateColor();
}

void IPlacingMode::SetOverrideAvailability(bool available) {
  m_OverrideAvailability = available;
  if (m_PlacingMode) UpdateColor();
}

void IPlacingMode::UpdateColor() {
  DropVanishedOverlaps();
  bool free = m_Triggers.empty() && m_OverrideAvailability;
  SetHologramColor(free ? kFree : kBlocked);
}

void IPlacingMode::SetHologramColor(tw::Color color) {
  // Stored even with no hologram on show, so HologramColor() still tells whether the spot is free.
  m_HologramColor = color;
  if (m_HologramShown) WriteColor();
}

void IPlacingMode::ApplyHologram() {
  m_HologramShown = true;
  WriteColor();
}

// The colour goes on every listed shape; the opacity is the material's, not the colour's.
void IPlacingMode::WriteColor() {
  const tw::Color& c = m_HologramColor;
  // Emission scales the colour into light: green {0, 1, 0} at 0.35 glows {0, 0.35, 0}.
  float e = m_Hologram.Emission;
  for (Look& look : m_DefaultMaterials) {
    tw::ShapeRenderer* r = look.Renderer.Get();
    if (!r) continue;
    r->BaseColor = {c.r, c.g, c.b, m_Hologram.BaseColor.a};
    r->EmissiveColor = {c.r * e, c.g * e, c.b * e, 1};
    r->Texture = m_Hologram.Texture;
    r->TextureScale = m_Hologram.TextureScale;
    r->CastShadows = m_Hologram.CastShadows;
  }
}

void IPlacingMode::RestoreLooks() {
  m_HologramShown = false;
  for (Look& look : m_DefaultMaterials) {
    tw::ShapeRenderer* r = look.Renderer.Get();
    if (!r) continue;
    r->BaseColor = look.BaseColor;
    r->EmissiveColor = look.EmissiveColor;
    r->Texture = look.Texture;
    r->TextureScale = look.TextureScale;
    r->CastShadows = look.CastShadows;
  }
}

// ---- PlacingTrigger ----

IPlacingMode* PlacingTrigger::Owner() const { return GetGameObject()->GetComponentInParent<IPlacingMode>(true); }

void PlacingTrigger::OnTriggerEnter(tw::Collider* other) {
  if (IPlacingMode* owner = Owner()) owner->TriggerEntered(other);
}

void PlacingTrigger::OnTriggerExit(tw::Collider* other) {
  if (IPlacingMode* owner = Owner()) owner->TriggerLeft(other);
}

// ---- authored fields ----

void ReadPlacingModeFields(IPlacingMode& mode, tw::FieldReader& f) {
  std::vector<tw::GameObject*> objects;
  f.Read("m_Renderers", objects);
  // A non-empty authored list replaces the present one; a missing or empty list leaves it alone.
  // Only shapes on the named objects themselves are added, not those of their children.
  if (!objects.empty()) mode.m_Renderers.clear();
  for (tw::GameObject* o : objects)
    for (tw::ShapeRenderer* r : o->GetComponents<tw::ShapeRenderer>()) mode.m_Renderers.push_back(r);
  f.Read("m_ExcludeTag", mode.m_ExcludeTag);
}

void ReadHologramMaterial(tw::FieldReader& f, const std::string& key, HologramMaterial& out) {
  const nlohmann::json* v = f.Raw(key);
  if (!v) return;
  // Works on a copy that starts from the caller's values: keys left out of an object keep them,
  // and a failed read leaves `out` untouched.
  HologramMaterial read = out;
  if (v->is_string()) {
    const tw::kit::Material* m = tw::kit::FindMaterial(v->get<std::string>());
    // Relies on Fail not returning, since the next line dereferences m.
    if (!m) f.Fail(key, "names no material \"" + v->get<std::string>() + "\" of art/materials.json");
    read.BaseColor = m->Base;
    // The strongest channel becomes the single emission factor: a glow of {0.1, 0.4, 0.2} gives
    // 0.4.
    read.Emission = std::max({m->Emissive.r, m->Emissive.g, m->Emissive.b});
    read.Texture = m->Texture;
    read.TextureScale = m->TextureScale;
    out = read;
    return;
  }
  if (!v->is_object()) f.Fail(key, "is neither the name of a material nor an object with BaseColor and Emission");
  try {
    tw::FieldReader m(*v, f.Place(), f.Self(), nullptr);
    m.Read("BaseColor", read.BaseColor);
    m.Read("Emission", read.Emission);
    m.Read("Texture", read.Texture);
    m.Read("TextureScale", read.TextureScale);
    m.Read("CastShadows", read.CastShadows);
    m.CheckAllRead();
  } catch (const tw::ContentError& e) {
    // Reports a problem inside the object again under the outer key, quoting the inner field's
    // name when there is one.
    const tw::FieldProblem& p = e.Problem();
    f.Fail(key, p.Field.empty() ? std::string(e.what()) : "\"" + p.Field + "\" " + p.Message);
  }
  if (!read.Texture.empty() && !tw::kit::IsKnownTexture(read.Texture)) f.Fail(key, "names no kit texture \"" + read.Texture + "\"");
  out = read;
}

}  // namespace tillwick
