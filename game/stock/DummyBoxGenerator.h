#pragma once
// Boxes for layout previews: a plain (not pooled) copy of an open or closed box template of a
// size, for the tools that show how units or boxes lie in a grid.
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"
#include "game/core/CatalogueEnums.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class DummyBoxGenerator : public tw::Component {
 public:
  struct Template {
    std::string Prefab;
    BoxSize Size = BoxSize::_8x8x8;
  };
  std::vector<Template> m_OpenBoxPrefabs, m_ClosedBoxPrefabs;

  void Configure(tw::FieldReader& f);
  // A new copy of the first template of that size (open ones are posed open), or none.
  tw::GameObject* GenerateBox(bool openBox, BoxSize boxSize, tw::Vec3 position, tw::Quat rotation,
                              tw::Transform* parent) const;

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
