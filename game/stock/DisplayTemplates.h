#pragma once
// The display models' templates, built from each display's look in the furniture catalogue:
// body and trim, SlotColumns x SlotRows slots of SlotSize (each slot's origin at the centre of
// its floor, front +z), and per slot a volume for box work, a price tag, a label and a point
// about 0.7 m in front where people stand. Also the "Product" template the units start from.
#include <nlohmann/json.hpp>

namespace tillwick {

class Catalogue;
class DisplaySO;

// The template of one display model (a prefab entry, as a content file would hold it).
nlohmann::json DisplayTemplate(const DisplaySO& display);
// Adds every display's template under its FurniturePrefab name, and the "Product" template.
void RegisterDisplayTemplates(const Catalogue& catalogue);

}  // namespace tillwick
