/*
 * Hangs an accessory on a bone of the walker that carries it and recolours it at each enable.
 * Configure checks the bone name and colours, Start does the move once, and OnEnable draws the
 * colour, so a pooled walker keeps the attachment but may change colour.
 */
#include "game/street/PedestrianAccessory.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/animation/HumanoidRig.h"
#include "engine/content/FieldReader.h"
#include "engine/graphics/Renderables.h"
#include "engine/runtime/Random.h"

namespace tillwick {

namespace {
tw::Transform* BoneNamed(const tw::HumanoidBones& b, const std::string& name) {
  if (name == "Hips") return b.Hips;
  if (name == "Torso") return b.Torso;
  if (name == "Head") return b.Head;
  if (name == "HandL") return b.HandL;
  if (name == "HandR") return b.HandR;
  return nullptr;
}
}  // namespace

void PedestrianAccessory::Configure(tw::FieldReader& f) {
  f.Read("m_Bone", m_Bone);
  static const char* const kBones[] = {"Hips", "Torso", "Head", "HandL", "HandR"};
  // This list and BoneNamed must agree: a name accepted here but unknown there gives a null bone,
  // and Start leaves the accessory where it was.
  if (std::find(std::begin(kBones), std::end(kBones), m_Bone) == std::end(kBones))
    f.Fail("m_Bone", "must be Hips, Torso, Head, HandL or HandR");
  if (const nlohmann::json* colors = f.Raw("m_Colors")) {
    // Authored colours replace the earlier list instead of adding to it; without the key that list
    // stays.
    m_Colors.clear();
    if (!colors->is_array()) f.Fail("m_Colors", "must be a list of colours");
    for (const auto& c : *colors) {
      tw::Color color;
      if (!c.is_string() || !tw::Color::FromHex(c.get<std::string>(), color))
        f.Fail("m_Colors", "must hold \"#RRGGBB\" colours");
      m_Colors.push_back(color);
    }
  }
}

// The rig builds its bones when it wakes; by the first start they are there.
void PedestrianAccessory::Start() {
  // The search begins at the parent, so an accessory without one stays put.
  tw::Transform* parent = GetTransform().Parent();
  auto* rig = parent ? parent->GetGameObject()->GetComponentInParent<tw::HumanoidRig>(true) : nullptr;
  if (!rig || !rig->Built()) return;
  if (tw::Transform* bone = BoneNamed(rig->Bones(), m_Bone)) GetTransform().SetParent(bone, false);
}

void PedestrianAccessory::OnEnable() {
  if (m_Colors.empty()) return;
  tw::Color color = m_Colors[size_t(tw::Random::Index(int(m_Colors.size())))];
  // The accessory's own shapes take the colour; trim on its children keeps theirs.
  for (tw::ShapeRenderer* s : GetGameObject()->GetComponents<tw::ShapeRenderer>()) s->BaseColor = color;
}

}  // namespace tillwick
