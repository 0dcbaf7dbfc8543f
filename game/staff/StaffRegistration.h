#pragma once
// Registers the staff's component types for content.
namespace tillwick {
void RegisterStaffComponents();
}
