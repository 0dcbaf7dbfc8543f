/*
 * Adds the ordering commands and a "computer" entry to the console's state. The entry is put
 * together from the live shop, interaction and operating system whenever the callback runs, and
 * changes none of them. It is null without a shop, and single fields turn null or false when their
 * source is absent.
 */
#include "game/computer/ComputerCommands.h"

#include <cmath>

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Rounding.h"
#include "game/computer/BaseWindow.h"
#include "game/computer/Computer.h"
#include "game/computer/ComputerInteraction.h"
#include "game/computer/ComputerOperatingSystem.h"
#include "game/computer/OrderingCommands.h"
#include "game/computer/ShopManager.h"

namespace tillwick {

namespace {
using Json = nlohmann::ordered_json;
double Round(float v, int decimals) { return tw::RoundHalfEven(double(v), decimals); }
}  // namespace

void RegisterComputerCommands(tw::CommandRegistry& registry) {
  RegisterOrderingCommands(registry);
  registry.AddStateMember("computer", []() -> Json {
    ShopManager* shop = ShopManager::Instance();
    if (!shop) return nullptr;
    // Looked up above the shop's object; if there is none, position and yaw are left out.
    Computer* computer = shop->GetGameObject()->GetComponentInParent<Computer>();
    ComputerInteraction* mode = ComputerInteraction::Instance();
    Json j = Json::object();
    j["open"] = shop->IsShopPanelShown();
    // The interaction is also enabled while the computer is carried, so that case is excluded.
    // Open without seated means the desktop is shown with nobody sitting at it.
    j["seated"] = mode && mode->Enable() && !mode->PlacingMode();
    j["placing"] = mode && mode->PlacingMode();
    const std::vector<tw::UIElement*>& panels = shop->Panels;
    int panel = shop->SelectedPanel();
    // The selected index can lie outside the list, as with a negative one for no panel; the name
    // is then null.
    j["panel"] = panel >= 0 && panel < int(panels.size()) ? Json(panels[size_t(panel)]->Name) : Json(nullptr);
    BaseWindow* app = ComputerOperatingSystem::Instance() ? ComputerOperatingSystem::Instance()->CurrentWindow() : nullptr;
    j["app"] = app ? Json(app->WindowName) : Json(nullptr);
    j["cart"] = shop->CartWindowShown();
    if (computer) {
      const tw::Transform& t = computer->GetTransform();
      tw::Vec3 p = t.Position();
      j["position"] = {Round(p.x, 2), Round(p.y, 2), Round(p.z, 2)};
      // Brings the angle into 0 to 360 before rounding: -90 becomes 270, and 90 becomes 450 and
      // then 90 again.
      j["yaw"] = Round(std::fmod(t.Rotation().EulerAngles().y + 360.0f, 360.0f), 1);
    }
    return j;
  });
}

}  // namespace tillwick
