#include "game/core/AppServices.h"

#include "engine/runtime/Log.h"

namespace tillwick {

namespace {
std::unique_ptr<AppServices>& Slot() {
  static std::unique_ptr<AppServices> services = std::make_unique<LoggingAppServices>();
  return services;
}
}  // namespace

AppServices& AppServices::Current() { return *Slot(); }
void AppServices::Set(std::unique_ptr<AppServices> services) {
  Slot() = services ? std::move(services) : std::make_unique<LoggingAppServices>();
}

void LoggingAppServices::ShowRewardedVideo(std::function<void(bool)> onFinished) {
  tw::Log::Info("Services: rewarded video requested (no video service)");
  if (onFinished) onFinished(false);
}
void LoggingAppServices::ShowInterstitial() { tw::Log::Info("Services: interstitial requested (no advert service)"); }
void LoggingAppServices::ShowRatingPrompt() { tw::Log::Info("Services: rating prompt requested"); }
void LoggingAppServices::OpenPrivacyPage(const std::string& address) {
  tw::Log::Info("Services: privacy page requested (" + address + ")");
}
void LoggingAppServices::OpenOtherAppsPage(const std::string& address) {
  tw::Log::Info("Services: other apps page requested (" + address + ")");
}

}  // namespace tillwick
