/*
 * Raises the player's notices and spawns customers' speech bubbles. A raise first tells its
 * listeners, then checks the minimum intervals, and only then stamps the time, counts the notice
 * and opens its panel. Checkout and no-profit notices share one further time stamp, which keeps
 * them apart from each other. Bubbles come from the object pool, and a delayed call returns them
 * unless they have been reused meanwhile.
 */
#include "game/player/WarningSystem.h"

#include "engine/graphics/Renderables.h"
#include "game/ui/SFXManager.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Tween.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIText.h"
#include "game/customers/CustomerSpeech.h"
#include "game/core/Extensions.h"
#include "game/player/PlayerFields.h"

namespace tillwick {

void WarningSystem::Awake() {
  // Panels start hidden; each notice shows its panel for its lifetime.
  for (const std::string* path : {&m_InteractionWarningPanel, &m_CheckoutWarningPanel, &m_NoProfitWarningPanel})
    if (tw::UIElement* panel = FindUI(*path)) panel->SetActive(false);
}

// Notices are rate-limited on real time, so a paused game does not stack them up.
bool WarningSystem::Elapsed(double since, float interval) { return tw::Time::RealTime() - since >= double(interval); }

std::string WarningSystem::InteractionWarningText(InteractionWarningType type) {
  return "<sprite=0> " + SpacedName(InteractionWarningName(type));
}

void WarningSystem::RaiseInteractionWarning(InteractionWarningType type, const std::vector<std::string>& args) {
  // Fires ahead of the interval check, so listeners hear of every raise, including those that show
  // nothing.
  onInteractionWarningRaised.Invoke(type, args);
  // The stamps start far in the past, which lets the first notice through at once.
  if (!Elapsed(m_LastInteractionWarning, m_MinTimeBetweenInteractionWarnings)) return;
  m_LastInteractionWarning = tw::Time::RealTime();
  ++m_InteractionShown;
  m_LastText = InteractionWarningText(type);
  if (auto* text = FindUI<tw::UIText>(m_InteractionWarningText)) text->SetText(m_LastText);
  OpenAnimation(FindUI(m_InteractionWarningPanel), m_InteractionWarningFadeIn, m_InteractionWarningFadeOut,
                m_InteractionWarningLifetime);
}

void WarningSystem::RaiseCheckoutWarning() {
  onCheckoutWarningRaised.Invoke();
  // The sound also comes before the check and plays even when the panel is held back.
  if (SFXManager* sfx = SFXManager::Instance()) sfx->PlayCheckoutWarningSFX();
  if (!Elapsed(m_LastCheckoutWarning, m_MinTimeBetweenCheckoutWarnings) || !Elapsed(m_LastWarning, m_MinTimeBetweenWarnings))
    return;
  // Stamping both clocks holds back the two kinds differently. With the defaults, after a checkout
  // notice at 100 s a no-profit notice can open from 104 s, but another checkout notice only from
  // 110 s.
  m_LastCheckoutWarning = m_LastWarning = tw::Time::RealTime();
  ++m_CheckoutShown;
  OpenAnimation(FindUI(m_CheckoutWarningPanel), m_CheckoutWarningFadeIn, m_CheckoutWarningFadeOut,
                m_CheckoutWarningLifetime);
}

void WarningSystem::RaiseNoProfitWarning() {
  onNoProfitWarningRaised.Invoke();
  if (!Elapsed(m_LastNoProfitWarning, m_MinTimeBetweenCheckoutWarnings) || !Elapsed(m_LastWarning, m_MinTimeBetweenWarnings))
    return;
  m_LastNoProfitWarning = m_LastWarning = tw::Time::RealTime();
  ++m_NoProfitShown;
  OpenAnimation(FindUI(m_NoProfitWarningPanel), m_CheckoutWarningFadeIn, m_CheckoutWarningFadeOut,
                m_NoProfitWarningLifetime);
}

void WarningSystem::OpenAnimation(tw::UIElement* group, float fadeIn, float fadeOut, float lifetime) {
  if (!group) return;
  // The element may be gone by the time the animation ends, so the callback keeps a Ref and checks
  // it instead of holding the raw pointer.
  tw::UIElement::Ref ref(group);
  Extensions::OpenAnimation(*group, fadeIn, fadeOut, lifetime, [ref] {
    if (tw::UIElement* e = ref.Get()) e->SetActive(false);
  }, true);
}

tw::GameObject* WarningSystem::SpawnCustomerSpeech(CustomerSpeechType type, tw::Transform* customer,
                                                   const std::vector<std::string>& args) {
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  if (!pool || !customer) return nullptr;
  // The pool makes bubbles from the prefab of that name.
  const std::string& key = m_CustomerSpeechPrefab;
  tw::GameObject* bubble = pool->Get(key, customer);
  if (!bubble) return nullptr;
  // The remark, and the product it is about on a second line (3D text shows no tags).
  std::string speech = SpacedName(CustomerSpeechName(type));
  // Only the first argument is used; an empty one adds no second line.
  if (!args.empty() && !args[0].empty()) speech += "\n" + tw::RichText::StripTags(args[0]);
  if (auto* bubbleSpeech = bubble->GetComponent<CustomerSpeech>()) {
    bubbleSpeech->Setup(speech);
  } else if (auto* text = bubble->GetComponentInChildren<tw::WorldText>(true)) {
    text->Text = speech;
    text->FontSize = CustomerSpeechFontSize;
    text->Visible = true;
  }
  // A bubble taken again before this timer fires is another speech: only the same use returns it.
  long use = ++m_NextSpeechUse;
  // The newest use number wins. If a bubble is handed out as use 7 and again as use 8, the timer
  // of 7 finds 8 here and leaves the bubble to the later timer.
  m_SpeechUses[bubble] = use;
  tw::Handle<tw::GameObject> handle(bubble);
  tw::Handle<WarningSystem> self(this);
  tw::Tweens::DelayedCall(
      m_CustomerSpeechLifetime,
      [handle, self, use] {
        tw::GameObject* b = handle.Get();
        WarningSystem* ws = self.Get();
        tw::ObjectPool* p = tw::ObjectPool::Current();
        if (!b || !ws || !p || ws->m_SpeechUses[b] != use) return;
        ws->m_SpeechUses.erase(b);
        // Something else may already have taken the bubble out of the world, in which case it must
        // not be returned a second time.
        if (p->IsInWorld(b)) p->Return(b);
      },
      true)
      ->SetLink(*bubble);
  return bubble;
}

}  // namespace tillwick
