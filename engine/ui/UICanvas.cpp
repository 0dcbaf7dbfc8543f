/*
 * Owns the UI trees, lays them out and routes pointer, focus and keypad input to their elements.
 * Layout flattens the visible trees into a draw list from back to front, and hit tests walk it
 * backwards, so what is drawn on top is hit first. The pointer pass finds the hit, keeps the press
 * and drag targets from pointer down to release, then handles scrolling, the focused field and the
 * keypad. Handlers can change or destroy elements on the way, so targets are held as Refs and
 * layout is repeated before later hit tests.
 */
#include "engine/ui/UICanvas.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/ui/UIKeypad.h"

namespace tw {

UICanvas::UICanvas() { s_Current = this; }

UICanvas::~UICanvas() {
  m_Keypad.reset();
  if (Input* in = Input::Current()) in->ReleaseTextFocus(this);
  if (s_Current == this) s_Current = nullptr;
}

UIElement* UICanvas::AddRoot(std::unique_ptr<UIElement> root, int sortOrder) {
  if (!root) return nullptr;
  UIElement* raw = root.get();
  m_Roots.push_back({std::move(root), sortOrder, m_NextSequence++});
  SortRoots();
  return raw;
}

void UICanvas::DestroyRoot(UIElement* root) { DetachRoot(root); }

std::unique_ptr<UIElement> UICanvas::DetachRoot(UIElement* root) {
  for (auto it = m_Roots.begin(); it != m_Roots.end(); ++it)
    if (it->Element.get() == root) {
      // Ownership passes to the caller; DestroyRoot drops the result and so deletes the tree. Both
      // lists hold raw pointers into it, so they stay empty until the next Layout.
      auto out = std::move(it->Element);
      m_Roots.erase(it);
      m_DrawList.clear();
      m_Overlays.clear();
      return out;
    }
  return nullptr;
}

void UICanvas::SetSortOrder(UIElement* root, int sortOrder) {
  for (auto& r : m_Roots)
    if (r.Element.get() == root) r.SortOrder = sortOrder;
  SortRoots();
}

int UICanvas::SortOrder(const UIElement* root) const {
  for (auto& r : m_Roots)
    if (r.Element.get() == root) return r.SortOrder;
  return 0;
}

void UICanvas::SortRoots() {
  // std::sort keeps no order among equals, so the sequence number decides: of two roots at order
  // 5, the one added later lies on top.
  std::sort(m_Roots.begin(), m_Roots.end(), [](const RootEntry& a, const RootEntry& b) {
    return a.SortOrder != b.SortOrder ? a.SortOrder < b.SortOrder : a.Sequence < b.Sequence;
  });
}

std::vector<UIElement*> UICanvas::Roots() const {
  std::vector<UIElement*> out;
  for (auto& r : m_Roots) out.push_back(r.Element.get());
  return out;
}

UIElement* UICanvas::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  // The topmost root of that name wins.
  for (auto it = m_Roots.rbegin(); it != m_Roots.rend(); ++it) {
    if (it->Element->Name != head) continue;
    if (slash == std::string::npos) return it->Element.get();
    // For `Shop/List/Buy` the head is `Shop` and the rest `List/Buy`. A root lacking the rest does
    // not end the search; a lower one of the same name is tried.
    if (UIElement* e = it->Element->Find(path.substr(slash + 1))) return e;
  }
  return nullptr;
}

Vec2 UICanvas::WindowSize() const {
  Input* in = Input::Current();
  return in ? in->WindowSize() : Vec2{kReferenceWidth, kReferenceHeight};
}

Vec2 UICanvas::CanvasSize() const {
  Vec2 w = WindowSize();
  return w / UIScale(w);
}

void UICanvas::Layout() {
  Vec2 size = CanvasSize();
  Rect full{0, 0, size.x, size.y};
  for (auto& r : m_Roots) r.Element->LayoutTree(full);
  m_DrawList.clear();
  m_Overlays.clear();
  std::vector<const UIElement*> overlays;
  for (auto& r : m_Roots) Collect(*r.Element, 1.0f, overlays, false);
  // Open lists go last, above every root; an overlay inside an overlay follows its owner.
  for (size_t i = 0; i < overlays.size(); ++i) {
    const UIElement* o = overlays[i];
    m_Overlays.push_back(o);
    // An overlay is collected apart from its tree, so it starts from its owner's opacity.
    float alpha = o->Parent() ? o->Parent()->EffectiveAlpha() : 1.0f;
    std::vector<const UIElement*> nested;
    Collect(*o, alpha, nested, true);
    // The loop goes by index because this append can move the vector's storage.
    overlays.insert(overlays.end(), nested.begin(), nested.end());
  }
}

void UICanvas::Collect(const UIElement& e, float alpha, std::vector<const UIElement*>& overlays,
                       bool overlayRoot) {
  if (!e.ActiveSelf()) return;
  if (e.Overlay && !overlayRoot) {
    overlays.push_back(&e);
    return;
  }
  // Opacity multiplies down the tree: 0.5 inside 0.5 draws at 0.25. At zero the whole subtree is
  // left out, and so takes no hits either.
  float a = alpha * Clamp01(e.Alpha);
  if (a <= 0) return;
  m_DrawList.push_back({&e, a});
  for (auto& c : e.Children()) Collect(*c, a, overlays, false);
}

UIElement* UICanvas::HitTestLaidOut(Vec2 p) const {
  for (auto it = m_DrawList.rbegin(); it != m_DrawList.rend(); ++it) {
    const UIElement* e = it->Element;
    if (!e->RaycastTarget || !e->BlocksRaycastsInHierarchy()) continue;
    if (!e->CanvasRect().Contains(p)) continue;
    if (e->Clipped() && !e->ClipRect().Contains(p)) continue;
    return const_cast<UIElement*>(e);
  }
  return nullptr;
}

UIElement* UICanvas::HitTest(Vec2 p) {
  Layout();
  return HitTestLaidOut(p);
}

bool UICanvas::IsPointerOverUI() {
  // A press that began on the UI belongs to it until release, even after the pointer slides off.
  if (m_PressOnUI) return true;
  Input* in = Input::Current();
  return in && HitTest(in->PointerPosition()) != nullptr;
}

bool UICanvas::Click(UIElement* element) {
  Input* in = Input::Current();
  if (!element || !in) return false;
  Layout();
  if (!element->ActiveInHierarchy()) return false;
  Rect r = element->CanvasRect();
  // Aims at the middle of the visible part: a row 40 high with its lower 30 clipped is pressed 5
  // from its top. True means the events are queued; an element lying on top still gets the hit.
  if (element->Clipped()) r = Intersect(r, element->ClipRect());
  if (r.w <= 0 || r.h <= 0) return false;
  Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  in->QueuePointer(PointerEventKind::MOVE, c.x, c.y);
  in->QueuePointer(PointerEventKind::DOWN, c.x, c.y);
  in->QueuePointer(PointerEventKind::UP, c.x, c.y);  // the input model holds it to the next frame
  return true;
}

bool UICanvas::ClickPath(const std::string& path) {
  UIElement* e = Find(path);
  if (!e) Log::Warning("No UI element at '" + path + "' to click");
  return Click(e);
}

UIKeypad& UICanvas::Keypad() {
  if (!m_Keypad) m_Keypad = std::make_unique<UIKeypad>(*this);
  return *m_Keypad;
}

bool UICanvas::KeypadOpen() const { return m_Keypad && m_Keypad->IsOpen(); }

void UICanvas::SetFocus(UIElement* element) {
  UIElement* old = m_Focused.Get();
  if (old == element) return;
  // Set before the handlers run, so they see the new focus. OnFocusLost may destroy the new
  // element, hence the second look at m_Focused.
  m_Focused = UIElement::Ref(element);
  if (old) old->OnFocusLost();
  if (element && m_Focused.Get()) element->OnFocus();
  SyncTextFocus();
  // The keypad follows at once, so a keypad left over from the last field never takes a press.
  if (m_Keypad)
    if (Input* in = Input::Current())
      m_Keypad->Follow(Focused(), in->TouchMode() || in->LastDevice() == InputDevice::PAD);
}

// A focused field has the keyboard; the game's shortcuts read that from the input model.
void UICanvas::SyncTextFocus() {
  Input* in = Input::Current();
  if (!in) return;
  if (m_Focused.Get())
    in->HoldTextFocus(this);
  else
    in->ReleaseTextFocus(this);
}

UIElement* UICanvas::PressTargetOf(UIElement* hit) {
  // The nearest element that handles presses decides: a disabled button swallows the press instead
  // of passing it to a parent. Drag and scroll do pass over disabled elements and go on upwards.
  for (UIElement* e = hit; e; e = e->Parent())
    if (e->HandlesPress()) return e->InteractableInHierarchy() ? e : nullptr;
  return nullptr;
}

UIElement* UICanvas::DragTargetOf(UIElement* hit) {
  for (UIElement* e = hit; e; e = e->Parent())
    if (e->HandlesDrag() && e->InteractableInHierarchy()) return e;
  return nullptr;
}

UIElement* UICanvas::ScrollTargetOf(UIElement* hit) {
  for (UIElement* e = hit; e; e = e->Parent())
    if (e->HandlesScroll() && e->InteractableInHierarchy()) return e;
  return nullptr;
}

UIPointerEvent UICanvas::MakeEvent(const Input& input) const {
  return {input.PointerPosition(), input.PointerDelta(), std::max(1, input.ClickCount())};
}

void UICanvas::OnInput() {
  if (Input* in = Input::Current()) m_Navigator.Process(*in);
}

void UICanvas::OnAfterLateUpdate() {
  if (Input* in = Input::Current()) ProcessInput(*in);
  else Layout();
}

void UICanvas::ProcessInput(Input& input) {
  Layout();
  const Vec2 p = input.PointerPosition();
  UIElement* hit = HitTestLaidOut(p);

  if (input.GetPointerDown()) {
    m_PressOnUI = hit != nullptr;
    m_PressPosition = p;
    m_Dragging = false;
    // Open lists close when the press lands outside their owner.
    for (const UIElement* o : std::vector<const UIElement*>(m_Overlays)) {
      UIElement* owner = o->Parent();
      if (owner && hit != owner && !owner->IsAncestorOf(hit)) owner->OnOutsidePress();
    }
    // A list that just closed no longer covers what lay beneath, so the press goes to the element
    // now under the pointer.
    Layout();
    hit = HitTestLaidOut(p);
    UIElement* press = PressTargetOf(hit);
    m_Press = UIElement::Ref(press);
    m_Drag = UIElement::Ref(DragTargetOf(hit));
    if (!(hit && hit->KeepsFocusInHierarchy())) SetFocus(press && press->TakesFocus() ? press : nullptr);
    if (UIElement* e = m_Press.Get()) e->OnPointerDown(MakeEvent(input));
  } else if (input.GetPointer() || input.GetPointerUp()) {
    if (UIElement* drag = m_Drag.Get()) {
      UIElement* press = m_Press.Get();
      UIPointerEvent ev = MakeEvent(input);
      // An element that takes both press and drag starts at once. When they differ, such as a
      // button in a list, the pointer must first travel past the threshold, so a small wobble
      // still clicks.
      if (!m_Dragging && (press == drag || (p - m_PressPosition).Length() > DragThreshold)) {
        m_Dragging = true;
        // The first drag step covers the travel since the press, so content stays under the
        // finger.
        ev.Delta = p - m_PressPosition;
        // The drag belongs to the list; the row's button under the finger is not clicked.
        if (press && press != drag) {
          press->OnPointerUp(MakeEvent(input));
          m_Press.Reset();
        }
        if ((drag = m_Drag.Get())) drag->OnBeginDrag(MakeEvent(input));
      }
      if (m_Dragging && (drag = m_Drag.Get()) && ev.Delta != Vec2{}) drag->OnDrag(ev);
    }
  }

  if (input.GetPointerUp()) {
    if (m_Dragging)
      if (UIElement* drag = m_Drag.Get()) drag->OnEndDrag(MakeEvent(input));
    if (UIElement* press = m_Press.Get()) {
      press->OnPointerUp(MakeEvent(input));
      // A click needs the same element under the release as under the press, and it must have
      // survived its OnPointerUp. The press was reset if a list took over the drag.
      if (press == m_Press.Get() && PressTargetOf(HitTest(p)) == press) press->OnClick(MakeEvent(input));
    }
    m_Press.Reset();
    m_Drag.Reset();
    m_Dragging = false;
    m_PressOnUI = false;
  }

  if (input.ScrollDelta() != 0) {
    Layout();
    if (UIElement* s = ScrollTargetOf(HitTestLaidOut(p))) s->OnScroll(input.ScrollDelta());
  }

  if (UIElement* f = m_Focused.Get()) {
    if (!f->ActiveInHierarchy() || !f->InteractableInHierarchy() || !f->OnFocusedUpdate(input)) {
      // The field may be gone by now.
      if (m_Focused.Get()) SetFocus(nullptr);
    }
  }
  SyncTextFocus();  // also when the focused field was destroyed
  // The keypad types for the touch layout and for a controller.
  bool keypad = input.TouchMode() || input.LastDevice() == InputDevice::PAD;
  // Made on first need, then followed each frame, so it also learns when the focus or the touch
  // layout is gone.
  if (m_Keypad || (keypad && Focused())) Keypad().Follow(Focused(), keypad);
  // Leaves the draw list matching what this frame's handlers changed.
  Layout();
}

}  // namespace tw
