#include "game/core/CatalogueEnums.h"

#include <array>

namespace tillwick {

namespace {
constexpr std::array<const char*, 4> kDisplayNames{"FREEZER", "FRIDGE", "CRATE", "SHELF"};
constexpr std::array<const char*, kBoxSizeCount> kBoxNames{"_8x8x8",    "_20x10x7",  "_20x20x10", "_20x20x20",
                                                           "_30x20x20", "_15x15x15", "_40x26x26"};
constexpr std::array<const char*, 2> kCheckoutNames{"MANUAL", "SELF_CHECKOUT"};
constexpr std::array<const char*, 4> kExpenseNames{"INDOOR_LIGHT", "SMALL_FRIDGE", "LARGE_FRIDGE", "FREEZER"};

template <size_t N>
const char* NameAt(const std::array<const char*, N>& names, int index) {
  return index >= 0 && size_t(index) < N ? names[size_t(index)] : "UNKNOWN";
}
template <size_t N>
int IndexOf(const std::array<const char*, N>& names, const std::string& name) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return int(i);
  return -1;
}
}  // namespace

const char* DisplayTypeName(DisplayType type) { return NameAt(kDisplayNames, int(type)); }
const char* BoxSizeName(BoxSize size) { return NameAt(kBoxNames, int(size)); }
const char* CheckoutTypeName(CheckoutType type) { return NameAt(kCheckoutNames, int(type)); }
const char* ExpenseTypeName(ExpenseType type) { return NameAt(kExpenseNames, int(type)); }

std::optional<DisplayType> DisplayTypeFromName(const std::string& name) {
  int i = IndexOf(kDisplayNames, name);
  if (i < 0) return std::nullopt;
  return DisplayType(i);
}
std::optional<BoxSize> BoxSizeFromName(const std::string& name) {
  int i = IndexOf(kBoxNames, name);
  if (i < 0) return std::nullopt;
  return BoxSize(i);
}
std::optional<CheckoutType> CheckoutTypeFromName(const std::string& name) {
  int i = IndexOf(kCheckoutNames, name);
  if (i < 0) return std::nullopt;
  return CheckoutType(i);
}

BoxDimensions BoxSizeDimensions(BoxSize size) {
  switch (size) {
    case BoxSize::_8x8x8: return {0.08f, 0.08f, 0.08f};
    case BoxSize::_20x10x7: return {0.20f, 0.07f, 0.10f};
    case BoxSize::_20x20x10: return {0.20f, 0.10f, 0.20f};
    case BoxSize::_20x20x20: return {0.20f, 0.20f, 0.20f};
    case BoxSize::_30x20x20: return {0.30f, 0.20f, 0.20f};
    case BoxSize::_15x15x15: return {0.15f, 0.15f, 0.15f};
    case BoxSize::_40x26x26: return {0.40f, 0.26f, 0.26f};
  }
  return {};
}

}  // namespace tillwick
