#pragma once
// The small enumerations shared by the catalogue and the saved records.
#include <optional>
#include <string>

namespace tillwick {

// The only kind of display a product may stand on.
enum class DisplayType { FREEZER = 0, FRIDGE = 1, CRATE = 2, SHELF = 3 };

// Cardboard box models; names give the box's dimensions in centimetres (width x depth x height).
// The numbers are stable identifiers, not a size order.
enum class BoxSize {
  _8x8x8 = 0,
  _20x10x7 = 1,
  _20x20x10 = 2,
  _20x20x20 = 3,
  _30x20x20 = 4,
  _15x15x15 = 5,
  _40x26x26 = 6
};
constexpr int kBoxSizeCount = 7;

enum class CheckoutType { MANUAL = 0, SELF_CHECKOUT = 1 };

// Indexes the per-second rates of the expense settings, in this order.
enum class ExpenseType { INDOOR_LIGHT = 0, SMALL_FRIDGE = 1, LARGE_FRIDGE = 2, FREEZER = 3 };

const char* DisplayTypeName(DisplayType type);
const char* BoxSizeName(BoxSize size);
const char* CheckoutTypeName(CheckoutType type);
const char* ExpenseTypeName(ExpenseType type);

std::optional<DisplayType> DisplayTypeFromName(const std::string& name);
std::optional<BoxSize> BoxSizeFromName(const std::string& name);
std::optional<CheckoutType> CheckoutTypeFromName(const std::string& name);

// Inner dimensions of a box model in metres (x width, y height, z depth), read from its name.
struct BoxDimensions {
  float x = 0, y = 0, z = 0;
};
BoxDimensions BoxSizeDimensions(BoxSize size);

}  // namespace tillwick
