/*
 * Ties a label to one slot at a time, on a display or on a rack, and shows that slot's icon and
 * count. DisplaySetup or RackSetup binds the slot and shows the label. An interaction then goes
 * through ClearLabel, which clears the bound slot or raises a warning when the slot refuses.
 */
#include "game/stock/Label.h"

#include "engine/content/FieldReader.h"
#include "engine/graphics/Renderables.h"
#include "game/core/ProductLooks.h"
#include "game/player/InteractionWarningType.h"
#include "game/player/WarningSystem.h"
#include "game/stock/DisplaySlot.h"
#include "game/stock/RackSlot.h"

namespace tillwick {

void Label::Configure(tw::FieldReader& f) {
  tw::GameObject* icon = nullptr;
  f.Read("m_ProductIconImage", icon);
  if (icon) {
    m_ProductIconImage = icon->GetComponent<tw::ShapeRenderer>();
    // A null icon is accepted and SetProductIcon then does nothing; an object that cannot show a
    // texture is an error.
    if (!m_ProductIconImage) f.Fail("m_ProductIconImage", "refers to an object without a shape to show the icon on");
  }
  f.Read("m_IconCanvas", m_IconCanvas);
  f.ReadComponent("m_ProductCount", m_ProductCount);
}

bool Label::InstantInteract() {
  ClearLabel();
  // The result is false whether or not the label was cleared.
  return false;
}

bool Label::IsShown() const { return GetGameObject()->ActiveSelf(); }

void Label::SetShown(bool shown) { GetGameObject()->SetActive(shown); }

void Label::SetProductCount(int count) {
  if (m_ProductCount) m_ProductCount->Text = std::to_string(count);
}

const std::string& Label::CountText() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  if (!m_ProductCount) return none;
  const std::string& text = m_ProductCount->Text;
  return text;
}

void Label::DisplaySetup(DisplaySlot* slot) {
  m_DisplaySlot = slot;
  // The other slot kind must be reset, because ClearLabel tests the rack slot first and a leftover
  // one would take the clearing meant for the display.
  m_RackSlot = nullptr;
  SetShown(true);
}

void Label::RackSetup(tillwick::RackSlot* slot) {
  m_RackSlot = slot;
  m_DisplaySlot = nullptr;
  SetShown(true);
}

void Label::DisableTag() { SetShown(false); }

void Label::SetProductIcon(int productID) {
  if (!m_ProductIconImage) return;
  m_ProductIconImage->Texture = std::string(tw::kit::kLabelPrefix) + ProductLabelKey(productID);
}

void Label::ClearLabel() {
  if (m_RackSlot) {
    // The rack slot decides for itself whether it can be cleared; this branch does not hide the
    // label.
    if (!m_RackSlot->ClearLabel())
      if (WarningSystem* warnings = WarningSystem::Instance())
        warnings->RaiseInteractionWarning(InteractionWarningType::DISPLAY_HAS_PRODUCT);
    return;
  }
  if (!m_DisplaySlot) return;
  // A display slot is asked first, so its product data is dropped only once no units stand on it.
  if (m_DisplaySlot->HasProduct()) {
    if (WarningSystem* warnings = WarningSystem::Instance())
      warnings->RaiseInteractionWarning(InteractionWarningType::DISPLAY_HAS_PRODUCT);
    return;
  }
  m_DisplaySlot->ClearProductData();
  DisableTag();
}

}  // namespace tillwick
