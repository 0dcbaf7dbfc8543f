/*
 * Shows one purchase notice at a time and holds later ones in a first-in, first-out queue. The
 * manager's purchase event leads to Show, which either queues the ID or starts the pop-up; the
 * pop-up's end callback hides the group, waits the queue interval and calls ShowNext. m_Busy
 * covers the pop-up and a non-empty m_Queue covers the wait, so a purchase at either time joins
 * the back.
 */
#include "game/growth/PurchasedLicenseIndicator.h"

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Tween.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/core/IDManager.h"
#include "game/growth/ProductLicenseManager.h"

namespace tillwick {

void PurchasedLicenseIndicator::Configure(tw::FieldReader& f) {
  f.Read("m_Group", m_GroupPath);
  f.Read("m_Text", m_TextPath);
  f.Read("m_FadeInDuration", m_FadeInDuration);
  f.Read("m_FadeOutDuration", m_FadeOutDuration);
  f.Read("m_TextLifetime", m_TextLifetime);
  f.Read("m_QueueInterval", m_QueueInterval);
}

void PurchasedLicenseIndicator::Awake() {
  tw::UICanvas* canvas = tw::UICanvas::Current();
  if (!canvas) return;
  m_Group = canvas->Find(m_GroupPath);
  if (!m_Group) {
    tw::Log::Warning("PurchasedLicenseIndicator: no UI element \"" + m_GroupPath + "\"");
    return;
  }
  m_Text = canvas->Find<tw::UIText>(m_TextPath);
  m_Group->SetActive(false);
}

// Subscribes here and not in Awake, as the manager's instance may not be set while components are
// still waking.
void PurchasedLicenseIndicator::Start() {
  m_Licenses = ProductLicenseManager::Instance();
  if (!m_Licenses) return;
  m_Licenses->onLicensePurchased.Add(this, &PurchasedLicenseIndicator::OnLicensePurchased);
  m_Licenses->onDisabled.Add(this, &PurchasedLicenseIndicator::OnLicensesDisabled);
}

// Drops the pointer along with both subscriptions, so nothing here reaches a disabled manager.
void PurchasedLicenseIndicator::OnLicensesDisabled() {
  if (m_Licenses) {
    m_Licenses->onLicensePurchased.Remove(this, &PurchasedLicenseIndicator::OnLicensePurchased);
    m_Licenses->onDisabled.Remove(this, &PurchasedLicenseIndicator::OnLicensesDisabled);
  }
  m_Licenses = nullptr;
}

void PurchasedLicenseIndicator::OnLicensePurchased(int licenseID) { Show(licenseID); }

void PurchasedLicenseIndicator::Show(int licenseID) {
  // In the order bought, while one shows or the queue runs down.
  if (m_Busy || !m_Queue.empty()) {
    m_Queue.push_back(licenseID);
    return;
  }
  // Without a group no pop-up would run to its end and clear m_Busy, so this must return before
  // the flag is set.
  if (!m_Group) return;
  IDManager* ids = IDManager::Instance();
  const ProductLicenseSO* licence = ids ? ids->ProductLicenseSO(licenseID) : nullptr;
  m_Busy = true;
  m_Group->SetAlpha(0);
  m_Group->SetActive(true);
  auto life = Life();
  Extensions::OpenAnimation(*m_Group, m_FadeInDuration, m_FadeOutDuration, m_TextLifetime,
                            [this, life] {
                              // The callback may run after this component is gone, so the token is
                              // tested before a member is touched, and again after the wait.
                              if (!life->Alive) return;
                              m_Group->SetActive(false);
                              m_Busy = false;
                              if (m_Queue.empty()) return;
                              tw::Tweens::DelayedCall(
                                  m_QueueInterval,
                                  [this, life] {
                                    if (life->Alive) ShowNext();
                                  },
                                  true);
                            },
                            false);
  if (!m_Text)
    tw::Log::Warning("!!Text is null!!");
  else if (licence)
    m_Text->SetText("Purchased " + licence->LicenseName);
}

void PurchasedLicenseIndicator::ShowNext() {
  if (m_Busy || m_Queue.empty()) return;
  int next = m_Queue.front();
  m_Queue.pop_front();
  std::deque<int> rest;
  // Show queues its ID whenever the queue is non-empty, so the rest is set aside first. With 5, 7,
  // 9 waiting, Show(5) meets an empty queue, and 7 and 9 then go back in order.
  rest.swap(m_Queue);
  Show(next);
  for (int id : rest) m_Queue.push_back(id);
}

}  // namespace tillwick
