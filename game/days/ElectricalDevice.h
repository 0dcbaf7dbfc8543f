#pragma once
// A powered object (a lamp's lit panel, a fridge, a freezer): every frame while it is active it
// runs up the day's electricity meter at its kind's rate. Put it on the part that is active only
// while the device is on, so a dark lamp costs nothing.
#include "engine/runtime/GameObject.h"
#include "game/core/CatalogueEnums.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class ElectricalDevice : public tw::Component {
 public:
  ExpenseType m_ExpenseType = ExpenseType::INDOOR_LIGHT;

  void Configure(tw::FieldReader& fields);

 protected:
  void Update() override;
};

}  // namespace tillwick
