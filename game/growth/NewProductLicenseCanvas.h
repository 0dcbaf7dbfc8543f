#pragma once
// The window that shows the products a bought licence adds: one line per product (the brand,
// then the name in the product-type size and colour), shown with the timed pop-up. Licences
// bought while it shows wait in a queue and follow one after another, a queue interval apart.
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"

namespace tw {
class FieldReader;
class UIElement;
class UIText;
}  // namespace tw

namespace tillwick {

class ProductLicenseManager;

class NewProductLicenseCanvas : public tw::Component {
 public:
  NewProductLicenseCanvas();
  ~NewProductLicenseCanvas() override;

  // UI paths of the fading window and the list its lines go in, resolved at wake.
  std::string m_WindowPath, m_ContentPath;
  // One product line (content/ui/...): the first line and every pooled copy are built from it.
  std::string m_LineLayout;
  nlohmann::json m_LineDocument;
  float m_ProductTypeTextSize = 0.8f;  // the name's size, as a ratio of the line's font size
  tw::Color m_ProductTypeColor{0.95f, 0.76f, 0.31f, 1};
  float m_FadeInDuration = 0.3f;
  float m_WindowLifetime = 4;
  float m_FadeOutDuration = 0.5f;
  float m_LicenseQueueInterval = 0.5f;  // real seconds between two queued windows
  float m_LineSpacing = 6;
  void Configure(tw::FieldReader& fields);

  // Shows the licence's products, or queues the licence while a window shows.
  void Show(int licenseID);

  bool Busy() const { return m_Busy; }
  const std::deque<int>& Queue() const { return m_Queue; }
  int ShownLicense() const { return m_Shown; }
  tw::UIElement* Window() const { return m_Window; }
  // The lines on show, first one first.
  std::vector<tw::UIText*> Lines() const;

  // A product's line: brand, then "<size=" + fontSize x ratio + "><color=#RRGGBB> " + name.
  std::string LineText(int productID, float fontSize) const;

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  void OnLicensePurchased(int licenseID);
  void OnLicensesDisabled();
  void ShowNext();
  void Finish();
  tw::UIElement* TakeLine();
  void Relayout();

  tw::UIElement* m_Window = nullptr;
  tw::UIElement* m_Content = nullptr;
  float m_Chrome = 0;
  tw::UIElement* m_FirstLine = nullptr;
  std::vector<tw::UIElement*> m_ExtraLines;   // on show
  std::vector<tw::UIElement*> m_PooledLines;  // waiting
  ProductLicenseManager* m_Licenses = nullptr;
  bool m_Busy = false;
  std::deque<int> m_Queue;
  int m_Shown = -1;
};

}  // namespace tillwick
