/*
 * Reads layer masks from content and finds UI elements in the current canvas. A mask is built in a
 * local and handed over at the end, and a missing key leaves the caller's default standing.
 */
#include "game/furniture/FurnitureFields.h"

#include "engine/ui/UICanvas.h"

namespace tillwick::furniture {

void ReadMask(tw::FieldReader& f, const std::string& key, tw::LayerMask& out) {
  if (!f.Has(key)) return;
  const nlohmann::json* v = f.Raw(key);
  if (v->is_number()) {
    tw::LayerMask mask = out;
    f.Read(key, mask);
    out = mask;
    return;
  }
  if (!v->is_array()) f.Fail(key, "is not a list of layer names");
  // An empty list is accepted and replaces the default with 0, a mask of no layers.
  tw::LayerMask mask = 0;
  for (const auto& name : *v) {
    if (!name.is_string()) f.Fail(key, "is not a list of layer names");
    int layer = tw::Layers::NameToLayer(name.get<std::string>());
    if (layer < 0) f.Fail(key, "names more layers than there are");
    mask |= tw::Layers::MaskOf(layer);
  }
  out = mask;
}

tw::UIElement* FindElement(const std::string& path) {
  tw::UICanvas* canvas = tw::UICanvas::Current();
  if (!canvas || path.empty()) return nullptr;
  return canvas->Find(path);
}

}  // namespace tillwick::furniture
