#pragma once
// A checkout's own pair of sounds (scanning an item, a completed payment), played through the
// sound manager so the settings' switches and volumes hold for them too.
#include <string>

#include "engine/runtime/GameObject.h"

namespace tillwick {

class SFXInstance : public tw::Component {
 public:
  std::string m_ScanningProduct = "ScanningProduct";
  std::string m_Checkout = "Checkout";

  void PlayScanningProductSFX();
  void PlayCheckoutSFX();

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
