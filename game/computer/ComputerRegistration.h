#pragma once
// The computer's component types for content files and its kinds of desktop elements for UI
// layouts (windows, app windows, tab managers, tabs).
namespace tillwick {
void RegisterComputerComponents();
}
