/*
 * Ties each component class of the day to the name that content uses for it. Each entry passes a
 * name string, and a class with settings of its own adds a callback that hands the component and
 * its field reader to that class's Configure. The entries do not link the components to one
 * another; that happens at run time, as when ElectricalDevice reaches ExpensesManager through
 * Instance.
 */
#include "game/days/DaysRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/days/AutoPaidBillsCanvas.h"
#include "game/days/AutoPaymentManager.h"
#include "game/days/BankManager.h"
#include "game/days/BillsTab.h"
#include "game/days/CeilingLight.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/days/DailyStatisticsScreen.h"
#include "game/days/DailyStatisticsScreenAnimation.h"
#include "game/days/DayCycleCanvas.h"
#include "game/days/DayCycleManager.h"
#include "game/days/ElectricalDevice.h"
#include "game/days/ExpensesManager.h"
#include "game/days/FinanceHistoryChart.h"
#include "game/days/LightSwitch.h"
#include "game/days/LoanPaymentsTab.h"
#include "game/days/LoansTab.h"
#include "game/days/NextDayInteraction.h"
#include "game/days/StoreLightManager.h"
#include "game/days/StoreStatus.h"
#include "game/days/StoreStatusSign.h"
#include "game/days/StreetLight.h"
#include "game/days/StreetLightManager.h"
#include "game/days/SystemDate.h"
#include "game/days/TimeText.h"

namespace tillwick {

// The strings are independent of the C++ class names: renaming a class leaves its string as it
// was, and changing a string breaks the content that still uses the old one. A new component needs
// its header included above and an entry here.
void RegisterDaysComponents() {
  using tw::ComponentRegistry;
  using tw::FieldReader;
  // The lambda captures nothing and only forwards, so which fields are read is decided in the
  // component's own Configure; a field added there needs no change here.
  ComponentRegistry::Register<DayCycleManager>("DayCycleManager", [](DayCycleManager& c, FieldReader& f) { c.Configure(f); });
  // Without a callback no field reaches the component through its entry. StoreLightManager,
  // ExpensesManager and DailyStatisticsManager below are registered the same way.
  ComponentRegistry::Register<StoreStatus>("StoreStatus");
  ComponentRegistry::Register<StoreStatusSign>("StoreStatusSign", [](StoreStatusSign& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<TimeText>("TimeText", [](TimeText& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<SystemDate>("SystemDate", [](SystemDate& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<DayCycleCanvas>("DayCycleCanvas", [](DayCycleCanvas& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<NextDayInteraction>("NextDayInteraction",
                                                  [](NextDayInteraction& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<CeilingLight>("CeilingLight", [](CeilingLight& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<StoreLightManager>("StoreLightManager");
  ComponentRegistry::Register<LightSwitch>("LightSwitch", [](LightSwitch& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<StreetLight>("StreetLight", [](StreetLight& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<StreetLightManager>("StreetLightManager",
                                                  [](StreetLightManager& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<BankManager>("BankManager", [](BankManager& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<LoansTab>("LoansTab", [](LoansTab& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<LoanPaymentsTab>("LoanPaymentsTab", [](LoanPaymentsTab& c, FieldReader& f) { c.Configure(f); });
  // The rates, default rent and due days do not come from fields: Awake takes them from the
  // catalogue unless settings were given earlier.
  ComponentRegistry::Register<ExpensesManager>("ExpensesManager");
  // Configure reads m_ExpenseType, which picks the rate the device adds per second; until then it
  // counts as INDOOR_LIGHT.
  ComponentRegistry::Register<ElectricalDevice>("ElectricalDevice", [](ElectricalDevice& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<BillsTab>("BillsTab", [](BillsTab& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<AutoPaymentManager>("AutoPaymentManager",
                                                  [](AutoPaymentManager& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<AutoPaidBillsCanvas>("AutoPaidBillsCanvas",
                                                   [](AutoPaidBillsCanvas& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<DailyStatisticsManager>("DailyStatisticsManager");
  ComponentRegistry::Register<DailyStatisticsScreen>("DailyStatisticsScreen",
                                                     [](DailyStatisticsScreen& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<DailyStatisticsScreenAnimation>(
      "DailyStatisticsScreenAnimation", [](DailyStatisticsScreenAnimation& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<FinanceHistoryChart>("FinanceHistoryChart",
                                                   [](FinanceHistoryChart& c, FieldReader& f) { c.Configure(f); });
}

}  // namespace tillwick
