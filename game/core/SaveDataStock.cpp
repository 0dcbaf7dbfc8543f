// The catalogue look-ups of saved stock records (kept apart so that reading a save needs no
// catalogue).
#include "game/core/SaveDataStock.h"

#include "game/core/IDManager.h"

namespace tillwick {

const ProductSO* BoxData::Product() const {
  IDManager* ids = IDManager::Instance();
  return ids ? ids->ProductSO(ProductID) : nullptr;
}

}  // namespace tillwick
