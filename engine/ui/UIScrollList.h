#pragma once
// A vertical list that clips its rows to its own rect and scrolls by dragging and by the wheel.
// Rows live under the child "Content" and are stacked top to bottom (each row keeps its height,
// SizeDelta.y, and is stretched to the list's width). Rows come from a pool: TakeRow() reuses a
// returned row or makes one with the row factory; ReturnRow() hides it for the next TakeRow.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/UIElement.h"

namespace tw {

class UIScrollList : public UIElement {
 public:
  using RowFactory = std::function<std::unique_ptr<UIElement>()>;

  explicit UIScrollList(std::string name = {});
  UIElementKind Kind() const override { return UIElementKind::SCROLL_LIST; }

  Color BackgroundColor{0, 0, 0, 0};
  float Spacing = 4;
  float Padding = 4;
  // Reference pixels per wheel step.
  float ScrollSensitivity = 60;

  UIElement* Content() const { return m_Content; }
  void SetRowFactory(RowFactory factory) { m_Factory = std::move(factory); }
  // A row at the end of the list, active (null without a factory or when it makes none).
  UIElement* TakeRow();
  void ReturnRow(UIElement* row);
  void ReturnAllRows();
  // Rows taken and not returned, in list order.
  std::vector<UIElement*> ActiveRows() const;
  size_t PooledRowCount() const { return m_Pool.size(); }

  // Distance scrolled from the top (0) to MaxScroll(), in reference pixels.
  float ScrollOffset() const { return m_Offset; }
  void SetScrollOffset(float offset) { m_Offset = Clamp(offset, 0, MaxScroll()); }
  float MaxScroll() const { return m_MaxScroll; }
  float ContentHeight() const { return m_ContentHeight; }
  void ScrollToTop() { m_Offset = 0; }

 protected:
  bool HandlesDrag() const override { return true; }
  bool HandlesScroll() const override { return true; }
  bool ClipsChildren() const override { return true; }
  void OnDrag(const UIPointerEvent& e) override;
  void OnScroll(float v) override;
  void OnLayout() override;

 private:
  UIElement* m_Content = nullptr;
  RowFactory m_Factory;
  std::vector<UIElement*> m_Pool;  // inactive rows kept under Content
  float m_Offset = 0;
  float m_MaxScroll = 0;
  float m_ContentHeight = 0;
};

}  // namespace tw
