/*
 * Holds two lists of box templates, open and closed, and makes posed copies from them on request.
 * Configure reads both lists from the content fields. GenerateBox then picks one list by the open
 * flag and searches it by size, so a list that was never filled gives null for each size asked of
 * it.
 */
#include "game/stock/DummyBoxGenerator.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldReader.h"
#include "game/stock/BoxLidAnimation.h"

namespace tillwick {

namespace {

void ReadTemplates(tw::FieldReader& f, const std::string& key, std::vector<DummyBoxGenerator::Template>& out) {
  // A missing key leaves the list as it was; a present one replaces it whole.
  const nlohmann::json* list = f.Raw(key);
  if (!list) return;
  const std::string shape = "is not a list of {\"Prefab\", \"Size\"}";
  if (!list->is_array()) f.Fail(key, shape);
  out.clear();
  for (const auto& item : *list) {
    if (!item.is_object() || !item.contains("Prefab") || !item.contains("Size") || !item["Prefab"].is_string() ||
        !item["Size"].is_string())
      f.Fail(key, shape);
    std::optional<BoxSize> size = BoxSizeFromName(item["Size"].get<std::string>());
    // Fail has to end the read here, because the next line dereferences size without another
    // check.
    if (!size) f.Fail(key, "names no box size \"" + item["Size"].get<std::string>() + "\"");
    out.push_back({item["Prefab"].get<std::string>(), *size});
  }
}

}  // namespace

void DummyBoxGenerator::Configure(tw::FieldReader& f) {
  ReadTemplates(f, "m_OpenBoxPrefabs", m_OpenBoxPrefabs);
  ReadTemplates(f, "m_ClosedBoxPrefabs", m_ClosedBoxPrefabs);
}

tw::GameObject* DummyBoxGenerator::GenerateBox(bool openBox, BoxSize boxSize, tw::Vec3 position, tw::Quat rotation,
                                               tw::Transform* parent) const {
  const std::vector<Template>& list = openBox ? m_OpenBoxPrefabs : m_ClosedBoxPrefabs;
  // With two entries of one size, the earlier one in the content list wins.
  for (const Template& t : list) {
    if (t.Size != boxSize) continue;
    tw::GameObject* o = tw::ContentLibrary::Get().Instantiate(t.Prefab, *GetGameObject()->GetScene(), parent);
    if (!o) return nullptr;
    o->GetTransform().SetPositionAndRotation(position, rotation);
    // A template without a lid animation is still returned, in the pose it was made with.
    if (openBox)
      if (auto* lid = o->GetComponent<BoxLidAnimation>()) lid->Sample(BoxLidAnimation::kOpen);
    return o;
  }
  return nullptr;
}

}  // namespace tillwick
