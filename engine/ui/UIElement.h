#pragma once
// A node of the retained UI tree, independent of scene objects. Layout follows the usual
// rect-transform rules, in reference pixels of a 1920x1080 screen with the origin at the top-left
// and y pointing DOWN (the same space as Input's pointer):
//
//   anchors     AnchorMin/AnchorMax are fractions of the parent rect, (0,0) its top-left corner,
//               (1,1) its bottom-right; equal anchors pin a point, different ones stretch
//   size        (AnchorMax - AnchorMin) * parent size + SizeDelta
//   position    the pivot sits at AnchoredPosition (+y down) from the anchors' reference point
//               (the anchor rect's point at the pivot fraction)
//   scale       scales the element and its children about its pivot
//   rotation    turns the drawing of the element and its children about its pivot (degrees,
//               counter-clockwise on screen); layout and the pointer keep the unturned rect
//
// The canvas maps the reference space onto the window uniformly (Input's UIScale), so a layout
// authored at 1920x1080 keeps its proportions on any screen; the roots stretch over the whole
// canvas, which is wider or taller than 1920x1080 when the window's shape differs from 16:9.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Math.h"

namespace tw {

class UICanvas;
class Input;

enum class UIElementKind { ELEMENT, PANEL, TEXT, IMAGE, BUTTON, TOGGLE, SLIDER, INPUT_FIELD, DROPDOWN, SCROLL_LIST };

// What the canvas hands to an element it routes the pointer to (reference pixels).
struct UIPointerEvent {
  Vec2 Position;
  Vec2 Delta;
  int ClickCount = 1;
};

class UIElement {
 public:
  explicit UIElement(std::string name = {});
  virtual ~UIElement();
  UIElement(const UIElement&) = delete;
  UIElement& operator=(const UIElement&) = delete;

  virtual UIElementKind Kind() const { return UIElementKind::ELEMENT; }

  std::string Name;
  // Anything the game wants to keep with the element (a record, a row's index...).
  void* UserData = nullptr;
  std::string Tag;

  // ---- Rect transform ----
  Vec2 AnchorMin{0.5f, 0.5f};
  Vec2 AnchorMax{0.5f, 0.5f};
  Vec2 Pivot{0.5f, 0.5f};
  Vec2 AnchoredPosition;
  Vec2 SizeDelta{100, 100};
  Vec2 Scale{1, 1};
  float Rotation = 0;
  // The pivot's point in canvas space (reference pixels), where the element turns about.
  Vec2 PivotPoint() const { return {m_CanvasRect.x + m_CanvasRect.w * Pivot.x, m_CanvasRect.y + m_CanvasRect.h * Pivot.y}; }
  void SetAnchoredPosition(Vec2 p) { AnchoredPosition = p; }
  // Fills the parent: anchors 0..1 and no size of its own.
  void Stretch(float inset = 0);
  // Pins the element at an anchor point (and the same pivot) with a fixed size.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);

  // ---- Visibility and interaction ----
  bool ActiveSelf() const { return m_Active; }
  void SetActive(bool active) { m_Active = active; }
  bool ActiveInHierarchy() const;
  // Group opacity: multiplies down the tree. An element at 0 is neither drawn nor hit.
  float Alpha = 1;
  void SetAlpha(float alpha) { Alpha = Clamp01(alpha); }
  float EffectiveAlpha() const;
  // Whether this element itself catches the pointer (graphics do; plain containers and texts
  // don't).
  bool RaycastTarget = false;
  // Group switches, inherited by the whole subtree: false on a parent makes every child ignore
  // the pointer (BlocksRaycasts) or refuse presses (Interactable) while still drawn.
  bool BlocksRaycasts = true;
  bool Interactable = true;
  // Drawn and hit above everything else of the canvas, with its subtree (an open dropdown's
  // list).
  bool Overlay = false;
  bool BlocksRaycastsInHierarchy() const;
  bool InteractableInHierarchy() const;
  // A press on this element or below it leaves the keyboard focus where it is (the on-screen
  // keypad's keys type into the focused field instead of ending its edit).
  bool KeepsFocus = false;
  bool KeepsFocusInHierarchy() const;

  // ---- Tree ----
  UIElement* Parent() const { return m_Parent; }
  const std::vector<std::unique_ptr<UIElement>>& Children() const { return m_Children; }
  template <class T>
  T* AddChild(std::unique_ptr<T> child) {
    T* raw = child.get();
    AdoptChild(std::unique_ptr<UIElement>(std::move(child)));
    return raw;
  }
  template <class T = UIElement, class... A>
  T* Add(std::string name, A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    c->Name = std::move(name);
    return AddChild(std::move(c));
  }
  // Takes a child out of the tree and hands it back (null when it is not a child).
  std::unique_ptr<UIElement> DetachChild(UIElement* child);
  void DestroyChild(UIElement* child) { DetachChild(child); }
  void DestroyChildren();
  // Moves this element (with its subtree) under another parent, as its last child. Nothing
  // happens for a root or when the move would make a cycle.
  void SetParent(UIElement* parent);
  void SetSiblingIndex(size_t index);
  // "A/B/C" below this element; the first match at each step. Null when missing.
  UIElement* Find(const std::string& path) const;
  template <class T>
  T* Find(const std::string& path) const { return dynamic_cast<T*>(Find(path)); }
  // "Root/A/B" from the root.
  std::string Path() const;
  bool IsAncestorOf(const UIElement* other) const;

  // ---- Layout results (after the canvas's layout pass) ----
  // Reference pixels, scale included.
  const Rect& CanvasRect() const { return m_CanvasRect; }
  // Window pixels for a window of `windowSize`.
  Rect ScreenRect(Vec2 windowSize) const;
  Vec2 Center() const { return {m_CanvasRect.x + m_CanvasRect.w * 0.5f, m_CanvasRect.y + m_CanvasRect.h * 0.5f}; }
  // The clip rect of scroll lists above this element, if any.
  bool Clipped() const { return m_HasClip; }
  const Rect& ClipRect() const { return m_ClipRect; }
  // The scale applied to this element in canvas space (product of scales above and its own).
  Vec2 WorldScale() const { return m_WorldScale; }

  // Lays this subtree out inside `parentRect` (reference pixels, before the parent's scale).
  // The canvas calls it; tests may too.
  void LayoutTree(const Rect& parentRect);

  // A weak reference: reads back null once the element is destroyed.
  class Ref {
   public:
    Ref() = default;
    explicit Ref(const UIElement* e) : m_Alive(e ? e->m_Alive : nullptr), m_Element(const_cast<UIElement*>(e)) {}
    UIElement* Get() const { return m_Alive.expired() ? nullptr : m_Element; }
    void Reset() { *this = Ref(); }

   private:
    std::weak_ptr<int> m_Alive;
    UIElement* m_Element = nullptr;
  };

 protected:
  friend class UICanvas;
  friend class UIFocusNavigator;
  // Pointer routing, called by the canvas. An element that HandlesPress gets down/up/click;
  // one that HandlesDrag gets drags that start on it or on its children (a scroll list) — a drag
  // on a child cancels the child's press; one that HandlesScroll gets the wheel.
  virtual bool HandlesPress() const { return false; }
  virtual bool HandlesDrag() const { return false; }
  virtual bool HandlesScroll() const { return false; }
  virtual void OnPointerDown(const UIPointerEvent&) {}
  virtual void OnPointerUp(const UIPointerEvent&) {}
  virtual void OnClick(const UIPointerEvent&) {}
  virtual void OnBeginDrag(const UIPointerEvent&) {}
  virtual void OnDrag(const UIPointerEvent&) {}
  virtual void OnEndDrag(const UIPointerEvent&) {}
  virtual void OnScroll(float) {}
  // Keyboard focus (input fields).
  virtual bool TakesFocus() const { return false; }
  virtual void OnFocus() {}
  virtual void OnFocusLost() {}
  // Each frame while focused; false gives the focus up.
  virtual bool OnFocusedUpdate(Input&) { return true; }
  // The pointer went down outside this element (open lists close).
  virtual void OnOutsidePress() {}
  // This element's rect before the parents' transforms (the frame its children are laid out in).
  const Rect& LocalRect() const { return m_LocalRect; }
  // After this element's rect is known, before its children are laid out (scroll lists stack
  // their rows here).
  virtual void OnLayout() {}
  // Children are drawn and hit only inside this element's rect.
  virtual bool ClipsChildren() const { return false; }

  void AdoptChild(std::unique_ptr<UIElement> child);
  void LayoutTree(const Rect& parentRect, Vec2 origin, Vec2 scale, const Rect* clip);

 private:
  UIElement* m_Parent = nullptr;
  std::vector<std::unique_ptr<UIElement>> m_Children;
  bool m_Active = true;
  std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
  Rect m_LocalRect;  // before the parents' transforms
  Rect m_CanvasRect;
  Rect m_ClipRect;
  bool m_HasClip = false;
  Vec2 m_WorldScale{1, 1};
};

// Intersection of two rects (empty when they don't meet).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace tw
