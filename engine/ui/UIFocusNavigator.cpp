#include "engine/ui/UIFocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIKeypad.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UISlider.h"

namespace tw {

namespace {

UIScrollList* ListAbove(UIElement* e) {
  for (UIElement* p = e ? e->Parent() : nullptr; p; p = p->Parent())
    if (auto* list = dynamic_cast<UIScrollList*>(p)) return list;
  return nullptr;
}

Vec2 CentreOf(const Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

}  // namespace

bool UIFocusNavigator::Navigable(UIElement* e) const {
  return e && e->HandlesPress() && e->ActiveInHierarchy() && e->InteractableInHierarchy() && e->EffectiveAlpha() > 0;
}

bool UIFocusNavigator::IsCandidate(UIElement* element) {
  if (!Navigable(element)) return false;
  std::vector<UIElement*> all = Candidates();
  return std::find(all.begin(), all.end(), element) != all.end();
}

std::vector<UIElement*> UIFocusNavigator::Candidates() {
  m_Canvas.Layout();
  std::vector<UIElement*> out;
  // An open list keeps the focus on its items, an edit with the keypad on the keypad.
  const UIElement* within = nullptr;
  if (!m_Canvas.m_Overlays.empty()) within = m_Canvas.m_Overlays.back();
  else if (m_Canvas.KeypadOpen()) within = m_Canvas.m_Keypad->Root();
  for (const UIDrawItem& item : m_Canvas.m_DrawList) {
    auto* e = const_cast<UIElement*>(item.Element);
    if (!Navigable(e)) continue;
    if (within && e != within && !within->IsAncestorOf(e)) continue;
    Rect r = e->CanvasRect();
    if (r.w <= 0 || r.h <= 0) continue;
    // Reachable when a press at its centre would land on it. A row scrolled out of its list
    // counts when the list itself is reachable: the focus scrolls it into view.
    if (e->Clipped()) {
      Rect visible = Intersect(r, e->ClipRect());
      if (visible.w <= 1 || visible.h <= 1) {
        UIScrollList* list = ListAbove(e);
        if (!list) continue;
        Rect lr = list->Clipped() ? Intersect(list->CanvasRect(), list->ClipRect()) : list->CanvasRect();
        UIElement* hit = m_Canvas.HitTestLaidOut(CentreOf(lr));
        if (hit && (hit == list || list->IsAncestorOf(hit))) out.push_back(e);
        continue;
      }
      r = visible;
    }
    UIElement* hit = m_Canvas.HitTestLaidOut(CentreOf(r));
    if (hit && UICanvas::PressTargetOf(hit) == e) out.push_back(e);
  }
  // Reading order: rows top to bottom (a few pixels' slack), then left to right.
  std::stable_sort(out.begin(), out.end(), [](UIElement* a, UIElement* b) {
    Vec2 ca = a->Center(), cb = b->Center();
    if (std::fabs(ca.y - cb.y) > 8) return ca.y < cb.y;
    return ca.x < cb.x;
  });
  return out;
}

void UIFocusNavigator::SetFocus(UIElement* element) {
  if (element == m_Focused.Get()) return;
  if (m_Pressed.Get()) Release(false);
  if (UIElement* old = m_Focused.Get())
    if (element) {
      // Kept to come back to when what covers it goes.
      std::erase_if(m_Covered, [old](const UIElement::Ref& r) { return r.Get() == old || !r.Get(); });
      m_Covered.push_back(UIElement::Ref(old));
      if (m_Covered.size() > 16) m_Covered.erase(m_Covered.begin());
    }
  m_Focused = UIElement::Ref(element);
  if (element) Reveal(element);
}

UIElement* UIFocusNavigator::Choose(const std::vector<UIElement*>& candidates) {
  // The focus a screen covered comes back first (newest first).
  for (auto it = m_Covered.rbegin(); it != m_Covered.rend(); ++it)
    if (UIElement* e = it->Get(); e && std::find(candidates.begin(), candidates.end(), e) != candidates.end()) {
      UIElement* chosen = e;
      m_Covered.erase(std::next(it).base());
      return chosen;
    }
  // An open list starts on its chosen item.
  if (!m_Canvas.m_Overlays.empty())
    if (auto* list = dynamic_cast<UIDropdown*>(m_Canvas.m_Overlays.back()->Parent()))
      if (UIElement* item = list->List()->Find("Item " + std::to_string(list->Value())))
        if (std::find(candidates.begin(), candidates.end(), item) != candidates.end()) return item;
  return candidates.empty() ? nullptr : candidates.front();
}

UIFocusNavigator::Dir UIFocusNavigator::Wanted(Input& input) {
  // Raw: the buttons are consumed from the game, not from here.
  Dir pressed = Dir::NONE;
  if (input.GetKeyRaw(KeyCode::PAD_UP)) pressed = Dir::UP;
  else if (input.GetKeyRaw(KeyCode::PAD_DOWN)) pressed = Dir::DOWN;
  else if (input.GetKeyRaw(KeyCode::PAD_LEFT)) pressed = Dir::LEFT;
  else if (input.GetKeyRaw(KeyCode::PAD_RIGHT)) pressed = Dir::RIGHT;
  if (pressed == Dir::NONE) {
    Vec2 s{input.GetAxis(Input::kPadLeftX), input.GetAxis(Input::kPadLeftY)};
    if (std::max(std::fabs(s.x), std::fabs(s.y)) >= StickThreshold)
      pressed = std::fabs(s.x) > std::fabs(s.y) ? (s.x > 0 ? Dir::RIGHT : Dir::LEFT) : (s.y > 0 ? Dir::UP : Dir::DOWN);
  }
  double now = Time::RealTime();
  if (pressed == Dir::NONE) {
    m_Held = Dir::NONE;
    return Dir::NONE;
  }
  if (pressed != m_Held) {
    m_Held = pressed;
    m_NextRepeat = now + RepeatDelay;
    return pressed;
  }
  if (now >= m_NextRepeat) {
    m_NextRepeat = now + RepeatInterval;
    return pressed;
  }
  return Dir::NONE;
}

void UIFocusNavigator::Move(Dir dir) {
  std::vector<UIElement*> all = Candidates();
  UIElement* from = m_Focused.Get();
  if (!from || std::find(all.begin(), all.end(), from) == all.end()) {
    SetFocus(Choose(all));
    return;
  }
  Vec2 c = from->Center();
  const Rect& fr = from->CanvasRect();
  // How far apart two spans are side by side: 0 when they overlap (a toggle at the end of the
  // row below a wide list is straight below it).
  auto gap = [](float a0, float a1, float b0, float b1) { return std::max(0.0f, std::max(a0, b0) - std::min(a1, b1)); };
  UIElement* best = nullptr;
  float bestScore = 0;
  for (UIElement* e : all) {
    if (e == from) continue;
    Vec2 d = e->Center() - c;
    const Rect& er = e->CanvasRect();
    float along = 0, across = 0;
    bool vertical = dir == Dir::UP || dir == Dir::DOWN;
    switch (dir) {
      case Dir::UP: along = -d.y; break;
      case Dir::DOWN: along = d.y; break;
      case Dir::LEFT: along = -d.x; break;
      case Dir::RIGHT: along = d.x; break;
      case Dir::NONE: return;
    }
    across = vertical ? gap(fr.x, fr.x + fr.w, er.x, er.x + er.w) : gap(fr.y, fr.y + fr.h, er.y, er.y + er.h);
    if (along <= 1) continue;
    // Straight ahead beats near but off to the side.
    float score = along + 2.5f * across;
    if (!best || score < bestScore) best = e, bestScore = score;
  }
  if (best) SetFocus(best);
}

void UIFocusNavigator::Adjust(UIElement* element, Dir dir) {
  auto* slider = dynamic_cast<UISlider*>(element);
  if (!slider) return;
  float step = slider->WholeNumbers() ? 1.0f : (slider->Max() - slider->Min()) / 20.0f;
  slider->SetValue(slider->Value() + (dir == Dir::RIGHT ? step : -step));
}

void UIFocusNavigator::Press(UIElement* e) {
  m_Canvas.Layout();
  m_Pressed = UIElement::Ref(e);
  Rect r = e->Clipped() ? Intersect(e->CanvasRect(), e->ClipRect()) : e->CanvasRect();
  UIPointerEvent ev{CentreOf(r), {}, 1};
  // A field takes the keyboard focus as a press on it would.
  if (e->TakesFocus()) m_Canvas.SetFocus(e);
  if (UIElement* p = m_Pressed.Get()) p->OnPointerDown(ev);
}

void UIFocusNavigator::Release(bool click) {
  UIElement* e = m_Pressed.Get();
  m_Pressed.Reset();
  if (!e) return;
  Rect r = e->Clipped() ? Intersect(e->CanvasRect(), e->ClipRect()) : e->CanvasRect();
  UIPointerEvent ev{CentreOf(r), {}, 1};
  e->OnPointerUp(ev);
  if (click && Navigable(e)) e->OnClick(ev);
}

void UIFocusNavigator::Reveal(UIElement* e) {
  UIScrollList* list = ListAbove(e);
  if (!list) return;
  m_Canvas.Layout();
  Rect view = list->CanvasRect();
  Rect r = e->CanvasRect();
  float scale = std::max(list->WorldScale().y, 0.0001f);
  if (r.y < view.y) list->SetScrollOffset(list->ScrollOffset() - (view.y - r.y) / scale);
  else if (r.y + r.h > view.y + view.h) list->SetScrollOffset(list->ScrollOffset() + (r.y + r.h - view.y - view.h) / scale);
  m_Canvas.Layout();
}

void UIFocusNavigator::Process(Input& input) {
  // First-person play reads the controller itself; a screen with the pointer is navigated.
  // A screen waiting for a key to bind takes the controller's buttons too.
  if (input.CursorLocked() || input.Blocked() || input.Capturing() || input.CapturedThisFrame()) {
    if (m_Pressed.Get()) Release(false);
    m_Shown = false;
    m_Held = Dir::NONE;
    return;
  }
  bool padUsed = input.LastDevice() == InputDevice::PAD;
  m_Shown = padUsed;
  if (!padUsed) return;

  std::vector<UIElement*> all = Candidates();
  if (all.empty()) {
    if (m_Pressed.Get()) Release(false);
    return;
  }
  UIElement* focused = m_Focused.Get();
  // A focus found again (a new screen, or the first press) only shows where it is.
  bool found = false;
  if (!focused || std::find(all.begin(), all.end(), focused) == all.end()) {
    if (m_Pressed.Get() && m_Pressed.Get() != focused) Release(false);
    SetFocus(Choose(all));
    focused = m_Focused.Get();
    found = true;
  }
  if (!focused) return;

  // B closes an open list or ends a text edit; otherwise it stays the game's.
  if (input.GetKeyDown(KeyCode::PAD_B)) {
    if (!m_Canvas.m_Overlays.empty()) {
      if (UIElement* owner = m_Canvas.m_Overlays.back()->Parent()) owner->OnOutsidePress();
      input.Consume(KeyCode::PAD_B);
    } else if (m_Canvas.Focused()) {
      m_Canvas.ClearFocus();
      input.Consume(KeyCode::PAD_B);
    }
  }

  Dir dir = Wanted(input);
  for (KeyCode k : {KeyCode::PAD_UP, KeyCode::PAD_DOWN, KeyCode::PAD_LEFT, KeyCode::PAD_RIGHT}) input.Consume(k);
  if (dir != Dir::NONE && !found) {
    bool slider = dynamic_cast<UISlider*>(focused) != nullptr;
    if (slider && (dir == Dir::LEFT || dir == Dir::RIGHT))
      Adjust(focused, dir);
    else
      Move(dir);
  }

  if (input.GetKeyRaw(KeyCode::PAD_A) || input.GetKeyUpRaw(KeyCode::PAD_A)) {
    if (input.GetKeyDownRaw(KeyCode::PAD_A))
      if (UIElement* f = m_Focused.Get()) Press(f);
    // Released this frame (also a press and release within the frame).
    if (input.GetKeyUpRaw(KeyCode::PAD_A)) {
      Release(true);
      // What the press opened (a list, a dialog) has the focus at once.
      std::vector<UIElement*> now = Candidates();
      UIElement* f = m_Focused.Get();
      if (!f || std::find(now.begin(), now.end(), f) == now.end()) SetFocus(Choose(now));
    }
    input.Consume(KeyCode::PAD_A);
  }
}

}  // namespace tw
