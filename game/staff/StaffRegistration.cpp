/*
 * Lets content create the staff roster by name, with no fields to read.
 */
#include "game/staff/StaffRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/staff/EmployeeManager.h"

namespace tillwick {

void RegisterStaffComponents() { tw::ComponentRegistry::Register<EmployeeManager>("EmployeeManager"); }

}  // namespace tillwick
