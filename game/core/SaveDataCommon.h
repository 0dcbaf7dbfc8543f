#pragma once
// Small records used inside many saved records.
#include "engine/runtime/Math.h"
#include "engine/runtime/OrderedMap.h"

namespace tillwick {

// A saved placement in world space.
struct TransformData {
  tw::Vec3 Position;
  tw::Quat Rotation = tw::Quat::Identity();
  TransformData() = default;
  TransformData(tw::Vec3 position, tw::Quat rotation) : Position(position), Rotation(rotation) {}
  bool operator==(const TransformData&) const = default;
};

// Product identifier -> count and product identifier -> price, in insertion order. A display
// slot uses one entry: none is an unlabelled slot, count 0 a labelled empty slot.
struct ItemQuantity {
  tw::OrderedMap<int, int> Products;
  tw::OrderedMap<int, float> ProductPrice;

  ItemQuantity() = default;
  ItemQuantity(const ItemQuantity&) = default;
  ItemQuantity& operator=(const ItemQuantity&) = default;
  ItemQuantity(int productID, float price) {
    Products[productID] = 1;
    ProductPrice[productID] = price;
  }

  int FirstItemID() const { return Products.Empty() ? 0 : Products.FirstKey(); }
  int FirstItemCount() const { return Products.Empty() ? 0 : Products.begin()->second; }
  void SetFirstItemCount(int value) { Products[FirstItemID()] = value; }
  bool HasLabel() const { return FirstItemID() > 0; }
  bool HasProduct() const { return FirstItemID() > 0 && Products.At(FirstItemID()) > 0; }
  bool operator==(const ItemQuantity&) const = default;
};

// A product identifier with a price: the element of every saved price list.
struct Pricing {
  int ProductID = 0;
  float Price = 0;
  Pricing() = default;
  Pricing(int productID, float price) : ProductID(productID), Price(price) {}
  bool operator==(const Pricing&) const = default;
};

}  // namespace tillwick
