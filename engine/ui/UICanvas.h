#pragma once
// The UI model: the root elements with their sort orders, layout, and the pointer. Pointer and
// touch events go to the UI first: each frame (OnAfterLateUpdate) it lays the tree out, finds the
// topmost element under the pointer and routes presses, releases, clicks, drags and the wheel to
// it; the game asks IsPointerOverUI() and ignores touches the UI took.
//
// Hit-testing walks the draw order backwards (later roots and later siblings are on top; open
// lists above all) and takes the first element that is active, visible (group alpha above 0),
// a raycast target with raycasts not blocked by a group, and inside every clipping list above it.
// The press goes to the nearest pressable element at or above the hit, if it is interactable.
//
// Add it to the engine after Input (any priority in the late phase works; it reads Input).
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/UIClickTarget.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIFocusNavigator.h"

namespace tw {

class UIKeypad;

struct UIDrawItem {
  const UIElement* Element;
  float Alpha;  // group opacity along the tree
};

class UICanvas : public EngineSystem, public UIClickTarget {
 public:
  UICanvas();
  ~UICanvas() override;

  // The canvas of this process (the newest one made, while it lives), or null.
  static UICanvas* Current() { return s_Current; }

  // Pointer travel (reference pixels) that turns a press inside a scroll list into a drag.
  float DragThreshold = 10;

  // ---- Roots ----
  UIElement* AddRoot(std::unique_ptr<UIElement> root, int sortOrder = 0);
  template <class T = UIElement>
  T* CreateRoot(std::string name, int sortOrder = 0) {
    auto r = std::make_unique<T>();
    r->Name = std::move(name);
    r->Stretch();
    T* raw = r.get();
    AddRoot(std::move(r), sortOrder);
    return raw;
  }
  void DestroyRoot(UIElement* root);
  std::unique_ptr<UIElement> DetachRoot(UIElement* root);
  void SetSortOrder(UIElement* root, int sortOrder);
  int SortOrder(const UIElement* root) const;
  std::vector<UIElement*> Roots() const;  // in draw order
  // "Root/Child/..." from a root's name.
  UIElement* Find(const std::string& path) const;
  template <class T>
  T* Find(const std::string& path) const { return dynamic_cast<T*>(Find(path)); }

  // ---- Layout and drawing ----
  // Window pixels of the input model's window (1920x1080 without one).
  Vec2 WindowSize() const;
  // The reference-pixel area the roots fill: the window divided by UIScale.
  Vec2 CanvasSize() const;
  void Layout();
  // What to draw, back to front, as of the last Layout. The canvas lays out at the end of its
  // frame step, just before drawing; after the tree changes, call Layout() again before use.
  const std::vector<UIDrawItem>& DrawList() const { return m_DrawList; }

  // ---- Pointer ----
  // The topmost element that catches the pointer at `p` (fresh layout), or null.
  UIElement* HitTest(Vec2 p);
  // True while the pointer is over an element that catches it, and from a press that began on
  // the UI until the frame it is released.
  bool IsPointerOverUI();
  // Queues a click on the element through the input model (pointer to the centre of its visible
  // part, press, release on the next frame). False when it has no visible part, is inactive, or
  // there is no input model.
  bool Click(UIElement* element);
  bool ClickPath(const std::string& path) override;

  // ---- Keyboard focus (input fields) ----
  UIElement* Focused() const { return m_Focused.Get(); }
  bool HasTextFocus() const { return Focused() != nullptr; }
  void SetFocus(UIElement* element);
  void ClearFocus() { SetFocus(nullptr); }
  // The on-screen keypad (UIKeypad.h): made the first time a field is focused in the touch
  // layout, or when asked for here.
  UIKeypad& Keypad();
  bool KeypadOpen() const;

  // ---- A game controller's focus (UIFocusNavigator.h) ----
  UIFocusNavigator& Navigator() { return m_Navigator; }
  const UIFocusNavigator& Navigator() const { return m_Navigator; }

  // The controller's focus moves and presses before the game reads the frame's input.
  void OnInput() override;
  // The frame: layout, then the pointer and the focused element.
  void OnAfterLateUpdate() override;
  void ProcessInput(Input& input);

 private:
  struct RootEntry {
    std::unique_ptr<UIElement> Element;
    int SortOrder;
    long Sequence;
  };
  void SortRoots();
  void Collect(const UIElement& e, float alpha, std::vector<const UIElement*>& overlays, bool overlayRoot);
  UIElement* HitTestLaidOut(Vec2 p) const;
  static UIElement* PressTargetOf(UIElement* hit);
  static UIElement* DragTargetOf(UIElement* hit);
  static UIElement* ScrollTargetOf(UIElement* hit);
  UIPointerEvent MakeEvent(const Input& input) const;
  void SyncTextFocus();
  friend class UIFocusNavigator;

  static inline UICanvas* s_Current = nullptr;
  std::vector<RootEntry> m_Roots;
  long m_NextSequence = 0;
  std::vector<UIDrawItem> m_DrawList;
  std::vector<const UIElement*> m_Overlays;

  UIElement::Ref m_Press;     // pressable element the pointer went down on
  UIElement::Ref m_Drag;      // element that gets this press's drag
  UIElement::Ref m_Focused;
  bool m_Dragging = false;
  bool m_PressOnUI = false;
  Vec2 m_PressPosition;
  UIFocusNavigator m_Navigator{*this};
  std::unique_ptr<UIKeypad> m_Keypad;  // after the roots: it goes first, while they still stand
};

}  // namespace tw
