#include "game/Game.h"

namespace tillwick {

void RegisterGame() {
  // Each subsystem registers its own components here as it lands.
}

}  // namespace tillwick
