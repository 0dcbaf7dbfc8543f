#pragma once
// The new game's gift: once per save, a stack of full boxes of one product at the gift spot, one
// unit of height apart, each a new box in the inventory. The save game's MysteryBox flag says the
// gift was given.
#include "engine/runtime/GameObject.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class MysteryBox : public tw::Component {
 public:
  int m_Product = -1;  // catalogue product
  int m_Count = 0;     // boxes

  void Configure(tw::FieldReader& f);

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
