#include "game/stock/DisplayTemplates.h"

#include <string>

#include "engine/content/ContentLibrary.h"
#include "game/core/Catalogue.h"
#include "game/core/FurnitureSO.h"
#include "game/stock/FixtureTemplateParts.h"

namespace tillwick {

namespace {

using Json = nlohmann::json;
using fixture::Shape;
using fixture::V;

constexpr float kPlinth = 0.1f;      // toe board under the lowest shelf
constexpr float kTop = 0.04f;        // top board of a shelf stand
constexpr float kBoard = 0.025f;     // shelf board thickness
constexpr float kWall = 0.03f;       // sides and back
constexpr float kFrontGap = 0.025f;  // a slot's front edge behind the display's front
constexpr float kStandOff = 0.7f;    // standing point in front of the display's front

// Slot origins in the display's axes, in slot order: the top row first, each row left to right
// as the player faces the display.
std::vector<tw::Vec3> SlotOrigins(const FurnitureLook& look, float& pitch) {
  std::vector<tw::Vec3> out;
  const tw::Vec3 size = look.Size;
  const int cols = std::max(1, look.SlotColumns), rows = std::max(1, look.SlotRows);
  float z = size.z / 2 - kFrontGap - look.SlotSize.z / 2;
  pitch = rows > 1 ? (size.y - kPlinth - kTop) / float(rows) : 0;
  for (int r = rows - 1; r >= 0; --r) {
    // One row: the slot floor sits in a well just under the rim (chests and crates).
    float y = rows > 1 ? kPlinth + pitch * float(r) : size.y - look.SlotSize.y - 0.03f;
    // The display faces +z; the player looking at it sees +x on the left.
    for (int c = cols - 1; c >= 0; --c) out.push_back({-size.x / 2 + size.x * (float(c) + 0.5f) / float(cols), y, z});
  }
  return out;
}

Json Body(const FurnitureLook& look, const std::vector<tw::Vec3>& origins, float pitch) {
  const tw::Vec3 s = look.Size;
  const std::string body = look.BodyColor.ToHexRGB(), trim = look.TrimColor.ToHexRGB();
  Json shapes = Json::array();
  shapes.push_back(Shape("box", V(s.x, s.y, kWall), V(0, s.y / 2, -s.z / 2 + kWall / 2), body));
  shapes.push_back(Shape("bevelbox", V(kWall, s.y, s.z), V(-s.x / 2 + kWall / 2, s.y / 2, 0), body));
  shapes.push_back(Shape("bevelbox", V(kWall, s.y, s.z), V(s.x / 2 - kWall / 2, s.y / 2, 0), body));
  if (look.SlotRows > 1) {
    shapes.push_back(Shape("bevelbox", V(s.x, kTop, s.z), V(0, s.y - kTop / 2, 0), trim));
    shapes.push_back(Shape("bevelbox", V(s.x - 2 * kWall, kPlinth, s.z), V(0, kPlinth / 2, 0), trim));
    // A board under each row but the lowest (it stands on the plinth), with a trim lip in front.
    for (int r = 0; r < look.SlotRows; ++r) {
      float y = kPlinth + pitch * float(r);
      if (r > 0) shapes.push_back(Shape("bevelbox", V(s.x - 2 * kWall, kBoard, s.z - kWall), V(0, y - kBoard / 2, kWall / 2), body));
      // The lip stands a little proud of the board, top and front, so no faces share a plane.
      shapes.push_back(Shape("box", V(s.x - 2 * kWall, 0.054f, 0.012f), V(0, y - 0.023f, s.z / 2 - 0.004f), trim));
    }
  } else {
    // A chest or crate stand: a solid base up to the well's floor and a rim around the well.
    float floor = origins.empty() ? s.y / 2 : origins.front().y;
    shapes.push_back(Shape("bevelbox", V(s.x - 2 * kWall, floor, s.z - kWall), V(0, floor / 2, kWall / 2), body));
    shapes.push_back(Shape("bevelbox", V(s.x, s.y - floor, kWall), V(0, (s.y + floor) / 2, s.z / 2 - kWall / 2), trim));
    shapes.push_back(Shape("box", V(s.x, 0.04f, s.z), V(0, 0.02f, 0), trim));
    // Dividers between the wells.
    for (int c = 1; c < look.SlotColumns; ++c)
      shapes.push_back(Shape("box", V(0.02f, s.y - floor, s.z - 2 * kWall),
                             V(-s.x / 2 + s.x * float(c) / float(look.SlotColumns), (s.y + floor) / 2, 0), trim));
  }
  return shapes;
}

Json Slot(int index, tw::Vec3 origin, const FurnitureLook& look) {
  const tw::Vec3 slot = look.SlotSize;
  const std::string name = "Slot_" + std::to_string(index);
  // The display's front in the slot's axes; the tag and label sit on it, just under the floor.
  float front = look.Size.z / 2 - origin.z + 0.008f;
  float plateY = look.SlotRows > 1 ? -0.028f : -0.06f;
  Json tag = {
      {"name", "PriceTag"},
      {"layer", "Interactable"},
      {"position", V(slot.x * 0.25f, plateY, front)},
      {"shapes", Json::array({Shape("box", V(0.17f, 0.065f, 0.008f), V(0, 0, 0), "#FFFFFF")})},
      {"components", Json::array({{{"type", "WorldText"},
                                   {"FontSize", 0.05},
                                   {"Color", "#1E2A33"},
                                   {"Offset", V(0, 0, 0.006f)},
                                   {"Rotation", V(0, 180, 0)}},
                                  {{"type", "PriceTag"}, {"m_PriceText", "."}}})}};
  Json label = fixture::LabelPlate(name, V(-slot.x * 0.25f, plateY, front));
  // Where customers and restockers stand: facing the display, its forward pointing at it.
  Json stand = {{"name", "StandPoint"},
                {"position", V(0, -origin.y, front + kStandOff)},
                {"rotation", V(0, 180, 0)}};
  return {{"name", name},
          {"layer", "BoxInteractable"},
          {"position", V(origin.x, origin.y, origin.z)},
          {"shapes", Json::array({{{"kind", "box"},
                                   {"size", V(slot.x, slot.y, slot.z)},
                                   {"offset", V(0, slot.y / 2, 0)},
                                   {"visible", false},
                                   {"trigger", true}}})},
          {"components", Json::array({{{"type", "DisplaySlot"},
                                       {"m_PriceTag", name + "/PriceTag"},
                                       {"m_Label", name + "/Label"},
                                       {"m_Highlightable", name},
                                       {"m_InteractionPosition", name + "/StandPoint"},
                                       {"m_InteractionPositionMargin", Json::array({0.3, 0.1})}},
                                      {{"type", "Highlightable"}, {"RenderersToHighlight", Json::array({"."})}}})},
          {"children", Json::array({tag, label, stand})}};
}

}  // namespace

Json DisplayTemplate(const DisplaySO& display) {
  const FurnitureLook& look = display.Look;
  float pitch = 0;
  std::vector<tw::Vec3> origins = SlotOrigins(look, pitch);
  Json slots = Json::array();
  for (size_t i = 0; i < origins.size(); ++i) slots.push_back(Slot(int(i), origins[i], look));
  const tw::Vec3 s = look.Size;
  // The highlight outlines the fixture's own model (the units put on it later are not its parts).
  Json components = Json::array({{{"type", "Display"}, {"m_Type", DisplayTypeName(display.DisplayType)}, {"m_ID", display.ID}},
                                 {{"type", "Highlightable"}},
                                 {{"type", "NavMeshObstacle"},
                                  {"Size", V(s.x, s.y, s.z)},
                                  {"Center", V(0, s.y / 2, 0)},
                                  {"Carve", true}},
                                 {{"type", "FurniturePlacingMode"},
                                  {"m_PlacingTag", Json::array({"Floor"})},
                                  {"m_PlacingCollider", "PlacingVolume"}}});
  // 1 cm in from each side and lifted 5 cm: the floor and what merely touches it never count.
  slots.push_back({{"name", "PlacingVolume"},
                   {"components", Json::array({{{"type", "BoxCollider"},
                                                {"Size", V(s.x - 0.02f, s.y - 0.06f, s.z - 0.02f)},
                                                {"Center", V(0, s.y / 2 + 0.04f, 0)},
                                                {"IsTrigger", true}},
                                               {{"type", "PlacingTrigger"}}})}});
  // Fridges and freezers run up the electricity meter while they stand in the store.
  if (display.DisplayType == DisplayType::FRIDGE)
    components.push_back({{"type", "ElectricalDevice"}, {"m_ExpenseType", "LARGE_FRIDGE"}});
  else if (display.DisplayType == DisplayType::FREEZER)
    components.push_back({{"type", "ElectricalDevice"}, {"m_ExpenseType", "FREEZER"}});
  return {{"name", display.FurniturePrefab},
          {"layer", "Display"},
          {"comment", display.FurnitureName + ", built from its catalogue look; its front faces +z."},
          {"shapes", Body(look, origins, pitch)},
          {"components", components},
          {"children", slots}};
}

void RegisterDisplayTemplates(const Catalogue& catalogue) {
  tw::ContentLibrary& content = tw::ContentLibrary::Get();
  for (const auto& d : catalogue.Displays)
    if (d && !d->FurniturePrefab.empty()) content.AddPrefab(d->FurniturePrefab, DisplayTemplate(*d), "furniture.json");
  // A unit's object: its look, Product and outline are added when the pool builds it.
  content.AddPrefab("Product", Json{{"name", "Product"}, {"comment", "One unit of stock, drawn from its product's look."}},
                    "products.json");
}

}  // namespace tillwick
