#pragma once
// The morning's pop-up of what was paid automatically: one line per payment ("RENT   -$45.00",
// the amount in the negative colour), sized to its lines, faded in over the store and out again
// after its lifetime. It never catches the pointer, so the player walks and looks on meanwhile.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/UIElement.h"
#include "game/core/SaveDataFinance.h"

namespace tw {
class FieldReader;
class UIText;
}  // namespace tw

namespace tillwick {

class AutoPaidBillsCanvas : public tw::Component {
 public:
  float m_FadeInDuration = 0.3f;
  float m_FadeOutDuration = 0.5f;
  float m_LifetimeDuration = 5;  // seconds from the start of the fade-in
  tw::Color m_NegativeTextColor{0.85f, 0.38f, 0.36f, 1};
  float m_LineSpacing = 6;
  float m_BottomPadding = 20;

  void Configure(tw::FieldReader& fields);
  // Direct wiring (tests, code-built screens): the fading group, the window and the content list.
  void SetElements(tw::UIElement* group, tw::UIElement* window, tw::UIElement* content);

  // Shows one line per record; an empty list shows nothing.
  void ShowAutoPaidBills(const std::vector<std::shared_ptr<PlayerPaymentData>>& paid);
  // The text of one line, at the line's font size.
  std::string LineText(const PlayerPaymentData& data, float fontSize) const;

  bool Showing() const { return !m_ShownLines.empty(); }
  const std::vector<tw::UIText*>& ShownLines() const { return m_ShownLines; }
  size_t PooledLineCount() const { return m_PooledLines.size(); }
  tw::UIElement* Window() const { return m_Window.Get(); }

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  void ResolveElements();
  tw::UIText* TakeLine();
  void ReturnLines();
  void Relayout();
  tw::Routine RelayoutNextFrame();

  std::string m_GroupPath, m_WindowPath, m_ContentPath;
  std::string m_LineTemplatePath;
  nlohmann::json m_LineTemplate;

  tw::UIElement::Ref m_Group, m_Window, m_Content;
  std::vector<tw::UIText*> m_ShownLines;
  std::vector<tw::UIText*> m_PooledLines;  // inactive children of the content list
  // Counts the shows, so the end of an earlier one leaves a later one's lines alone.
  int m_Show = 0;
};

}  // namespace tillwick
