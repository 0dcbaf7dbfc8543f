#pragma once
// The placing contract: everything the player can put down (a product box, a furniture box, a
// fixture) carries an IPlacingMode. While the object is being placed it wears the hologram look
// and is coloured green where it fits and red where it overlaps something; the holder and the
// furniture placer ask it whether the spot is free. It lives with the other shared contracts
// because stock, furniture and the player all use it.
//
// Overlaps come from placing volumes: trigger colliders on child objects that carry a
// PlacingTrigger, a little smaller than the object and lifted off its base, so the floor it
// stands on and what merely touches its sides never count. The object's own solid colliders
// stay out of it (they become triggers while carried, and would report the floor).
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Math.h"

namespace tw {
class Collider;
class FieldReader;
class ShapeRenderer;
}  // namespace tw

namespace tillwick {

// The look of an object while it is placed: the red or green replaces the colour, the opacity
// stays the material's own, Emission of the colour is added as light so the hologram reads in a
// dim corner, and the texture (a glassy sheen, say) replaces the object's. Translucent looks draw
// in the renderer's transparent pass.
struct HologramMaterial {
  tw::Color BaseColor{0, 1, 0, 0.45f};
  float Emission = 0.35f;
  std::string Texture;
  float TextureScale = 0;
  bool CastShadows = false;
};

class IPlacingMode : public tw::Component {
 public:
  static constexpr tw::Color kBlocked{1, 0, 0, 1};
  static constexpr tw::Color kFree{0, 1, 0, 1};

  // Renderers whose look is swapped and coloured; every shape of the object and its children
  // when none are listed.
  std::vector<tw::ShapeRenderer*> m_Renderers;
  // Tags of colliders that never count as overlaps. The player's capsule is one in every
  // placeable: the hologram is always within reach of it.
  std::vector<std::string> m_ExcludeTag{"Player"};
  // Set by the fixtures' variant (the furniture placer's); nothing reads it.
  bool furniturePlacingMode = false;

  // Virtual slots, in order.
  // True when nothing overlaps the placing volumes (colliders gone or switched off are dropped
  // first).
  virtual bool AvailablePosition();
  virtual void TriggerEntered(tw::Collider* other);
  virtual void TriggerLeft(tw::Collider* other);
  // Shows (true) or hides the hologram; with no material given the object keeps its own look.
  virtual void PlacingMode(bool value, const HologramMaterial* hologram);

  bool InPlacingMode() const { return m_PlacingMode; }
  // Red or green as last decided; the place button of the furniture placer reads it.
  tw::Color HologramColor() const { return m_HologramColor; }
  // Writes a colour onto the hologram (its opacity stays the material's).
  void SetHologramColor(tw::Color color);
  // False turns the hologram red even with nothing in the way (a fixture off its surface).
  bool OverrideAvailability() const { return m_OverrideAvailability; }
  void SetOverrideAvailability(bool available);
  // The colliders overlapping now, as counted (for tests and the state report).
  int OverlapCount() const { return int(m_Triggers.size()); }
  bool Overlaps(const tw::Collider* collider) const;
  // Forgets every overlap counted so far (an object set down among neighbours that touch it).
  void ClearTriggers();

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

  // Red while anything overlaps or availability is overridden, green otherwise.
  void UpdateColor();
  // The object's own colliders and colliders with an excluded tag.
  bool Ignored(const tw::Collider* other) const;

 private:
  struct Look {
    tw::Handle<tw::ShapeRenderer> Renderer;
    tw::Color BaseColor;
    tw::Color EmissiveColor;
    std::string Texture;
    float TextureScale = 0;
    bool CastShadows = true;
  };
  struct Overlap {
    tw::Handle<tw::Collider> Collider;
    int Volumes = 0;  // an object may have more than one placing volume
  };
  void CaptureMaterials();
  void DropVanishedOverlaps();
  void ApplyHologram();
  void RestoreLooks();
  void WriteColor();

  bool m_PlacingMode = false;
  bool m_OverrideAvailability = true;
  bool m_HologramShown = false;
  bool m_Captured = false;
  std::vector<Look> m_DefaultMaterials;
  std::vector<Overlap> m_Triggers;
  HologramMaterial m_Hologram;
  tw::Color m_HologramColor = kFree;
};

// A placing volume: put it on a child object whose only collider is a trigger. It hands what
// that trigger meets to the IPlacingMode on the nearest object above it.
class PlacingTrigger : public tw::Component {
 protected:
  void OnTriggerEnter(tw::Collider* other) override;
  void OnTriggerExit(tw::Collider* other) override;
  bool WantsUpdates() const override { return false; }

 private:
  IPlacingMode* Owner() const;
};

// The authored fields of the contract ("m_Renderers": objects whose shapes are swapped,
// "m_ExcludeTag"), for the registrations of its variants.
// A hologram material: the name of a kit material (art/materials.json; its colour's opacity, its
// glow as the emission, its texture), or an object with "BaseColor", "Emission", "Texture",
// "TextureScale" and "CastShadows".
void ReadPlacingModeFields(IPlacingMode& mode, tw::FieldReader& f);
void ReadHologramMaterial(tw::FieldReader& f, const std::string& key, HologramMaterial& out);

}  // namespace tillwick
