#pragma once
// The notice of the day's market moves: one row per moved product (its name and an arrow up or
// down), shown with the timed pop-up on game time, so it waits while the game is paused. The row
// that always exists is the first; further rows are pooled copies under the content list.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "game/pricing/DynamicPriceProduct.h"

namespace tw {
class FieldReader;
class UIElement;
}  // namespace tw

namespace tillwick {

class PriceManager;

class PriceChangeNotification : public tw::Component {
 public:
  PriceChangeNotification();
  ~PriceChangeNotification() override;

  // UI paths, resolved at wake on the current canvas.
  std::string m_NotificationWindowPath;
  std::string m_ContentPath;
  // The row layout (content/ui/...): the first row and every pooled copy are built from it.
  std::string m_RowLayout;
  nlohmann::json m_RowDocument;
  float m_FadeInDuration = 0.3f;
  float m_WindowLifetime = 4;
  float m_FadeOutDuration = 0.5f;
  float m_RowSpacing = 8;
  PriceIcon m_IncreasedPriceIcon;
  PriceIcon m_DecreasedPriceIcon;
  tw::Color m_IncreasedPriceColor{0.37f, 0.75f, 0.48f, 1};
  tw::Color m_DecreasedPriceColor{0.85f, 0.38f, 0.36f, 1};
  void Configure(tw::FieldReader& fields);

  // Fills the rows for the moved products and shows the window (nothing for an empty list).
  void Show(const std::vector<int>& productIDs);

  bool Showing() const { return m_Showing; }
  tw::UIElement* Window() const { return m_NotificationWindow; }
  DynamicPriceProduct* FirstProduct() const { return m_FirstProduct.get(); }
  // The rows on show besides the first.
  const std::vector<DynamicPriceProduct*>& DynamicPriceProducts() const { return m_DynamicPriceProducts; }
  size_t PooledRowCount() const { return m_Pool.size(); }

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  void OnCostsChanged(const std::vector<int>& productIDs);
  void OnPriceManagerDisabled();
  std::unique_ptr<DynamicPriceProduct> MakeRow();
  DynamicPriceProduct* TakeRow();
  void Relayout();
  void Reset();

  tw::UIElement* m_NotificationWindow = nullptr;
  tw::UIElement* m_Content = nullptr;
  float m_Chrome = 0;  // the window's height around its rows
  std::unique_ptr<DynamicPriceProduct> m_FirstProduct;
  std::vector<DynamicPriceProduct*> m_DynamicPriceProducts;
  std::vector<std::unique_ptr<DynamicPriceProduct>> m_Rows;  // every extra row made
  std::vector<DynamicPriceProduct*> m_Pool;                  // extra rows waiting
  PriceManager* m_PriceManager = nullptr;
  bool m_Showing = false;
  int m_Run = 0;  // counts shows, so a reset of an earlier show does not hide a later one
};

// Reads a "PriceIcon" field: a sprite name, or {"Sprite": ..., "Rotation": degrees}.
void ReadPriceIcon(tw::FieldReader& f, const std::string& key, PriceIcon& out);

}  // namespace tillwick
