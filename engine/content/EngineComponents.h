#pragma once
namespace tw {
// Registers the engine's own component types (lights, cameras, world texts) for content files.
// Libraries with components of their own (physics, navigation, animation) add theirs here too.
void RegisterEngineComponents();
}  // namespace tw
