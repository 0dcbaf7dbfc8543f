/*
 * Keeps a vertical stack of rows inside a clipped rect. Rows enter through TakeRow and leave
 * through ReturnRow, which hides them but keeps them under Content. OnLayout measures the active
 * ones and sets the scroll limit, and dragging or the wheel moves the offset within the limit from
 * the last layout.
 */
#include "engine/ui/UIScrollList.h"

#include <algorithm>

namespace tw {

UIScrollList::UIScrollList(std::string name) : UIElement(std::move(name)) {
  RaycastTarget = true;
  SizeDelta = {400, 300};
  m_Content = Add("Content");
  m_Content->AnchorMin = {0, 0};
  m_Content->AnchorMax = {1, 0};
  m_Content->Pivot = {0.5f, 0};
  m_Content->SizeDelta = {0, 0};
}

UIElement* UIScrollList::TakeRow() {
  UIElement* row = nullptr;
  if (!m_Pool.empty()) {
    row = m_Pool.back();
    m_Pool.pop_back();
  } else if (m_Factory) {
    auto made = m_Factory();
    if (!made) return nullptr;
    row = m_Content->AddChild(std::move(made));
  } else {
    return nullptr;
  }
  // List order is child order, so a reused row must leave its old place and go to the end.
  row->SetSiblingIndex(m_Content->Children().size());
  row->SetActive(true);
  return row;
}

void UIScrollList::ReturnRow(UIElement* row) {
  if (!row || row->Parent() != m_Content || !row->ActiveSelf()) return;
  // A row pooled twice would be handed out to two callers.
  if (std::find(m_Pool.begin(), m_Pool.end(), row) != m_Pool.end()) return;
  row->SetActive(false);
  m_Pool.push_back(row);
}

void UIScrollList::ReturnAllRows() {
  for (UIElement* row : ActiveRows()) ReturnRow(row);
}

std::vector<UIElement*> UIScrollList::ActiveRows() const {
  std::vector<UIElement*> rows;
  for (auto& c : m_Content->Children())
    if (c->ActiveSelf()) rows.push_back(c.get());
  return rows;
}

void UIScrollList::OnDrag(const UIPointerEvent& e) {
  float s = WorldScale().y > 1e-6f ? WorldScale().y : 1;
  SetScrollOffset(m_Offset - e.Delta.y / s);
}

void UIScrollList::OnScroll(float v) { SetScrollOffset(m_Offset - v * ScrollSensitivity); }

void UIScrollList::OnLayout() {
  float y = Padding;
  bool any = false;
  for (auto& c : m_Content->Children()) {
    if (!c->ActiveSelf()) continue;
    if (any) y += Spacing;
    any = true;
    c->AnchorMin = {0, 0};
    c->AnchorMax = {1, 0};
    c->Pivot = {0.5f, 0};
    // With Padding and Spacing 4, two rows of height 50 sit at 4 and 58, and the content is 112
    // high. A list 100 high then scrolls by up to 12.
    c->AnchoredPosition = {0, y};
    c->SizeDelta.x = -2 * Padding;
    y += c->SizeDelta.y;
  }
  m_ContentHeight = y + Padding;
  m_MaxScroll = std::max(0.0f, m_ContentHeight - LocalRect().h);
  m_Offset = Clamp(m_Offset, 0, m_MaxScroll);
  m_Content->SizeDelta = {0, m_ContentHeight};
  m_Content->AnchoredPosition = {0, -m_Offset};
}

}  // namespace tw
