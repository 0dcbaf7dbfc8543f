#pragma once
// The furniture's component types for content files.
namespace tillwick {
void RegisterFurnitureComponents();
}
