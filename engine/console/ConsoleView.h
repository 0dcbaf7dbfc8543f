#pragma once
// The console overlay on the UI canvas, built from its authored layout (content/ui/console.json):
// a full-screen root that catches the pointer, a window with the lines of the scroll-back, a
// scroll bar and the input line. The layout names these parts:
//
//   Console                       the root (hidden while the console is closed)
//   Console/Window/Lines          the area the lines fill, bottom line last
//   Console/Window/Lines/Answer   text templates (kept hidden) whose size, colour and height
//   Console/Window/Lines/Echo     each line of that kind copies: answers, the "> command"
//   Console/Window/Lines/Error    lines and errors
//   Console/Window/Input          the input line (an input field)
//   Console/Window/ScrollBar/Thumb  optional: shows which part of the scroll-back is in view
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/UIElement.h"

namespace tw {

class UICanvas;
class UIInputField;
class UIText;

struct ConsoleLine {
  enum class Kind { ANSWER, ECHO, ERROR };
  Kind LineKind = Kind::ANSWER;
  std::string Text;
};

class ConsoleView {
 public:
  ConsoleView() = default;
  ~ConsoleView();
  ConsoleView(const ConsoleView&) = delete;
  ConsoleView& operator=(const ConsoleView&) = delete;

  // Checks that a layout builds and has the parts above; the game checks it when content loads.
  static bool Check(const nlohmann::json& layout, const std::string& source, std::string& error);

  // Puts the overlay on the canvas, hidden, above every other screen.
  bool Build(UICanvas& canvas, const nlohmann::json& layout, const std::string& source, std::string& error);
  bool Built() const { return m_Root.Get() != nullptr; }
  void Show(bool show);

  UIInputField* Field() const;
  UIElement* Root() const { return m_Root.Get(); }
  // Lines that fit in the area as last laid out.
  int VisibleRows() const;
  // Shows the lines ending `fromBottom` lines above the newest.
  void Refresh(const std::deque<ConsoleLine>& lines, size_t fromBottom);
  // The texts of the rows now shown, top to bottom (tests look at what a player sees).
  std::vector<std::string> ShownRows() const;

  static constexpr int kSortOrder = 30000;

 private:
  UIText* MakeRow(ConsoleLine::Kind kind);
  const UIText* Template(ConsoleLine::Kind kind) const;

  UIElement::Ref m_Root;
  UIElement* m_Lines = nullptr;
  UIInputField* m_Field = nullptr;
  UIElement* m_Thumb = nullptr;
  const UIText* m_Templates[3] = {nullptr, nullptr, nullptr};
  std::vector<UIText*> m_Rows;  // top to bottom
  float m_RowHeight = 28;
};

}  // namespace tw
