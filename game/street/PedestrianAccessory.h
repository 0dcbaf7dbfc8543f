#pragma once
// Something a walker carries (a bag, a backpack, a cap): shapes that ride on one bone of the
// walker's humanoid. Its own shapes take a colour drawn anew each time the walker comes out of a
// building; shapes on its children keep theirs.
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class PedestrianAccessory : public tw::Component {
 public:
  std::string m_Bone = "HandR";  // Hips, Torso, Head, HandL or HandR
  std::vector<tw::Color> m_Colors;

  void Configure(tw::FieldReader& fields);

 protected:
  void OnEnable() override;
  void Start() override;
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
