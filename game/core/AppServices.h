#pragma once
// The advertising and app services the game asks for: rewarded videos, interstitials, the
// rating prompt and two web pages (their addresses come from content). The shipped services make
// no network request; they only write what was asked to the log.
#include <functional>
#include <memory>
#include <string>

namespace tillwick {

class AppServices {
 public:
  virtual ~AppServices() = default;
  // `onFinished(true)` when a video was watched to the end; may never be called.
  virtual void ShowRewardedVideo(std::function<void(bool watched)> onFinished) = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRatingPrompt() = 0;
  virtual void OpenPrivacyPage(const std::string& address) = 0;
  virtual void OpenOtherAppsPage(const std::string& address) = 0;

  // The services in use (the logging ones unless replaced).
  static AppServices& Current();
  static void Set(std::unique_ptr<AppServices> services);
};

class LoggingAppServices : public AppServices {
 public:
  void ShowRewardedVideo(std::function<void(bool watched)> onFinished) override;
  void ShowInterstitial() override;
  void ShowRatingPrompt() override;
  void OpenPrivacyPage(const std::string& address) override;
  void OpenOtherAppsPage(const std::string& address) override;
};

}  // namespace tillwick
