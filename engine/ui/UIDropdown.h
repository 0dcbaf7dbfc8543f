#pragma once
// A choice of one option. A click opens the list below it (drawn above everything else, children
// "List/Item N"); clicking an item picks it and closes the list, a press elsewhere closes it.
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"

namespace tw {

class UIDropdown : public UIElement {
 public:
  explicit UIDropdown(std::string name = {});
  UIElementKind Kind() const override { return UIElementKind::DROPDOWN; }

  Color BackgroundColor{1, 1, 1, 1};
  Color ListColor{1, 1, 1, 1};
  // The caption's and the items' text; the items take the caption's look.
  float FontSize = 25;
  Color TextColor{0.2f, 0.2f, 0.2f, 1};
  Color ItemColor{1, 1, 1, 1};
  Color SelectedItemColor{0.78f, 0.78f, 0.78f, 1};
  Event<int> onValueChanged;

  const std::vector<std::string>& Options() const { return m_Options; }
  // Keeps the value when it is still an option, else 0 (-1 with no options); closes the list.
  void SetOptions(std::vector<std::string> options);
  int Value() const { return m_Value; }
  // Out-of-range values are ignored.
  void SetValue(int value, bool notify = true);
  const std::string& CaptionText() const;

  bool IsOpen() const { return m_List && m_List->ActiveSelf(); }
  void Open();
  void Close();
  UIText* Caption() const { return m_Caption; }
  UIPanel* List() const { return m_List; }

 protected:
  bool HandlesPress() const override { return true; }
  void OnClick(const UIPointerEvent&) override { IsOpen() ? Close() : Open(); }
  void OnOutsidePress() override { Close(); }

 private:
  void RefreshCaption();
  std::vector<std::string> m_Options;
  int m_Value = -1;
  UIText* m_Caption = nullptr;
  UIPanel* m_List = nullptr;
};

}  // namespace tw
