#pragma once
// The start order of the game's components, written down in one place. Every subsystem adds its
// lines to RegisterStartOrder() in StartOrder.cpp.
namespace tillwick {

// Call once at start-up, before the first scene is built.
void RegisterStartOrder();

}  // namespace tillwick
