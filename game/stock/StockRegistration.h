#pragma once
// The stock subsystem's component types for content files.
namespace tillwick {
void RegisterStockComponents();
}
