#pragma once
// A character built from simple shapes as child objects, its feet at the object's origin and
// facing +z. Colours are drawn from the palette (tw::Random) when it wakes, unless
// RandomizeAppearance is off. HumanoidPoser moves its joints.
#include "engine/animation/CharacterPalette.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"

namespace tw {

class ShapeRenderer;

struct HumanoidBones {
  Transform* Body = nullptr;  // scaled by the rig's height
  Transform* Hips = nullptr;
  Transform* Torso = nullptr;
  Transform* Head = nullptr;
  Transform* ArmL = nullptr;
  Transform* ForearmL = nullptr;
  Transform* HandL = nullptr;
  Transform* ArmR = nullptr;
  Transform* ForearmR = nullptr;
  Transform* HandR = nullptr;
  Transform* LegL = nullptr;
  Transform* ShinL = nullptr;
  Transform* FootL = nullptr;
  Transform* LegR = nullptr;
  Transform* ShinR = nullptr;
  Transform* FootR = nullptr;
};

class HumanoidRig : public Component {
 public:
  bool RandomizeAppearance = true;
  float HeightScale = 1.0f;
  float HeightVariation = 0.04f;  // +- fraction drawn with the colours

  Color SkinColor{0.85f, 0.64f, 0.49f};
  Color HairColor{0.35f, 0.24f, 0.15f};
  Color ShirtColor{0.18f, 0.36f, 0.54f};
  Color TrousersColor{0.17f, 0.18f, 0.23f};
  Color ShoesColor{0.1f, 0.1f, 0.1f};

  // Rest heights of the model at scale 1 (metres).
  static constexpr float kHipHeight = 0.95f;
  static constexpr float kThigh = 0.45f;
  static constexpr float kShin = 0.43f;

  // Builds the parts once (Awake does it); later calls do nothing.
  void Build();
  bool Built() const { return m_Bones.Hips != nullptr; }
  const HumanoidBones& Bones() const { return m_Bones; }
  // Draws new colours (and height) from the palette.
  void Randomize(const CharacterPalette& palette);
  // Writes the colour fields to the shapes.
  void ApplyColors();

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  enum class Part { SKIN, HAIR, SHIRT, TROUSERS, SHOES };
  Transform* AddBone(const char* name, Transform* parent, Vec3 localPosition);
  void AddShape(Transform* bone, int kind, Vec3 size, Vec3 offset, Part part);

  HumanoidBones m_Bones;
  std::vector<std::pair<Handle<ShapeRenderer>, Part>> m_Shapes;
};

}  // namespace tw
