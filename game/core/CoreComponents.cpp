#include "game/core/CoreComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveManager.h"

namespace tillwick {

void RegisterCoreComponents() {
  tw::ComponentRegistry::Register<SaveManager>("SaveManager", [](SaveManager& c, tw::FieldReader& f) {
    int backups = c.MaxBackupCount();
    f.Read("m_MaxBackupCount", backups);
    c.SetMaxBackupCount(backups);
    float interval = 5.0f;
    f.Read("m_ErrorInterval", interval);
    c.SetErrorInterval(interval);
  });
  tw::ComponentRegistry::Register<IDManager>("IDManager");
  tw::ComponentRegistry::Register<MoneyManager>("MoneyManager");
}

}  // namespace tillwick
