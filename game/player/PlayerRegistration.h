#pragma once
namespace tillwick {
// Registers the player's components (movement, input, interaction, hints, outlines, warnings)
// for content files.
void RegisterPlayerComponents();
}  // namespace tillwick
