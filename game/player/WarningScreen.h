#pragma once
// A full-screen notice the tutorial shows and hides.
#include <string>

#include "engine/runtime/Singleton.h"

namespace tillwick {

class WarningScreen : public tw::Singleton<WarningScreen> {
 public:
  std::string m_Screen = "PlayerHUD/WarningScreen";

  bool Show() const;
  void SetShow(bool show);

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  bool m_Show = false;
};

}  // namespace tillwick
