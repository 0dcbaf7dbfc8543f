#pragma once
// A licence that unlocks a group of products.
#include <memory>
#include <string>
#include <vector>

#include "game/core/ProductSO.h"

namespace tillwick {

class ProductLicenseSO {
 public:
  int ID = -1;
  std::string LicenseName;
  int RequiredPlayerLevel = 0;
  float PurchasingCost = 0;
  std::vector<std::shared_ptr<const ProductSO>> Products;
};

}  // namespace tillwick
