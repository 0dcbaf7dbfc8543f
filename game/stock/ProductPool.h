#pragma once
// Units are pooled per product: each product has its own template, the catalogue's ProductPrefab
// with the product's look (body, label band, cap; origin at the bottom centre) built on it, so a
// unit taken from the pool is ready to stand on a shelf, in a box or on a belt.
#include <string>

namespace tw {
class Transform;
}

namespace tillwick {

class Product;
class ProductSO;

class ProductPool {
 public:
  // The pool key of a product's units ("Product_7").
  static std::string KeyOf(int productID);
  // A unit under parent at the template's local pose and scale; null (logged) without a pool or
  // when the product's template cannot be built.
  static Product* Get(const ProductSO& product, tw::Transform* parent);
  static void Return(Product* unit);
};

}  // namespace tillwick
