/*
 * Holds the tree and the layout pass of the UI. Parents own their children through unique_ptr and
 * children point back with a raw pointer, so moving an element means detaching it and adopting it
 * elsewhere. The InHierarchy queries and EffectiveAlpha walk those back pointers on every call, so
 * a change on a parent shows at once. Rects are different: they are stored by LayoutTree, which
 * runs from parent to child, and stay as they were until the next pass.
 */
#include "engine/ui/UIElement.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/runtime/Tween.h"

namespace tw {

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rects that merely touch count as apart: spans 0 to 10 and 10 to 15 give x0 = x1 = 10, hence a
  // zero size.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

UIElement::UIElement(std::string name) : Name(std::move(name)) {}

UIElement::~UIElement() {
  // Dropped before the children go, so a Ref to this element already reads null while the rest is
  // torn down.
  m_Alive.reset();
  // Tweens keyed by this element stop with it.
  if (TweenManager::IsTweening(this)) TweenManager::Kill(this);
  m_Children.clear();
}

void UIElement::Stretch(float inset) {
  AnchorMin = {0, 0};
  AnchorMax = {1, 1};
  AnchoredPosition = {0, 0};
  // The margin is even on both sides only with a centred pivot: an inset of 8 in a 160 wide parent
  // leaves 144, placed from 8 to 152.
  SizeDelta = {-2 * inset, -2 * inset};
}

void UIElement::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  AnchorMin = AnchorMax = Pivot = anchor;
  AnchoredPosition = position;
  SizeDelta = size;
}

bool UIElement::ActiveInHierarchy() const {
  for (const UIElement* e = this; e; e = e->m_Parent)
    if (!e->m_Active) return false;
  return true;
}

float UIElement::EffectiveAlpha() const {
  float a = 1;
  for (const UIElement* e = this; e; e = e->m_Parent) a *= Clamp01(e->Alpha);
  return a;
}

bool UIElement::BlocksRaycastsInHierarchy() const {
  for (const UIElement* e = this; e; e = e->m_Parent)
    if (!e->BlocksRaycasts) return false;
  return true;
}

bool UIElement::InteractableInHierarchy() const {
  for (const UIElement* e = this; e; e = e->m_Parent)
    if (!e->Interactable) return false;
  return true;
}

bool UIElement::KeepsFocusInHierarchy() const {
  for (const UIElement* e = this; e; e = e->m_Parent)
    if (e->KeepsFocus) return true;
  return false;
}

void UIElement::AdoptChild(std::unique_ptr<UIElement> child) {
  if (!child) return;
  child->m_Parent = this;
  m_Children.push_back(std::move(child));
}

std::unique_ptr<UIElement> UIElement::DetachChild(UIElement* child) {
  for (auto it = m_Children.begin(); it != m_Children.end(); ++it) {
    if (it->get() == child) {
      std::unique_ptr<UIElement> out = std::move(*it);
      m_Children.erase(it);
      out->m_Parent = nullptr;
      return out;
    }
  }
  return nullptr;
}

void UIElement::SetParent(UIElement* parent) {
  // Refusing a parent from this element's own subtree matters for ownership too: the two would own
  // each other and hang loose from the tree.
  if (!m_Parent || !parent || parent == m_Parent || IsAncestorOf(parent) || parent == this) return;
  parent->AdoptChild(m_Parent->DetachChild(this));
}

void UIElement::DestroyChildren() {
  // The vector is emptied before any child is destroyed, so code run by their destructors sees no
  // half-destroyed siblings in Children().
  auto children = std::move(m_Children);
  m_Children.clear();
  children.clear();
}

void UIElement::SetSiblingIndex(size_t index) {
  if (!m_Parent) return;
  auto& v = m_Parent->m_Children;
  auto it = std::find_if(v.begin(), v.end(), [&](auto& c) { return c.get() == this; });
  if (it == v.end()) return;
  std::unique_ptr<UIElement> self = std::move(*it);
  v.erase(it);
  // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C. Too
  // large an index means last.
  index = std::min(index, v.size());
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

UIElement* UIElement::Find(const std::string& path) const {
  const UIElement* cur = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty parts are skipped, so "A//B" equals "A/B". An empty path returns this element, but "/"
    // alone returns null.
    if (!part.empty()) {
      const UIElement* next = nullptr;
      for (auto& c : cur->m_Children)
        if (c->Name == part) {
          next = c.get();
          break;
        }
      if (!next) return nullptr;
      cur = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return cur == this && !path.empty() ? nullptr : const_cast<UIElement*>(cur);
}

std::string UIElement::Path() const {
  std::string p = Name;
  for (const UIElement* e = m_Parent; e; e = e->m_Parent) p = e->Name + "/" + p;
  return p;
}

bool UIElement::IsAncestorOf(const UIElement* other) const {
  for (const UIElement* e = other ? other->m_Parent : nullptr; e; e = e->m_Parent)
    if (e == this) return true;
  return false;
}

Rect UIElement::ScreenRect(Vec2 windowSize) const {
  float s = UIScale(windowSize);
  return {m_CanvasRect.x * s, m_CanvasRect.y * s, m_CanvasRect.w * s, m_CanvasRect.h * s};
}

void UIElement::LayoutTree(const Rect& parentRect) { LayoutTree(parentRect, {0, 0}, {1, 1}, nullptr); }

void UIElement::LayoutTree(const Rect& parent, Vec2 origin, Vec2 scale, const Rect* clip) {
  // The rect in the parent's (unscaled) frame.
  float ax0 = parent.x + parent.w * AnchorMin.x, ay0 = parent.y + parent.h * AnchorMin.y;
  float ax1 = parent.x + parent.w * AnchorMax.x, ay1 = parent.y + parent.h * AnchorMax.y;
  float w = (ax1 - ax0) + SizeDelta.x, h = (ay1 - ay0) + SizeDelta.y;
  // With parent {0, 0, 160, 30}, anchors (0,1) to (1,1), pivot (0.5, 0) and SizeDelta (0, 90), the
  // pivot lands at (80, 30) and the rect is {0, 30, 160, 90}.
  Vec2 pivotPos{ax0 + (ax1 - ax0) * Pivot.x + AnchoredPosition.x, ay0 + (ay1 - ay0) * Pivot.y + AnchoredPosition.y};
  m_LocalRect = {pivotPos.x - w * Pivot.x, pivotPos.y - h * Pivot.y, w, h};

  // Scaling about the pivot, composed with the parents' transform (canvas = origin + p * scale).
  Vec2 s{scale.x * Scale.x, scale.y * Scale.y};
  // The shift keeps the pivot in place: at x 100 with Scale 2 under an unscaled parent, the origin
  // becomes -100, so 100 maps to 100 and 110 to 120.
  Vec2 o{origin.x + pivotPos.x * scale.x * (1 - Scale.x), origin.y + pivotPos.y * scale.y * (1 - Scale.y)};
  m_WorldScale = s;
  m_CanvasRect = {o.x + m_LocalRect.x * s.x, o.y + m_LocalRect.y * s.y, m_LocalRect.w * s.x, m_LocalRect.h * s.y};
  // A negative scale or size mirrors the rect; it is turned back to a positive size for clipping
  // and hit tests. m_LocalRect keeps its sign.
  if (m_CanvasRect.w < 0) { m_CanvasRect.x += m_CanvasRect.w; m_CanvasRect.w = -m_CanvasRect.w; }
  if (m_CanvasRect.h < 0) { m_CanvasRect.y += m_CanvasRect.h; m_CanvasRect.h = -m_CanvasRect.h; }
  m_HasClip = clip != nullptr;
  // Without a clip the old rect stays behind, so check Clipped() before reading ClipRect().
  if (clip) m_ClipRect = *clip;
  OnLayout();

  Rect childClip;
  const Rect* cc = clip;
  if (ClipsChildren()) {
    // Nested clips can only shrink. The children get a pointer to this local, so LayoutTree copies
    // the rect rather than keeping the pointer.
    childClip = clip ? Intersect(*clip, m_CanvasRect) : m_CanvasRect;
    cc = &childClip;
  }
  // Inactive subtrees are neither drawn nor hit: laid out once they are shown again.
  for (auto& c : m_Children)
    if (c->m_Active) c->LayoutTree(m_LocalRect, o, s, cc);
}

}  // namespace tw
