/*
 * Turns each frame of an active device into a call that adds to the day's meter, at the rate its
 * configured type selects.
 */
#include "game/days/ElectricalDevice.h"

#include "engine/content/FieldReader.h"
#include "game/days/ExpensesManager.h"

namespace tillwick {

namespace {
const tw::EnumNames<ExpenseType> kExpenseTypes = {{"INDOOR_LIGHT", ExpenseType::INDOOR_LIGHT},
                                                  {"SMALL_FRIDGE", ExpenseType::SMALL_FRIDGE},
                                                  {"LARGE_FRIDGE", ExpenseType::LARGE_FRIDGE},
                                                  {"FREEZER", ExpenseType::FREEZER}};
}  // namespace

void ElectricalDevice::Configure(tw::FieldReader& f) { f.ReadEnum("m_ExpenseType", m_ExpenseType, kExpenseTypes); }

void ElectricalDevice::Update() {
  // Called even while the meter is stopped; IncreaseDailyBill itself decides whether the frame
  // counts.
  if (ExpensesManager* expenses = ExpensesManager::Instance()) expenses->IncreaseDailyBill(m_ExpenseType);
}

}  // namespace tillwick
