#pragma once
// A game controller on every screen of the UI model: the d-pad (or the left stick) moves the
// focus between what can be pressed (buttons, toggles, sliders, lists, fields and the on-screen
// keypad's keys) and A presses the focused one, as a click would. Left and right move a focused
// slider; B closes an open list or ends a text edit (otherwise it stays the game's cancel).
//
// It works while a screen has the pointer (Input::CursorLocked is false: a menu, the pause menu,
// the computer), on the topmost screen: an element counts when a press at its centre would reach
// it, so whatever covers it (a dialog, a dim backdrop) keeps the focus above. An open list keeps
// the focus on its items, an edit with the keypad open on the keypad. Focus covered by a new
// screen comes back when that screen goes. The buttons it uses are consumed (Input::Consume),
// so A on a button is not also the game's use.
//
// The focused element is drawn as focused only while the controller is the device in use; the
// mouse and touch see the screens as before.
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/UIElement.h"

namespace tw {

class UICanvas;

class UIFocusNavigator {
 public:
  explicit UIFocusNavigator(UICanvas& canvas) : m_Canvas(canvas) {}

  // Holding a direction repeats after this delay, then at this interval (real time).
  float RepeatDelay = 0.4f;
  float RepeatInterval = 0.12f;
  // How far the left stick is pushed to move the focus.
  float StickThreshold = 0.6f;

  // Each frame, after the input model took the frame's events and before the game reads them.
  void Process(Input& input);

  UIElement* Focused() const { return m_Focused.Get(); }
  // Drawn as focused: a focus, on a screen that has the pointer, with the controller in use.
  bool Shown() const { return m_Shown && Focused(); }
  void SetFocus(UIElement* element);
  // What the focus can move to now, in reading order (fresh layout).
  std::vector<UIElement*> Candidates();
  bool IsCandidate(UIElement* element);

 private:
  enum class Dir { NONE, UP, DOWN, LEFT, RIGHT };
  Dir Wanted(Input& input);
  void Move(Dir dir);
  void Adjust(UIElement* slider, Dir dir);
  void Press(UIElement* e);
  void Release(bool click);
  void Reveal(UIElement* e);
  UIElement* Choose(const std::vector<UIElement*>& candidates);
  bool Navigable(UIElement* e) const;

  UICanvas& m_Canvas;
  UIElement::Ref m_Focused;
  UIElement::Ref m_Pressed;  // A went down on it; the click comes as A comes up
  std::vector<UIElement::Ref> m_Covered;
  bool m_Shown = false;
  Dir m_Held = Dir::NONE;
  double m_NextRepeat = 0;
};

}  // namespace tw
