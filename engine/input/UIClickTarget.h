#pragma once
// What input scripts need from the UI to click a named element, without the input model knowing
// the UI: the UI's canvas implements it, and the script player finds it among the engine's
// systems.
#include <string>

namespace tw {

class UIClickTarget {
 public:
  virtual ~UIClickTarget() = default;
  // Queues a click on the element at `path` through the pointer (move to its centre, press, and
  // release on the next frame). False when no such element is shown.
  virtual bool ClickPath(const std::string& path) = 0;
};

}  // namespace tw
