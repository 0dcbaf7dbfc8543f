#pragma once
// The storage rack models' templates, built from each rack's look in the furniture catalogue: a
// steel frame (perforated uprights, diagonal side bracing, foot plates), an orange step beam under
// every level front and back and a galvanised deck on it, and SlotColumns x SlotRows slots of
// SlotSize, each with its origin at the centre of its floor (front +z), a slot-filling volume, a
// label on the beam's lip and a standing point 0.7 m in front, facing in.
#include <nlohmann/json.hpp>

namespace tillwick {

class Catalogue;
class RackSO;

nlohmann::json RackTemplate(const RackSO& rack);
// Adds every rack's template under its FurniturePrefab name.
void RegisterRackTemplates(const Catalogue& catalogue);

}  // namespace tillwick
