/*
 * Keeps a list of option strings and a chosen index, and shows them through two child elements: a
 * caption label and a list panel that starts out hidden. Opening fills the panel with one button
 * per option, and an item's click closes the panel and passes its index to SetValue. The index is
 * what ties these together: it selects the caption's text and the highlighted item, and stays -1
 * while there are no options.
 */
#include "engine/ui/UIDropdown.h"

namespace tw {

UIDropdown::UIDropdown(std::string name) : UIElement(std::move(name)) {
  RaycastTarget = true;
  SizeDelta = {160, 30};
  m_Caption = Add<UIText>("Label", "Label");
  m_Caption->Stretch(8);
  m_Caption->TextColor = {0.2f, 0.2f, 0.2f, 1};
  m_List = Add<UIPanel>("List", "List", ListColor);
  m_List->Overlay = true;
  // Hangs below the dropdown, as wide as it.
  m_List->AnchorMin = {0, 1};
  m_List->AnchorMax = {1, 1};
  m_List->Pivot = {0.5f, 0};
  m_List->SizeDelta = {0, 0};
  m_List->SetActive(false);
}

// The value is kept by index, not by text: with value 2, two new options reset it to 0, while
// value 1 stays and names whatever now stands there. Listeners of onValueChanged are not told.
void UIDropdown::SetOptions(std::vector<std::string> options) {
  Close();
  m_Options = std::move(options);
  if (m_Options.empty()) m_Value = -1;
  else if (m_Value < 0 || m_Value >= static_cast<int>(m_Options.size())) m_Value = 0;
  RefreshCaption();
}

void UIDropdown::SetValue(int value, bool notify) {
  if (value < 0 || value >= static_cast<int>(m_Options.size()) || value == m_Value) return;
  m_Value = value;
  RefreshCaption();
  if (notify) onValueChanged.Invoke(value);
}

const std::string& UIDropdown::CaptionText() const { return m_Caption->Text; }

void UIDropdown::RefreshCaption() {
  m_Caption->FontSize = FontSize;
  m_Caption->TextColor = TextColor;
  m_Caption->Text = m_Value >= 0 ? m_Options[static_cast<size_t>(m_Value)] : std::string();
}

void UIDropdown::Open() {
  // Items are rebuilt on each opening so they always match the options.
  m_List->DestroyChildren();
  m_List->BackgroundColor = ListColor;
  const float itemHeight = SizeDelta.y > 0 ? SizeDelta.y : 30;
  for (size_t i = 0; i < m_Options.size(); ++i) {
    auto* item = m_List->Add<UIButton>("Item " + std::to_string(i), "", m_Options[i]);
    item->AnchorMin = {0, 0};
    item->AnchorMax = {1, 0};
    item->Pivot = {0.5f, 0};
    // Anchored to the panel's top edge with a top pivot, so items stack downward: at height 30,
    // item 2 spans 60 to 90.
    item->AnchoredPosition = {0, itemHeight * static_cast<float>(i)};
    item->SizeDelta = {0, itemHeight};
    item->NormalColor = static_cast<int>(i) == m_Value ? SelectedItemColor : ItemColor;
    item->PressedColor = SelectedItemColor;
    if (UIText* label = item->Label()) {
      label->FontSize = FontSize;
      label->TextColor = TextColor;
    }
    int index = static_cast<int>(i);
    item->onClick.Add(this, [this, index] {
      // Closing only hides the panel, so the button whose click is running is not destroyed here.
      // It comes first so that listeners find the list closed.
      Close();
      SetValue(index);
    });
  }
  m_List->SizeDelta = {0, itemHeight * static_cast<float>(m_Options.size())};
  m_List->SetActive(true);
}

void UIDropdown::Close() { m_List->SetActive(false); }

}  // namespace tw
