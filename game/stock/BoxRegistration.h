#pragma once
// The box generator's and the inventory's component types for content files.
namespace tillwick {
void RegisterBoxComponents();
}
