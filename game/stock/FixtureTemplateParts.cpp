/*
 * Builds JSON fragments for fixture templates; each function returns a new value and shares no
 * state with the others. LabelPlate is put together from V and Shape, and its component refers to
 * its own child objects by path, so the object names and those paths have to change together.
 */
#include "game/stock/FixtureTemplateParts.h"

namespace tillwick::fixture {

Json V(float x, float y, float z) { return Json::array({x, y, z}); }

Json Shape(const char* kind, Json size, Json offset, const std::string& color, const std::string& texture) {
  Json s = {{"kind", kind}, {"size", std::move(size)}, {"offset", std::move(offset)}, {"color", color}};
  // Made a string so that the text is compared and not the pointer.
  if (std::string(kind) == "bevelbox") s["bevel"] = 0.006;
  if (!texture.empty()) s["texture"] = texture;
  return s;
}

Json LabelPlate(const std::string& slotPath, Json position) {
  // Shape writes no collider key, so the icon's shape is spelled out here. If boxes are centred on
  // their offset, the icon covers x from -0.1 to 0 on a plate reaching from -0.105 to 0.105, and
  // its front at z 0.005 stands 0.001 proud of the plate's 0.004. The product_1 texture lasts
  // until Label::SetProductIcon replaces it.
  Json icon = {{"name", "Icon"},
               {"position", V(-0.05f, 0, 0.002f)},
               {"shapes", Json::array({{{"kind", "box"},
                                        {"size", V(0.1f, 0.055f, 0.006f)},
                                        {"offset", V(0, 0, 0)},
                                        {"color", "#FFFFFF"},
                                        {"texture", "label:product_1"},
                                        {"collider", false}}})}};
  // For a slotPath of "Body/Slot" the icon is looked up as "Body/Slot/Label/Icon", so slotPath
  // must name the object this label is added under.
  return {{"name", "Label"},
          {"layer", "Interactable"},
          {"position", std::move(position)},
          {"shapes", Json::array({Shape("box", V(0.21f, 0.065f, 0.008f), V(0, 0, 0), "#FFF8E7")})},
          {"children", Json::array({icon,
                                    {{"name", "Count"},
                                     {"position", V(0.055f, 0, 0.006f)},
                                     {"components", Json::array({{{"type", "WorldText"},
                                                                  {"FontSize", 0.048},
                                                                  {"Color", "#1E2A33"},
                                                                  {"Rotation", V(0, 180, 0)}}})}}})},
          {"components", Json::array({{{"type", "Label"},
                                       {"m_ProductIconImage", slotPath + "/Label/Icon"},
                                       {"m_IconCanvas", slotPath + "/Label/Icon"},
                                       {"m_ProductCount", slotPath + "/Label/Count"}},
                                      {{"type", "Highlightable"}}})}};
}

}  // namespace tillwick::fixture
