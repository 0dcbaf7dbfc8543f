#include "game/player/InteractionHintsManager.h"

#include <cctype>

#include "engine/content/ContentLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIText.h"
#include "game/player/HintButton.h"
#include "game/player/PlayerFields.h"
#include "game/player/PlayerHUD.h"

namespace tillwick {

namespace {
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

void InteractionHintsManager::Awake() {
  try {
    m_Template = tw::ContentLibrary::Get().ReadJson(m_HintTemplate);
  } catch (const std::exception& e) {
    tw::Log::Error(e.what());
  }
  Refresh();
}

tw::UIElement* InteractionHintsManager::Window() const { return FindUI(m_HintWindow); }

InputActionID InteractionHintsManager::ActionOf(const std::string& actionName) {
  InputActionID id = InputActionID::USE;
  if (!InputActionFromName(actionName, id)) id = InputActionID::USE;
  return id;
}

std::unique_ptr<tw::UIElement> InteractionHintsManager::MakeEntry() {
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
    element = made.get();
    if (window)
      window->AddChild(std::move(made));
    else
      m_Detached.push_back(std::move(made));  // no panel (headless): held here meanwhile
    m_Hints.push_back({actionName, element});
    tw::KeyCode hintKey = KeyForHint(actionName);
    if (auto* press = element->Find<HintButton>("Press")) {
      press->InputId = id;
      press->Key = hintKey;
    }
    bool touch = PlayerHUD::Instance() && PlayerHUD::Instance()->TouchControls();
    if (auto* key = element->Find<tw::UIText>("Button/Text")) key->SetText(touch ? "Tap" : tw::KeyCodeName(hintKey));
  }
  if (auto* text = element->Find<tw::UIText>("Text")) text->SetText(hintText);
  if (auto* second = element->Find<tw::UIText>("NewTxt")) second->SetText(hintText);
  element->Tag = hintText;
  Refresh();
}

void InteractionHintsManager::RemoveHint(const std::string& actionName) {
  for (size_t i = 0; i < m_Hints.size(); ++i)
    if (SameName(m_Hints[i].Name, actionName)) {
      tw::UIElement* e = m_Hints[i].Element;
      m_Hints.erase(m_Hints.begin() + long(i));
      if (e->Parent()) {
        if (auto owned = e->Parent()->DetachChild(e)) m_Pool.push_back(std::move(owned));
      } else {
        for (auto& d : m_Detached)
          if (d.get() == e) {
            m_Pool.push_back(std::move(d));
            std::erase(m_Detached, nullptr);
            break;
          }
      }
      break;
    }
  Refresh();
}

void InteractionHintsManager::Clear() {
  while (!m_Hints.empty()) RemoveHint(m_Hints.back().Name);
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
  float y = 0;
  for (const Hint& h : m_Hints) {
    h.Element->AnchorMin = h.Element->AnchorMax = {0, 0};
    h.Element->Pivot = {0, 0};
    h.Element->AnchoredPosition = {0, y};
    y += h.Element->SizeDelta.y + m_EntrySpacing;
  }
  if (tw::UIElement* window = Window()) window->SetActive(!m_Hints.empty());
}

}  // namespace tillwick
