#include "engine/ui/UILayoutLoader.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"

namespace tw {

namespace {

using nlohmann::json;

struct LayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::map<std::string, UILayoutKind>& CustomKinds() {
  static std::map<std::string, UILayoutKind> kinds;
  return kinds;
}

const std::set<std::string>& BuiltInKinds() {
  static const std::set<std::string> kinds = {"element", "panel", "text", "image", "button", "toggle", "slider",
                                              "inputField", "dropdown", "scrollList", "animation"};
  return kinds;
}

using Fields = UILayoutFields;

std::unique_ptr<UIElement> MakeKind(const std::string& kind, const std::string& where) {
  if (kind == "element") return std::make_unique<UIElement>();
  if (kind == "panel") return std::make_unique<UIPanel>();
  if (kind == "text") return std::make_unique<UIText>();
  if (kind == "image") return std::make_unique<UIImage>();
  if (kind == "button") return std::make_unique<UIButton>();
  if (kind == "toggle") return std::make_unique<UIToggle>();
  if (kind == "slider") return std::make_unique<UISlider>();
  if (kind == "inputField") return std::make_unique<UIInputField>();
  if (kind == "dropdown") return std::make_unique<UIDropdown>();
  if (kind == "scrollList") return std::make_unique<UIScrollList>();
  if (kind == "animation") return std::make_unique<UIAnimation>();
  if (auto it = CustomKinds().find(kind); it != CustomKinds().end() && it->second.Make)
    if (auto e = it->second.Make()) return e;
  throw LayoutError(where + ": unknown kind '" + kind + "'");
}

void ReadKindFields(UIElement& e, Fields& f) {
  if (auto* p = dynamic_cast<UIPanel*>(&e)) {
    f.Read("color", p->BackgroundColor);
    f.Read("rounded", p->RoundedCorners);
  } else if (auto* t = dynamic_cast<UIText*>(&e)) {
    f.Read("text", t->Text);
    f.Read("fontSize", t->FontSize);
    f.Read("color", t->TextColor);
    f.ReadEnum("alignH", t->AlignH, {{"left", UITextAlignH::LEFT}, {"center", UITextAlignH::CENTER}, {"right", UITextAlignH::RIGHT}});
    f.ReadEnum("alignV", t->AlignV, {{"top", UITextAlignV::TOP}, {"middle", UITextAlignV::MIDDLE}, {"bottom", UITextAlignV::BOTTOM}});
    f.Read("wrap", t->Wrap);
    f.Read("bold", t->Bold);
    f.Read("rich", t->Rich);
  } else if (auto* i = dynamic_cast<UIImage*>(&e)) {
    f.Read("color", i->Tint);
    f.Read("sprite", i->Sprite);
    f.Read("fillAmount", i->FillAmount);
    i->SetFillAmount(i->FillAmount);
    f.ReadEnum("fillMethod", i->FillMethod, {{"none", UIFillMethod::NONE}, {"horizontal", UIFillMethod::HORIZONTAL},
                                             {"vertical", UIFillMethod::VERTICAL}, {"radial360", UIFillMethod::RADIAL_360}});
    f.Read("preserveAspect", i->PreserveAspect);
  } else if (auto* b = dynamic_cast<UIButton*>(&e)) {
    f.Read("color", b->NormalColor);
    f.Read("pressedColor", b->PressedColor);
    f.Read("disabledColor", b->DisabledColor);
    f.Read("sprite", b->Sprite);
    f.Read("rounded", b->RoundedCorners);
    f.Read("action", b->Action);
    std::string label;
    f.Read("label", label);
    if (!label.empty()) {
      auto* text = b->Add<UIText>("Text", "Text", label);
      text->Stretch();
      text->AlignH = UITextAlignH::CENTER;
      text->TextColor = {0.2f, 0.2f, 0.2f, 1};
    }
  } else if (auto* tg = dynamic_cast<UIToggle*>(&e)) {
    bool on = tg->IsOn();
    f.Read("isOn", on);
    tg->SetIsOn(on, false);
    f.Read("color", tg->BoxColor);
  } else if (auto* s = dynamic_cast<UISlider*>(&e)) {
    float min = s->Min(), max = s->Max(), value = s->Value();
    bool whole = s->WholeNumbers();
    f.Read("min", min);
    f.Read("max", max);
    f.Read("value", value);
    f.Read("wholeNumbers", whole);
    s->SetRange(min, max, false);
    s->SetWholeNumbers(whole, false);
    s->SetValue(value, false);
  } else if (auto* in = dynamic_cast<UIInputField*>(&e)) {
    std::string text;
    f.Read("text", text);
    in->SetText(text, false);
    f.Read("placeholder", in->Placeholder);
    f.Read("fontSize", in->FontSize);
    f.Read("characterLimit", in->CharacterLimit);
    f.ReadEnum("keypad", in->Keypad, {{"text", UIKeypadLayout::TEXT}, {"number", UIKeypadLayout::NUMBER}});
    f.Read("color", in->BackgroundColor);
  } else if (auto* d = dynamic_cast<UIDropdown*>(&e)) {
    std::vector<std::string> options;
    int value = 0;
    f.Read("options", options);
    f.Read("value", value);
    d->SetOptions(std::move(options));
    d->SetValue(value, false);
    f.Read("color", d->BackgroundColor);
  } else if (auto* a = dynamic_cast<UIAnimation*>(&e)) {
    f.Read("id", a->Id);
    f.Read("duration", a->Duration);
    std::string ease;
    f.Read("ease", ease);
    if (!ease.empty() && !EaseFromName(ease, a->EaseType)) f.Fail("ease", "is not an ease name");
    f.Read("realTime", a->RealTime);
    f.Read("fromAlpha", a->FromAlpha);
    f.Read("fromOffset", a->FromOffset);
    f.Read("fromScale", a->FromScale);
  } else if (auto* l = dynamic_cast<UIScrollList*>(&e)) {
    f.Read("spacing", l->Spacing);
    f.Read("padding", l->Padding);
    f.Read("color", l->BackgroundColor);
  }
}

std::unique_ptr<UIElement> Build(const json& j, const std::string& parentPath) {
  if (!j.is_object()) throw LayoutError(parentPath + ": an element must be a JSON object");
  std::string name;
  if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
  std::string where = parentPath.empty() ? (name.empty() ? "(root)" : name) : parentPath + "/" + name;
  Fields f(j, where);
  std::string kind = "element";
  f.Read("kind", kind);
  f.Read("name", name);
  auto e = MakeKind(kind, where);
  e->Name = name;
  bool active = true;
  f.Read("active", active);
  e->SetActive(active);
  f.Read("alpha", e->Alpha);
  e->SetAlpha(e->Alpha);
  f.Read("interactable", e->Interactable);
  f.Read("blocksRaycasts", e->BlocksRaycasts);
  f.Read("raycastTarget", e->RaycastTarget);
  f.Read("tag", e->Tag);
  if (const json* st = f.Take("stretch")) {
    if (!st->is_number()) f.Fail("stretch", "wants a number (the inset)");
    e->Stretch(st->get<float>());
  }
  if (const json* a = f.Take("anchor")) {
    if (!a->is_array() || a->size() != 2 || !(*a)[0].is_number() || !(*a)[1].is_number()) f.Fail("anchor", "wants two numbers");
    e->AnchorMin = e->AnchorMax = e->Pivot = {(*a)[0].get<float>(), (*a)[1].get<float>()};
  }
  f.Read("anchorMin", e->AnchorMin);
  f.Read("anchorMax", e->AnchorMax);
  f.Read("pivot", e->Pivot);
  f.Read("position", e->AnchoredPosition);
  f.Read("size", e->SizeDelta);
  f.Read("scale", e->Scale);
  ReadKindFields(*e, f);
  if (auto it = CustomKinds().find(kind); it != CustomKinds().end() && it->second.Read) it->second.Read(*e, f);

  if (const json* children = f.Take("children")) {
    if (!children->is_array()) f.Fail("children", "wants a list of elements");
    UIElement* under = e.get();
    if (auto* list = dynamic_cast<UIScrollList*>(e.get())) under = list->Content();
    if (dynamic_cast<UIDropdown*>(e.get())) f.Fail("children", "is not allowed on a dropdown, which makes its own");
    for (auto& c : *children) under->AddChild(Build(c, where));
  }
  f.CheckAllRead();
  return e;
}

}  // namespace

// ---- UILayoutFields ----

void UILayoutFields::Fail(const std::string& key, const std::string& problem) const {
  throw LayoutError(m_Where + ": field '" + key + "' " + problem);
}
const json* UILayoutFields::Take(const std::string& key) {
  auto it = m_J.find(key);
  if (it == m_J.end()) return nullptr;
  m_Read.insert(key);
  return &*it;
}
void UILayoutFields::Read(const std::string& key, bool& out) {
  if (const json* v = Take(key)) {
    if (!v->is_boolean()) Fail(key, "wants true or false");
    out = v->get<bool>();
  }
}
void UILayoutFields::Read(const std::string& key, float& out) {
  if (const json* v = Take(key)) {
    if (!v->is_number()) Fail(key, "wants a number");
    out = v->get<float>();
  }
}
void UILayoutFields::Read(const std::string& key, size_t& out) {
  if (const json* v = Take(key)) {
    if (!v->is_number_unsigned()) Fail(key, "wants a whole number of at least 0");
    out = v->get<size_t>();
  }
}
void UILayoutFields::Read(const std::string& key, int& out) {
  if (const json* v = Take(key)) {
    if (!v->is_number_integer()) Fail(key, "wants a whole number");
    out = v->get<int>();
  }
}
void UILayoutFields::Read(const std::string& key, std::string& out) {
  if (const json* v = Take(key)) {
    if (!v->is_string()) Fail(key, "wants text");
    out = v->get<std::string>();
  }
}
void UILayoutFields::Read(const std::string& key, Vec2& out) {
  if (const json* v = Take(key)) {
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
      Fail(key, "wants two numbers");
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
  }
}
void UILayoutFields::Read(const std::string& key, Color& out) {
  if (const json* v = Take(key)) {
    if (!v->is_string() || !Color::FromHex(v->get<std::string>(), out)) Fail(key, "wants a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  }
}
void UILayoutFields::Read(const std::string& key, std::vector<std::string>& out) {
  if (const json* v = Take(key)) {
    if (!v->is_array()) Fail(key, "wants a list of texts");
    out.clear();
    for (auto& s : *v) {
      if (!s.is_string()) Fail(key, "wants a list of texts");
      out.push_back(s.get<std::string>());
    }
  }
}
bool UILayoutFields::TakeName(const std::string& key, std::string& out, const std::string& allowed) {
  const json* v = Take(key);
  if (!v) return false;
  if (!v->is_string()) Fail(key, "is not one of " + allowed);
  out = v->get<std::string>();
  return true;
}
void UILayoutFields::CheckAllRead() const {
  for (auto& [k, v] : m_J.items())
    if (!m_Read.count(k)) throw LayoutError(m_Where + ": unknown field '" + k + "'");
}

// ---- UILayoutLoader ----

void UILayoutLoader::RegisterKind(const std::string& kind, UILayoutKind definition) {
  if (BuiltInKinds().count(kind)) return;
  CustomKinds()[kind] = std::move(definition);
}

bool UILayoutLoader::HasKind(const std::string& kind) { return BuiltInKinds().count(kind) || CustomKinds().count(kind); }

UILayoutResult UILayoutLoader::FromJson(const nlohmann::json& json, const std::string& source) {
  UILayoutResult r;
  try {
    r.Root = Build(json, "");
  } catch (const std::exception& e) {
    r.Root.reset();
    r.Error = source + ": " + e.what();
  }
  return r;
}

UILayoutResult UILayoutLoader::Parse(const std::string& text, const std::string& source) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    UILayoutResult r;
    r.Error = source + ": not valid JSON";
    return r;
  }
  return FromJson(j, source);
}

UILayoutResult UILayoutLoader::LoadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    UILayoutResult r;
    r.Error = "cannot open UI layout '" + path + "'";
    return r;
  }
  std::ostringstream ss;
  ss << f.rdbuf();
  return Parse(ss.str(), path);
}

}  // namespace tw
