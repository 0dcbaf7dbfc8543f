// The content rules the game relies on. Each rule names the file, the record and the field.
#include <algorithm>
#include <set>

#include "game/core/Catalogue.h"

namespace tillwick {

namespace {

constexpr float kFitTolerance = 0.002f;  // metres

struct Bounds {
  tw::Vec3 Min{1e9f, 1e9f, 1e9f};
  tw::Vec3 Max{-1e9f, -1e9f, -1e9f};
  void Add(tw::Vec3 p) {
    for (int i = 0; i < 3; ++i) {
      Min[i] = std::min(Min[i], p[i]);
      Max[i] = std::max(Max[i], p[i]);
    }
  }
};

// The space taken by `count` objects of `size` (origin at the bottom centre) laid out by a grid.
template <class Layout>
Bounds GridBounds(const Layout& layout, int count, tw::Vec3 size, tw::Vec3 angles, float scale) {
  tw::Quat rotation = tw::Quat::Euler(angles);
  Bounds b;
  for (int i = 0; i < count; ++i) {
    tw::Vec3 p = ItemPosition::GetPosition(layout, i);
    for (int corner = 0; corner < 8; ++corner) {
      tw::Vec3 local{(corner & 1 ? 0.5f : -0.5f) * size.x, (corner & 2 ? 1.0f : 0.0f) * size.y,
                     (corner & 4 ? 0.5f : -0.5f) * size.z};
      b.Add(p + rotation * (local * scale));
    }
  }
  return b;
}

// Inside a space of `inner` whose origin is the centre of its floor.
bool Fits(const Bounds& b, tw::Vec3 inner) {
  return b.Min.x >= -inner.x / 2 - kFitTolerance && b.Max.x <= inner.x / 2 + kFitTolerance &&
         b.Min.y >= -kFitTolerance && b.Max.y <= inner.y + kFitTolerance && b.Min.z >= -inner.z / 2 - kFitTolerance &&
         b.Max.z <= inner.z / 2 + kFitTolerance;
}

template <class List>
void CheckUniqueIds(const List& list, const std::string& file, const std::string& kind,
                    std::vector<CatalogueProblem>& out) {
  std::set<int> seen;
  for (auto& r : list) {
    std::string name = kind + " " + std::to_string(r->ID);
    if (r->ID < 0) out.push_back({file, name, "ID", "must not be negative"});
    if (!seen.insert(r->ID).second) out.push_back({file, name, "ID", "used by more than one record"});
  }
}

template <class List>
void CheckSectionChain(const List& list, const std::string& file, const std::string& kind,
                       std::vector<CatalogueProblem>& out) {
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& s = *list[i];
    std::string name = kind + " " + std::to_string(s.ID);
    int position = int(i) + 1;
    // A purchase reports the new count as the bought section's identifier.
    if (s.ID != position) out.push_back({file, name, "ID", "must be " + std::to_string(position) + ", its place in the list"});
    // Sections open strictly in order, so when this one is next, position - 1 are bought.
    if (s.RequiredSectionID < -1 || s.RequiredSectionID > position - 1)
      out.push_back({file, name, "RequiredSectionID",
                     "must be -1 or at most " + std::to_string(position - 1) + " (sections bought before this one)"});
    if (s.Cost < 0) out.push_back({file, name, "Cost", "must not be negative"});
  }
}

template <class List, class Range>
void CheckLevelCoverage(const List& list, Range range, int maxLevel, const std::string& file, const std::string& kind,
                        const std::string& field, std::vector<CatalogueProblem>& out) {
  if (list.empty()) {
    out.push_back({file, "", "", "needs at least one " + kind});
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    tw::Vec2i r = range(*list[i]);
    if (r.x > r.y) out.push_back({file, kind + " #" + std::to_string(i), field, "range is empty"});
  }
  for (int level = 1; level <= maxLevel; ++level) {
    bool covered = std::any_of(list.begin(), list.end(), [&](auto& s) {
      tw::Vec2i r = range(*s);
      return r.x <= level && level <= r.y;
    });
    if (!covered) out.push_back({file, "", field, "no " + kind + " covers store level " + std::to_string(level)});
  }
}

}  // namespace

std::vector<CatalogueProblem> Catalogue::Check() const {
  std::vector<CatalogueProblem> out;
  const std::string P = "products.json", B = "boxes.json", F = "furniture.json", L = "licenses.json",
                    S = "sections.json", ST = "storage.json", STAFF = "staff.json", LO = "loans.json",
                    C = "customers.json", LV = "levels.json", LI = "lighting.json";

  CheckUniqueIds(Products, P, "product", out);
  CheckUniqueIds(Boxes, B, "box", out);
  CheckUniqueIds(Furnitures, F, "furniture", out);
  CheckUniqueIds(ProductLicenses, L, "licence", out);
  CheckUniqueIds(Sections, S, "section", out);
  CheckUniqueIds(StorageSections, ST, "storage section", out);
  CheckUniqueIds(Cashiers, STAFF, "cashier", out);
  CheckUniqueIds(Restockers, STAFF, "restocker", out);
  CheckUniqueIds(BankCredits, LO, "bank credit", out);

  // Boxes: their own rack layout must be of their size and fit every rack slot.
  std::vector<std::shared_ptr<const RackSO>> racks;
  for (auto& f : Furnitures)
    if (auto r = std::dynamic_pointer_cast<const RackSO>(f)) racks.push_back(r);
  for (auto& b : Boxes) {
    std::string name = "box " + std::to_string(b->ID);
    if (b->GridLayout.boxSize != b->BoxSize) out.push_back({B, name, "GridLayout.boxSize", "differs from BoxSize"});
    if (b->GridLayout.boxCount < 1) out.push_back({B, name, "GridLayout.boxCount", "must be at least 1"});
    BoxDimensions d = BoxSizeDimensions(b->BoxSize);
    Bounds bounds = GridBounds(b->GridLayout, b->GridLayout.boxCount, {d.x, d.y, d.z}, b->GridLayout.boxAngle,
                               b->GridLayout.scaleMultiplier);
    for (auto& r : racks)
      if (!Fits(bounds, r->Look.SlotSize))
        out.push_back({B, name, "GridLayout", "boxes overflow a slot of rack " + std::to_string(r->ID)});
  }
  std::set<int> boxSizes;
  for (auto& b : Boxes) boxSizes.insert(int(b->BoxSize));
  for (int s = 0; s < kBoxSizeCount; ++s)
    if (!boxSizes.count(s)) out.push_back({B, "", "", std::string("no box of size ") + BoxSizeName(BoxSize(s))});

  // Products.
  std::set<int> licensed;
  for (auto& l : ProductLicenses)
    for (auto& p : l->Products) licensed.insert(p->ID);
  for (auto& p : Products) {
    std::string name = "product " + std::to_string(p->ID);
    // 0 is the "no label" value of display slots and of the slot registry.
    if (p->ID < 1) out.push_back({P, name, "ID", "must be 1 or more"});
    const GridLayout& box = p->GridLayoutInBox;
    const GridLayout& slot = p->GridLayoutInStorage;
    if (!boxSizes.count(int(box.boxSize)))
      out.push_back({P, name, "GridLayoutInBox.boxSize", std::string("no box of size ") + BoxSizeName(box.boxSize)});
    if (box.productCount < 1) out.push_back({P, name, "GridLayoutInBox.productCount", "must be at least 1"});
    if (slot.productCount < 1) out.push_back({P, name, "GridLayoutInStorage.productCount", "must be at least 1"});
    // The order screen bills a full box.
    if (p->ProductAmountOnPurchase != box.productCount)
      out.push_back({P, name, "ProductAmountOnPurchase", "must equal GridLayoutInBox.productCount (" +
                                                             std::to_string(box.productCount) + ")"});
    BoxDimensions d = BoxSizeDimensions(box.boxSize);
    if (!Fits(GridBounds(box, box.productCount, p->Look.Size, box.productAngles, box.scaleMultiplier), {d.x, d.y, d.z}))
      out.push_back({P, name, "GridLayoutInBox", "units overflow the box"});
    bool hasDisplay = false;
    for (auto& display : Displays) {
      if (display->DisplayType != p->ProductDisplayType) continue;
      hasDisplay = true;
      if (!Fits(GridBounds(slot, slot.productCount, p->Look.Size, slot.productAngles, slot.scaleMultiplier),
                display->Look.SlotSize))
        out.push_back({P, name, "GridLayoutInStorage", "units overflow a slot of display " + std::to_string(display->ID)});
    }
    if (!hasDisplay)
      out.push_back({F, "", "", std::string("no display of type ") + DisplayTypeName(p->ProductDisplayType) +
                                    " for product " + std::to_string(p->ID)});
    if (p->BasePrice <= 0) out.push_back({P, name, "BasePrice", "must be above 0"});
    if (p->MinDynamicPrice <= 0 || p->MinDynamicPrice > p->MaxDynamicPrice)
      out.push_back({P, name, "MinDynamicPrice", "must be above 0 and at most MaxDynamicPrice"});
    if (p->OptimumProfitRate <= 0 || p->OptimumProfitRate >= p->MaxProfitRate)
      out.push_back({P, name, "OptimumProfitRate", "must be above 0 and below MaxProfitRate"});
    if (p->ItemGridSize.x < 1 || p->ItemGridSize.y < 1)
      out.push_back({P, name, "ItemGridSize", "must be at least 1 by 1"});
    if (!licensed.count(p->ID)) out.push_back({L, "", "", "no licence holds product " + std::to_string(p->ID)});
  }

  // Furniture that the game names by identifier when it reads older saves.
  auto displayWithSlots = [&](int id, int slots) {
    for (auto& d : Displays)
      if (d->ID == id) return d->Look.SlotCount() == slots && d->DisplayType == DisplayType::SHELF;
    return false;
  };
  if (!displayWithSlots(1, 8)) out.push_back({F, "furniture 1", "", "must be a SHELF display with 8 slots"});
  if (!displayWithSlots(2, 5)) out.push_back({F, "furniture 2", "", "must be a SHELF display with 5 slots"});
  bool hasCheckout = false;
  for (auto& f : Furnitures) {
    std::string name = "furniture " + std::to_string(f->ID);
    if (f->Cost < 0) out.push_back({F, name, "Cost", "must not be negative"});
    if (std::dynamic_pointer_cast<const CheckoutSO>(f)) hasCheckout = true;
    bool slotted = std::dynamic_pointer_cast<const DisplaySO>(f) || std::dynamic_pointer_cast<const RackSO>(f);
    if (slotted && (f->Look.SlotCount() < 1 || f->Look.SlotSize.x <= 0 || f->Look.SlotSize.y <= 0 || f->Look.SlotSize.z <= 0))
      out.push_back({F, name, "Look", "needs at least one slot of a positive size"});
  }
  if (racks.empty()) out.push_back({F, "", "", "needs at least one rack"});
  if (!hasCheckout) out.push_back({F, "", "", "needs at least one checkout"});

  // Licences.
  if (ProductLicenses.empty()) out.push_back({L, "", "Licenses", "needs the starting licence"});
  else if (ProductLicenses[0]->RequiredPlayerLevel > 1)
    out.push_back({L, "licence " + std::to_string(ProductLicenses[0]->ID), "RequiredPlayerLevel",
                   "the starting licence must be open at level 1"});
  for (int id : DefaultUnlockedLicenses)
    if (std::none_of(ProductLicenses.begin(), ProductLicenses.end(), [&](auto& l) { return l->ID == id; }))
      out.push_back({L, "", "DefaultUnlockedLicenses", "no licence with identifier " + std::to_string(id)});

  CheckSectionChain(Sections, S, "section", out);
  CheckSectionChain(StorageSections, ST, "storage section", out);

  // Restocker n waits at spawn point n - 1.
  for (size_t i = 0; i < Restockers.size(); ++i) {
    bool present = std::any_of(Restockers.begin(), Restockers.end(), [&](auto& r) { return r->ID == int(i) + 1; });
    if (!present) {
      out.push_back({STAFF, "", "Restockers", "identifiers must run 1.." + std::to_string(Restockers.size())});
      break;
    }
  }

  for (auto& b : BankCredits)
    if (b->Amount <= 0 || b->DailyInterestPercent < 0)
      out.push_back({LO, "bank credit " + std::to_string(b->ID), "Amount", "needs a positive amount and rate"});

  // Store levels and the bands of the customer settings.
  if (LevelRequirements.empty()) out.push_back({LV, "", "LevelRequirements", "needs at least one level"});
  for (size_t i = 1; i < LevelRequirements.size(); ++i)
    if (LevelRequirements[i] < 1)
      out.push_back({LV, "", "LevelRequirements[" + std::to_string(i) + "]", "must be at least 1"});
  CheckLevelCoverage(SpawnSettings, [](const CustomerSpawnSettingSO& s) { return s.PlayerLevelRange; }, MaxStoreLevel(),
                     C, "spawn setting", "PlayerLevelRange", out);
  CheckLevelCoverage(Strategies, [](const CustomerStrategySO& s) { return s.LevelRange; }, MaxStoreLevel(), C,
                     "strategy", "LevelRange", out);
  for (size_t i = 0; i < SpawnSettings.size(); ++i)
    if (SpawnSettings[i]->SpawnTimeRange.x <= 0 || SpawnSettings[i]->SpawnTimeRange.x > SpawnSettings[i]->SpawnTimeRange.y)
      out.push_back({C, "spawn setting #" + std::to_string(i), "SpawnTimeRange", "must be 0 < min <= max"});
  for (size_t i = 0; i < Strategies.size(); ++i)
    if (Strategies[i]->MaxProductVariantsCountToBuy < 1 || Strategies[i]->MaxProductCountToBuy < 1)
      out.push_back({C, "strategy #" + std::to_string(i), "MaxProductCountToBuy", "maxima must be at least 1"});

  if (Lighting->AmbientColors.size() != 3)
    out.push_back({LI, "", "AmbientColors", "needs three gradients: sky, equator, ground"});
  return out;
}

}  // namespace tillwick
