#pragma once
// Pieces the display and rack templates are both built from: vectors and shapes as the content
// files spell them, and the slot label (a light plate with the product's printed label as its
// icon and the unit count in dark text, readable at 2 m).
#include <nlohmann/json.hpp>
#include <string>

namespace tillwick::fixture {

using Json = nlohmann::json;

Json V(float x, float y, float z);
// A shape of the kit; a bevelled box gets a small bevel. An empty texture leaves it plain.
Json Shape(const char* kind, Json size, Json offset, const std::string& color, const std::string& texture = "");
// The slot's label object, named "Label", at a position in the slot's axes; slotPath is the
// slot object's path in the template (the label's component names its parts through it).
Json LabelPlate(const std::string& slotPath, Json position);

}  // namespace tillwick::fixture
