#include "game/stock/RackTemplates.h"

#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "game/core/Catalogue.h"
#include "game/core/FurnitureSO.h"
#include "game/stock/FixtureTemplateParts.h"

namespace tillwick {

namespace {

using Json = nlohmann::json;
using fixture::Shape;
using fixture::V;

constexpr float kUpright = 0.025f;  // upright width across the front
constexpr float kUprightDepth = 0.06f;
constexpr float kFirstLevel = 0.1f;  // the lowest deck's top above the floor
constexpr float kBeam = 0.07f;      // step beam height
constexpr float kBeamDepth = 0.04f;
constexpr float kDeck = 0.018f;
constexpr float kBrace = 0.022f;
constexpr float kStandOff = 0.7f;
constexpr float kOpeningDepth = 0.04f;  // the slot's volume across its front
constexpr float kOpeningGap = 0.01f;    // kept off the deck, the beam below and the uprights
const char* kDeckColor = "#B9BEC4";  // galvanised steel

// Deck tops, bottom level first.
std::vector<float> Levels(const FurnitureLook& look) {
  std::vector<float> out;
  int rows = std::max(1, look.SlotRows);
  float pitch = (look.Size.y - kFirstLevel) / float(rows);
  for (int r = 0; r < rows; ++r) out.push_back(kFirstLevel + pitch * float(r));
  return out;
}

// Slot origins in the rack's axes, in slot order: the top level first, each level left to right
// as the player faces the rack (the rack faces +z, so +x is on the player's left).
std::vector<tw::Vec3> SlotOrigins(const FurnitureLook& look) {
  std::vector<tw::Vec3> out;
  const int cols = std::max(1, look.SlotColumns);
  std::vector<float> levels = Levels(look);
  float z = look.Size.z / 2 - 0.025f - look.SlotSize.z / 2;
  for (int r = int(levels.size()) - 1; r >= 0; --r)
    for (int c = cols - 1; c >= 0; --c)
      out.push_back({-look.Size.x / 2 + look.Size.x * (float(c) + 0.5f) / float(cols), levels[size_t(r)], z});
  return out;
}

Json Frame(const FurnitureLook& look) {
  const tw::Vec3 s = look.Size;
  const std::string steel = look.BodyColor.ToHexRGB(), beam = look.TrimColor.ToHexRGB();
  const int cols = std::max(1, look.SlotColumns);
  Json shapes = Json::array();
  float front = s.z / 2 - kUprightDepth / 2, back = -front;
  // Uprights at both ends and between the columns, front and back, with foot plates.
  for (int c = 0; c <= cols; ++c) {
    float x = -s.x / 2 + s.x * float(c) / float(cols);
    if (c == 0) x += kUpright / 2;
    if (c == cols) x -= kUpright / 2;
    for (float z : {front, back}) {
      shapes.push_back(Shape("bevelbox", V(kUpright, s.y, kUprightDepth), V(x, s.y / 2, z), steel, "metal"));
      shapes.push_back(Shape("box", V(0.08f, 0.008f, 0.1f), V(x, 0.004f, z), steel));
    }
  }
  // Side bracing at both ends: horizontals at the levels and diagonals between them.
  std::vector<float> levels = Levels(look);
  levels.push_back(s.y - 0.05f);
  float span = s.z - 2 * kUprightDepth;
  for (float x : {-s.x / 2 + kUpright / 2, s.x / 2 - kUpright / 2}) {
    for (size_t i = 0; i < levels.size(); ++i) {
      shapes.push_back(Shape("box", V(kBrace * 0.6f, kBrace, span), V(x, levels[i] - kBeam / 2, 0), steel));
      if (i + 1 == levels.size()) break;
      float rise = levels[i + 1] - levels[i];
      float length = std::sqrt(rise * rise + span * span);
      float angle = std::atan2(rise, span) * 57.29578f;
      Json d = Shape("box", V(kBrace * 0.6f, kBrace, length), V(x, (levels[i] + levels[i + 1]) / 2 - kBeam / 2, 0), steel);
      d["rotation"] = V(i % 2 ? angle : -angle, 0, 0);
      shapes.push_back(d);
    }
  }
  // A step beam front and back under every deck, the deck on them, and a top tie.
  for (float y : Levels(look)) {
    for (float z : {s.z / 2 - kBeamDepth / 2, -s.z / 2 + kBeamDepth / 2})
      shapes.push_back(Shape("bevelbox", V(s.x - 2 * kUpright, kBeam, kBeamDepth), V(0, y - kBeam / 2, z), beam));
    shapes.push_back(Shape("box", V(s.x - 2 * kUpright, kDeck, s.z - 2 * kBeamDepth), V(0, y - kDeck / 2, 0), kDeckColor, "metal"));
  }
  for (float z : {s.z / 2 - kBeamDepth / 2, -s.z / 2 + kBeamDepth / 2})
    shapes.push_back(Shape("bevelbox", V(s.x - 2 * kUpright, 0.05f, kBeamDepth), V(0, s.y - 0.025f, z), beam));
  return shapes;
}

Json Slot(int index, tw::Vec3 origin, const FurnitureLook& look) {
  const tw::Vec3 slot = look.SlotSize;
  const std::string name = "Slot_" + std::to_string(index);
  // The beam's front face in the slot's axes; the label hangs on its lip.
  float front = look.Size.z / 2 - origin.z + 0.006f;
  Json label = fixture::LabelPlate(name, V(0, -kBeam / 2, front));
  Json stand = {{"name", "StandPoint"},
                {"position", V(0, -origin.y, look.Size.z / 2 - origin.z + kStandOff)},
                {"rotation", V(0, 180, 0)}};
  // What the crosshair and box work aim at: the bay's opening, a thin volume across the slot's
  // front from deck to the level above, standing a little proud of the frame. It stays clear of
  // the boxes, the deck and the beams, so a stocked rack adds no trigger overlaps to a step (a
  // volume filling the bay overlapped every box on it); a ray into the bay always crosses it, and
  // one that meets a box from the side finds the slot through the racked-box rule.
  Json opening = {{"kind", "box"},
                  {"size", V(slot.x - kOpeningGap, slot.y - kOpeningGap, kOpeningDepth)},
                  {"offset", V(0, (slot.y + kOpeningGap) / 2, slot.z / 2 + kOpeningDepth / 2 - 0.01f)},
                  {"visible", false},
                  {"trigger", true}};
  Json boxVolume = {{"name", "BoxVolume"}, {"layer", "BoxInteractable"}, {"shapes", Json::array({opening})}};
  return {{"name", name},
          {"layer", "Interactable"},
          {"position", V(origin.x, origin.y, origin.z)},
          {"shapes", Json::array({opening})},
          {"components", Json::array({{{"type", "RackSlot"},
                                       {"m_Label", name + "/Label"},
                                       {"m_Highlightable", name},
                                       {"m_InteractionPosition", name + "/StandPoint"}},
                                      {{"type", "Highlightable"}, {"RenderersToHighlight", Json::array({"."})}}})},
          {"children", Json::array({boxVolume, label, stand})}};
}

}  // namespace

Json RackTemplate(const RackSO& rack) {
  const FurnitureLook& look = rack.Look;
  std::vector<tw::Vec3> origins = SlotOrigins(look);
  Json children = Json::array();
  for (size_t i = 0; i < origins.size(); ++i) children.push_back(Slot(int(i), origins[i], look));
  const tw::Vec3 s = look.Size;
  // 1 cm in from each side and lifted 5 cm: the floor and what merely touches it never count.
  children.push_back({{"name", "PlacingVolume"},
                      {"components", Json::array({{{"type", "BoxCollider"},
                                                   {"Size", V(s.x - 0.02f, s.y - 0.06f, s.z - 0.02f)},
                                                   {"Center", V(0, s.y / 2 + 0.04f, 0)},
                                                   {"IsTrigger", true}},
                                                  {{"type", "PlacingTrigger"}}})}});
  Json components = Json::array({{{"type", "Rack"}, {"m_ID", rack.ID}},
                                 {{"type", "Highlightable"}},
                                 {{"type", "NavMeshObstacle"},
                                  {"Size", V(s.x, s.y, s.z)},
                                  {"Center", V(0, s.y / 2, 0)},
                                  {"Carve", true}},
                                 {{"type", "FurniturePlacingMode"},
                                  {"m_PlacingTag", Json::array({"Storage Floor"})},
                                  {"m_PlacingCollider", "PlacingVolume"}}});
  return {{"name", rack.FurniturePrefab},
          {"layer", "Display"},
          {"comment", rack.FurnitureName + ", built from its catalogue look; its front faces +z."},
          {"shapes", Frame(look)},
          {"components", components},
          {"children", children}};
}

void RegisterRackTemplates(const Catalogue& catalogue) {
  tw::ContentLibrary& content = tw::ContentLibrary::Get();
  for (const auto& f : catalogue.Furnitures)
    if (auto* rack = dynamic_cast<const RackSO*>(f.get()); rack && !rack->FurniturePrefab.empty())
      content.AddPrefab(rack->FurniturePrefab, RackTemplate(*rack), "furniture.json");
}

}  // namespace tillwick
