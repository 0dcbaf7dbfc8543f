/*
 * Builds a tree of bone transforms under the component's own object, hangs simple shapes on the
 * bones and colours each shape by the body part it stands for. Waking runs the whole chain: bones
 * and shapes first, then an optional random look, then the colours are written out. The colour
 * fields are only inputs, so a change to them shows after ApplyColors, while Randomize rescales a
 * built body at once.
 */
#include "engine/animation/HumanoidRig.h"

#include "engine/graphics/Renderables.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"

namespace tw {

void HumanoidRig::Awake() {
  Build();
  if (RandomizeAppearance) Randomize(CharacterPalette::Default());
  ApplyColors();
}

// The new object copies the rig's layer once, at creation; nothing here passes on a later change
// of the rig's layer.
Transform* HumanoidRig::AddBone(const char* name, Transform* parent, Vec3 localPosition) {
  GameObject* go = GetScene()->CreateObject(name, parent);
  go->Layer = GetGameObject()->Layer;
  go->GetTransform().SetLocalPosition(localPosition);
  return &go->GetTransform();
}

void HumanoidRig::AddShape(Transform* bone, int kind, Vec3 size, Vec3 offset, Part part) {
  auto* s = bone->GetGameObject()->AddComponent<ShapeRenderer>();
  s->Kind = ShapeKind(kind);
  s->Size = size;
  s->Offset = offset;
  // The part is stored beside the handle so that ApplyColors can recolour the shape later without
  // searching the bones.
  m_Shapes.push_back({Handle<ShapeRenderer>(s), part});
}

void HumanoidRig::Build() {
  if (Built()) return;
  const int BOX = int(ShapeKind::BOX), SPHERE = int(ShapeKind::SPHERE), CAPSULE = int(ShapeKind::CAPSULE);
  HumanoidBones& b = m_Bones;
  b.Body = AddBone("Body", &GetTransform(), {});
  // The height scale sits on Body, at the rig's origin, so the whole figure grows from the ground
  // point and the offsets below stay in scale 1 units.
  b.Body->SetLocalScale(Vec3::One() * HeightScale);
  b.Hips = AddBone("Hips", b.Body, {0, kHipHeight, 0});
  AddShape(b.Hips, BOX, {0.34f, 0.16f, 0.2f}, {}, Part::TROUSERS);
  b.Torso = AddBone("Torso", b.Hips, {0, 0.08f, 0});
  AddShape(b.Torso, BOX, {0.38f, 0.5f, 0.22f}, {0, 0.25f, 0}, Part::SHIRT);
  b.Head = AddBone("Head", b.Torso, {0, 0.54f, 0});
  AddShape(b.Head, CAPSULE, {0.09f, 0.08f, 0.09f}, {0, 0.03f, 0}, Part::SKIN);  // neck
  AddShape(b.Head, SPHERE, {0.22f, 0.22f, 0.22f}, {0, 0.15f, 0}, Part::SKIN);
  AddShape(b.Head, BOX, {0.04f, 0.05f, 0.05f}, {0, 0.14f, 0.11f}, Part::SKIN);  // nose: shows the facing
  AddShape(b.Head, BOX, {0.235f, 0.09f, 0.24f}, {0, 0.245f, -0.01f}, Part::HAIR);
  for (int side = 0; side < 2; ++side) {
    // Mirrors the side offsets: the left arm sits at x = -0.235 and the right one at +0.235.
    float sx = side == 0 ? -1.0f : 1.0f;
    Transform* arm = AddBone(side == 0 ? "ArmL" : "ArmR", b.Torso, {0.235f * sx, 0.46f, 0});
    AddShape(arm, CAPSULE, {0.095f, 0.3f, 0.095f}, {0, -0.14f, 0}, Part::SHIRT);
    Transform* fore = AddBone(side == 0 ? "ForearmL" : "ForearmR", arm, {0, -0.29f, 0});
    AddShape(fore, CAPSULE, {0.08f, 0.27f, 0.08f}, {0, -0.13f, 0}, Part::SKIN);
    Transform* hand = AddBone(side == 0 ? "HandL" : "HandR", fore, {0, -0.27f, 0});
    AddShape(hand, BOX, {0.07f, 0.09f, 0.04f}, {0, -0.04f, 0}, Part::SKIN);
    Transform* leg = AddBone(side == 0 ? "LegL" : "LegR", b.Hips, {0.1f * sx, -0.04f, 0});
    AddShape(leg, CAPSULE, {0.14f, kThigh, 0.14f}, {0, -kThigh * 0.5f, 0}, Part::TROUSERS);
    // kThigh is both the thigh shape's length and the knee's offset, as kShin is for the ankle.
    // Changing either moves the foot, so kHipHeight has to change with them.
    Transform* shin = AddBone(side == 0 ? "ShinL" : "ShinR", leg, {0, -kThigh, 0});
    AddShape(shin, CAPSULE, {0.115f, kShin, 0.115f}, {0, -kShin * 0.5f, 0}, Part::TROUSERS);
    Transform* foot = AddBone(side == 0 ? "FootL" : "FootR", shin, {0, -kShin, 0});
    AddShape(foot, BOX, {0.1f, 0.07f, 0.25f}, {0, -0.035f, 0.05f}, Part::SHOES);
    (side == 0 ? b.ArmL : b.ArmR) = arm;
    (side == 0 ? b.ForearmL : b.ForearmR) = fore;
    (side == 0 ? b.HandL : b.HandR) = hand;
    (side == 0 ? b.LegL : b.LegR) = leg;
    (side == 0 ? b.ShinL : b.ShinR) = shin;
    (side == 0 ? b.FootL : b.FootR) = foot;
  }
}

// Draws into the fields only; call ApplyColors afterwards to show the new colours. An empty
// palette list keeps the current colour.
void HumanoidRig::Randomize(const CharacterPalette& p) {
  auto pick = [](const std::vector<Color>& list, Color fallback) {
    return list.empty() ? fallback : list[size_t(Random::Index(int(list.size())))];
  };
  SkinColor = pick(p.Skin, SkinColor);
  HairColor = pick(p.Hair, HairColor);
  ShirtColor = pick(p.Shirt, ShirtColor);
  TrousersColor = pick(p.Trousers, TrousersColor);
  ShoesColor = pick(p.Shoes, ShoesColor);
  // Replaces the old scale, so repeated calls do not compound: a variation of 0.04 gives about
  // 0.96 to 1.04.
  HeightScale = 1.0f + Random::Range(-HeightVariation, HeightVariation);
  // Before Build there is no Body yet; Build then applies HeightScale itself.
  if (m_Bones.Body) m_Bones.Body->SetLocalScale(Vec3::One() * HeightScale);
}

void HumanoidRig::ApplyColors() {
  for (auto& [handle, part] : m_Shapes) {
    ShapeRenderer* shape = handle.Get();
    if (!shape) continue;
    switch (part) {
      case Part::SKIN: shape->BaseColor = SkinColor; break;
      case Part::HAIR: shape->BaseColor = HairColor; break;
      case Part::SHIRT: shape->BaseColor = ShirtColor; break;
      case Part::TROUSERS: shape->BaseColor = TrousersColor; break;
      case Part::SHOES: shape->BaseColor = ShoesColor; break;
    }
  }
}

}  // namespace tw
