#pragma once
// Named layers (0..31) and masks. "Default" is 0 and "Ignore Raycast" is 2; other names get the
// next free index the first time they are asked for, so content can name any layer it needs.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace tw {

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class Layers {
 public:
  static constexpr int DEFAULT = 0;
  static constexpr int IGNORE_RAYCAST = 2;
  // The index of a layer name, registering it when new; -1 when all 32 are taken.
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  static LayerMask Mask(std::initializer_list<const char*> names);
  static LayerMask MaskOf(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
};

}  // namespace tw
