/*
 * Keeps one process-wide table of 32 layer names, which NameToLayer searches and extends, and
 * which the name lookup and the masks rely on.
 */
#include "engine/runtime/Layers.h"

#include <array>

namespace tw {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> n = [] {
    std::array<std::string, 32> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
  auto& n = Names();
  for (int i = 0; i < 32; ++i)
    if (n[size_t(i)] == name) return i;
  // New names go into free slots from 8 up, so the first one gets 8, while 3, 6 and 7 stay
  // unnamed.
  for (int i = 8; i < 32; ++i)
    if (n[size_t(i)].empty()) {
      n[size_t(i)] = name;
      return i;
    }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return "";
  return Names()[size_t(layer)];
}

LayerMask Layers::Mask(std::initializer_list<const char*> names) {
  LayerMask m = 0;
  for (const char* n : names) m |= MaskOf(NameToLayer(n));
  return m;
}

}  // namespace tw
