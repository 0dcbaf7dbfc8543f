/*
 * Keeps an ordered list of hints and the UI elements that show them. AddHint finds or builds an
 * entry, Label draws its badge, and Refresh stacks the entries and shows the panel only when there
 * are some. m_Hints merely points at elements: one in use is owned by its panel, or by m_Detached
 * when no panel was found, and a removed one waits in m_Pool for reuse. Update relabels the
 * entries when the bindings, device, controller model or touch layout change.
 */
#include "game/player/InteractionHintsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/content/ContentLibrary.h"
#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIText.h"
#include "game/player/HintButton.h"
#include "game/player/KeyBindings.h"
#include "game/player/PadGlyphs.h"
#include "game/player/PlayerFields.h"
#include "game/player/PlayerHUD.h"

namespace tillwick {

namespace {
// Ignores case, so "Use" and "USE" share one entry.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

void InteractionHintsManager::Awake() {
  try {
    // If the read throws, m_Template stays null and MakeEntry builds bare labels instead.
    m_Template = tw::ContentLibrary::Get().ReadJson(m_HintTemplate);
  } catch (const std::exception& e) {
    tw::Log::Error(e.what());
  }
  Refresh();
}

tw::UIElement* InteractionHintsManager::Window() const {
  if (!m_DockPath.empty())
    if (tw::UIElement* dock = FindUI(m_DockPath)) return dock;
  return FindUI(m_HintWindow);
}

void InteractionHintsManager::DockIn(const std::string& windowPath) {
  // Look up the old panel before the path changes, because Window() reads m_DockPath.
  tw::UIElement* from = Window();
  m_DockPath = windowPath;
  tw::UIElement* to = Window();
  if (from == to) return;
  for (const Hint& h : m_Hints) {
    std::unique_ptr<tw::UIElement> owned;
    if (h.Element->Parent()) {
      owned = h.Element->Parent()->DetachChild(h.Element);
    } else {
      for (auto& d : m_Detached)
        if (d.get() == h.Element) owned = std::move(d);
      // The move above left a null slot; drop it so the list holds only real entries.
      std::erase(m_Detached, nullptr);
    }
    if (!owned) continue;
    if (to)
      to->AddChild(std::move(owned));
    else
      m_Detached.push_back(std::move(owned));
  }
  // Refresh touches only the panel Window() returns now, so the emptied one is hidden here.
  if (from) from->SetActive(false);
  Refresh();
}

InputActionID InteractionHintsManager::ActionOf(const std::string& actionName) {
  InputActionID id = InputActionID::USE;
  if (!InputActionFromName(actionName, id)) id = InputActionID::USE;
  return id;
}

std::unique_ptr<tw::UIElement> InteractionHintsManager::MakeEntry() {
  // A pooled entry still carries its last text, key and badge; AddHint sets them again.
  if (!m_Pool.empty()) {
    auto e = std::move(m_Pool.back());
    m_Pool.pop_back();
    return e;
  }
  std::unique_ptr<tw::UIElement> entry;
  if (!m_Template.is_null()) {
    tw::UILayoutResult r = tw::UILayoutLoader::FromJson(m_Template, m_HintTemplate);
    if (r.Ok())
      entry = std::move(r.Root);
    else
      tw::Log::Error(r.Error);
  }
  if (!entry) {
    // Without a template the entry is a bare label, still usable.
    entry = std::make_unique<tw::UIElement>("HintEntry");
    entry->Add<tw::UIText>("Text");
  }
  auto* button = entry->Add<HintButton>("Press");
  button->Stretch();
  return entry;
}

void InteractionHintsManager::AddHint(const std::string& actionName, const std::string& hintText) {
  InputActionID id = ActionOf(actionName);
  tw::UIElement* element = Entry(actionName);
  if (!element) {
    tw::UIElement* window = Window();
    std::unique_ptr<tw::UIElement> made = MakeEntry();
    // Take the raw pointer first, as the moves below empty made.
    element = made.get();
    if (window)
      window->AddChild(std::move(made));
    else
      m_Detached.push_back(std::move(made));  // no panel (headless): held here meanwhile
    m_Hints.push_back({actionName, element});
    // InputId is the fallback: Label sets Key, which HintButton prefers unless it is NONE.
    if (auto* press = element->Find<HintButton>("Press")) press->InputId = id;
    Label(element, actionName);
  }
  if (auto* text = element->Find<tw::UIText>("Text")) text->SetText(hintText);
  if (auto* second = element->Find<tw::UIText>("NewTxt")) second->SetText(hintText);
  // The Tag is what HintText returns, so it works even if the template lacks a text element.
  element->Tag = hintText;
  Refresh();
}

namespace {
// The controller's button of the hint's control, NONE when the keyboard or touch shows.
tw::KeyCode BadgeButton(const std::string& actionName) {
  tw::Input* input = tw::Input::Current();
  if (!input || input->LastDevice() != tw::InputDevice::PAD) return tw::KeyCode::NONE;
  InputActionID id = InputActionID::USE;
  PlayerControl control = PlayerControl::USE;
  if (InputActionFromName(actionName, id)) {
    // SELL gets no controller mark, so BadgeText falls back to "Tap" or the key label.
    if (id == InputActionID::SELL) return tw::KeyCode::NONE;
    control = ControlOfAction(id);
  } else {
    ControlFromName(actionName, control);
  }
  return PadFor(control);
}

bool TouchShown() { return PlayerHUD::Instance() && PlayerHUD::Instance()->TouchControls(); }
}  // namespace

std::string InteractionHintsManager::BadgeText(const std::string& actionName) {
  tw::KeyCode button = BadgeButton(actionName);
  // A button other than NONE means BadgeButton found an input model, so Current() is not null
  // here.
  if (button != tw::KeyCode::NONE) return GlyphFor(button, tw::Input::Current()->CurrentPadModel()).Text;
  if (TouchShown()) return "Tap";
  return KeyLabel(KeyForHint(actionName));
}

// Collects what the badges depend on. Anything new that alters a badge must join Shown, or entries
// already listed keep their old look.
InteractionHintsManager::Shown InteractionHintsManager::Now() {
  tw::Input* input = tw::Input::Current();
  Shown s;
  s.Bindings = BindingsVersion();
  s.Device = input ? int(input->LastDevice()) : 0;
  s.Model = input ? int(input->CurrentPadModel()) : 0;
  s.Touch = TouchShown();
  return s;
}

void InteractionHintsManager::Update() {
  Shown now = Now();
  if (now == m_Shown) return;
  m_Shown = now;
  for (const Hint& h : m_Hints) Label(h.Element, h.Name);
}

// The badge: a key on the cream key cap, or the controller's mark on the slate of its buttons.
void InteractionHintsManager::Label(tw::UIElement* entry, const std::string& actionName) {
  // The key is set whatever the badge shows, so touching the entry works while a controller is in
  // use.
  if (auto* press = entry->Find<HintButton>("Press")) press->Key = KeyForHint(actionName);
  auto* badge = entry->Find<tw::UIButton>("Button");
  auto* text = entry->Find<tw::UIText>("Button/Text");
  // The template's colours are taken once, before the first repaint; taken later they could be the
  // controller's slate.
  if (badge && text && !m_KeyLookTaken) {
    m_KeyBadge = badge->NormalColor;
    m_KeyText = text->TextColor;
    m_KeyLookTaken = true;
  }
  tw::KeyCode button = BadgeButton(actionName);
  auto* glyph = badge ? badge->Find<tw::UIImage>("Glyph") : nullptr;
  // Made the first time a controller mark is needed, then kept with the entry and hidden when a
  // key shows.
  if (badge && !glyph && button != tw::KeyCode::NONE) {
    glyph = badge->Add<tw::UIImage>("Glyph");
    glyph->RaycastTarget = false;
    glyph->SetSiblingIndex(0);  // under the label
  }
  if (button == tw::KeyCode::NONE) {
    if (glyph) glyph->SetActive(false);
    // Restore the colours, as this entry may have been painted for a controller before.
    if (badge) badge->NormalColor = m_KeyBadge;
    if (text) {
      text->TextColor = m_KeyText;
      text->SetText(BadgeText(actionName));
    }
    return;
  }
  PadGlyph g = GlyphFor(button, tw::Input::Current()->CurrentPadModel());
  if (badge) badge->NormalColor = tw::Color{0.118f, 0.141f, 0.173f, 0.96f};
  if (glyph) {
    glyph->SetActive(!g.Shape.empty());
    glyph->Sprite = g.Shape;
    glyph->Tint = g.Tint;
    // A badge of 60 by 44 gives a side of 38, and a wide mark is then 72.2 by 38.
    float side = badge ? std::min(badge->SizeDelta.x, badge->SizeDelta.y) - 6 : 44;
    bool wide = g.Shape == "shape:pad_pill" || g.Shape == "shape:pad_shoulder" || g.Shape == "shape:pad_trigger";
    glyph->Place({0.5f, 0.5f}, {0, 0}, {wide ? side * 1.9f : side, side});
  }
  if (text) {
    // A letter sits on its coloured disc in the slate; other labels in the mark's colour.
    text->TextColor = g.Shape == "shape:pad_face" ? tw::Color{0.118f, 0.141f, 0.173f, 1} : g.Tint;
    text->SetText(g.Text);
  }
}

void InteractionHintsManager::RemoveHint(const std::string& actionName) {
  for (size_t i = 0; i < m_Hints.size(); ++i)
    if (SameName(m_Hints[i].Name, actionName)) {
      tw::UIElement* e = m_Hints[i].Element;
      // actionName may refer to the string erased here, as it can when Clear calls, so don't read
      // it past this line. The element itself lives on with its owner.
      m_Hints.erase(m_Hints.begin() + long(i));
      if (e->Parent()) {
        if (auto owned = e->Parent()->DetachChild(e)) m_Pool.push_back(std::move(owned));
      } else {
        for (auto& d : m_Detached)
          if (d.get() == e) {
            m_Pool.push_back(std::move(d));
            std::erase(m_Detached, nullptr);
            // Leave at once: the erase has invalidated the loop's iterators.
            break;
          }
      }
      break;
    }
  Refresh();
}

void InteractionHintsManager::Clear() {
  while (!m_Hints.empty()) RemoveHint(m_Hints.back().Name);
  // Covers a list that was already empty, where no RemoveHint ran to refresh.
  Refresh();
}

bool InteractionHintsManager::HasHint(const std::string& actionName) const { return Entry(actionName) != nullptr; }

tw::UIElement* InteractionHintsManager::Entry(const std::string& actionName) const {
  for (const Hint& h : m_Hints)
    if (SameName(h.Name, actionName)) return h.Element;
  return nullptr;
}

std::string InteractionHintsManager::HintText(const std::string& actionName) const {
  tw::UIElement* e = Entry(actionName);
  return e ? e->Tag : std::string();
}

std::vector<std::string> InteractionHintsManager::HintNames() const {
  std::vector<std::string> out;
  for (const Hint& h : m_Hints) out.push_back(h.Name);
  return out;
}

void InteractionHintsManager::Refresh() {
  // A list taller than its panel grows upwards, so its last buttons never slide under the
  // on-screen controls below the panel (the touch layout's jump button).
  tw::UIElement* window = Window();
  // Three entries 40 high with spacing 8 total 3 * 48 - 8 = 136. In a panel 120 high the first
  // starts at 120 - 136 = -16; in one 200 high it starts at 0.
  float total = 0;
  for (const Hint& h : m_Hints) total += h.Element->SizeDelta.y + m_EntrySpacing;
  if (!m_Hints.empty()) total -= m_EntrySpacing;
  float room = 0;
  // With equal vertical anchors SizeDelta.y is the height itself; a stretched panel's height comes
  // from its laid-out rectangle.
  if (window) room = window->AnchorMin.y == window->AnchorMax.y ? window->SizeDelta.y : window->CanvasRect().h;
  // A stretched panel not laid out yet has no height: start at its top as before.
  float y = room > 0 ? std::min(0.0f, room - total) : 0.0f;
  for (const Hint& h : m_Hints) {
    // Anchor and pivot share one corner, so y places each entry's edge directly and the heights
    // can simply be summed.
    h.Element->AnchorMin = h.Element->AnchorMax = {0, 0};
    h.Element->Pivot = {0, 0};
    h.Element->AnchoredPosition = {0, y};
    y += h.Element->SizeDelta.y + m_EntrySpacing;
  }
  if (window) window->SetActive(!m_Hints.empty());
}

}  // namespace tillwick
