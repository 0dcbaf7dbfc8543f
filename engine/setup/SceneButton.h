#pragma once
// A UI button that loads a scene when clicked (menus authored as content use it).
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/ui/UIElement.h"

namespace tw {

class SceneButton : public Component {
 public:
  std::string Button;  // path of a UIButton on the canvas
  std::string Scene;

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }
};

}  // namespace tw
