#pragma once
// The player-facing notices: the interaction warning panel ("<sprite=0> FULL BOX"), the checkout
// and no-profit notices, each held back by minimum intervals, and customers' speech bubbles.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Singleton.h"
#include "game/player/InteractionWarningType.h"

namespace tw {
class UIElement;
}

namespace tillwick {

class WarningSystem : public tw::Singleton<WarningSystem> {
 public:
  // Panels, by their paths in the canvas.
  std::string m_InteractionWarningPanel = "PlayerHUD/Warnings/Interaction";
  std::string m_InteractionWarningText = "PlayerHUD/Warnings/Interaction/Text";
  std::string m_CheckoutWarningPanel = "PlayerHUD/Warnings/Checkout";
  std::string m_NoProfitWarningPanel = "PlayerHUD/Warnings/NoProfit";

  float m_MinTimeBetweenInteractionWarnings = 1.5f;
  float m_MinTimeBetweenCheckoutWarnings = 10.0f;
  float m_MinTimeBetweenWarnings = 4.0f;
  float m_InteractionWarningFadeIn = 0.2f;
  float m_InteractionWarningFadeOut = 0.3f;
  float m_InteractionWarningLifetime = 1.5f;
  float m_CheckoutWarningFadeIn = 0.3f;
  float m_CheckoutWarningFadeOut = 0.5f;
  float m_CheckoutWarningLifetime = 3.0f;
  float m_NoProfitWarningLifetime = 3.0f;

  // Speech bubbles: the pooled prefab and how long one stays (real seconds).
  std::string m_CustomerSpeechPrefab = "CustomerSpeech";
  float m_CustomerSpeechLifetime = 3.0f;
  float CustomerSpeechFontSize = 0.12f;

  tw::Event<InteractionWarningType, const std::vector<std::string>&> onInteractionWarningRaised;
  tw::Event<> onCheckoutWarningRaised;
  tw::Event<> onNoProfitWarningRaised;

  void RaiseInteractionWarning(InteractionWarningType type, const std::vector<std::string>& args = {});
  void RaiseCheckoutWarning();
  void RaiseNoProfitWarning();
  // The bubble, attached to the speaker; null when no bubble could be made.
  tw::GameObject* SpawnCustomerSpeech(CustomerSpeechType type, tw::Transform* customer,
                                      const std::vector<std::string>& args = {});

  // How many times each notice was actually shown (the panel opened).
  int InteractionWarningsShown() const { return m_InteractionShown; }
  int CheckoutWarningsShown() const { return m_CheckoutShown; }
  int NoProfitWarningsShown() const { return m_NoProfitShown; }
  const std::string& LastInteractionWarningText() const { return m_LastText; }

  static std::string InteractionWarningText(InteractionWarningType type);

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  static bool Elapsed(double since, float interval);
  void OpenAnimation(tw::UIElement* group, float fadeIn, float fadeOut, float lifetime);

  double m_LastInteractionWarning = -1e9;
  double m_LastCheckoutWarning = -1e9;
  double m_LastNoProfitWarning = -1e9;
  double m_LastWarning = -1e9;  // checkout or no-profit
  int m_InteractionShown = 0, m_CheckoutShown = 0, m_NoProfitShown = 0;
  std::string m_LastText;
  std::unordered_map<const tw::GameObject*, long> m_SpeechUses;
  long m_NextSpeechUse = 0;
};

}  // namespace tillwick
