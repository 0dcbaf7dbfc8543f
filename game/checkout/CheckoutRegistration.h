#pragma once
// Registers the checkout's component types for content.
namespace tillwick {
void RegisterCheckoutComponents();
}
