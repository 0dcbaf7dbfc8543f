#pragma once
// The short notice "Purchased <licence>" after a licence is bought, shown with the timed pop-up;
// licences bought while it shows follow one after another, a queue interval apart.
#include <deque>
#include <string>

#include "engine/runtime/GameObject.h"

namespace tw {
class FieldReader;
class UIElement;
class UIText;
}  // namespace tw

namespace tillwick {

class ProductLicenseManager;

class PurchasedLicenseIndicator : public tw::Component {
 public:
  // UI paths of the fading group and its text, resolved at wake.
  std::string m_GroupPath, m_TextPath;
  float m_FadeInDuration = 0.3f;
  float m_FadeOutDuration = 0.5f;
  float m_TextLifetime = 2.5f;
  float m_QueueInterval = 0.5f;  // real seconds
  void Configure(tw::FieldReader& fields);

  void Show(int licenseID);

  bool Busy() const { return m_Busy; }
  const std::deque<int>& Queue() const { return m_Queue; }
  tw::UIElement* Group() const { return m_Group; }
  tw::UIText* Text() const { return m_Text; }

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  void OnLicensePurchased(int licenseID);
  void OnLicensesDisabled();
  void ShowNext();

  tw::UIElement* m_Group = nullptr;
  tw::UIText* m_Text = nullptr;
  ProductLicenseManager* m_Licenses = nullptr;
  bool m_Busy = false;
  std::deque<int> m_Queue;
};

}  // namespace tillwick
