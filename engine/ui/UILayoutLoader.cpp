/*
 * Turns a JSON description of a screen into a tree of UI elements, or into an error message and no
 * tree. LoadFile reads the text, Parse makes JSON of it and FromJson calls the recursive Build; a
 * caller can enter at any of the three. For each object Build creates the element by kind, reads
 * the shared fields, then the kind's own, and then builds the children. A bad field throws
 * FieldError from any depth, and FromJson turns that into the result's Error. Kinds the game adds
 * sit in one static table that all loads share, so they must be registered before a layout that
 * uses them is loaded.
 */
#include "engine/ui/UILayoutLoader.h"

#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/json/JsonFields.h"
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

// Element fields under the strict rules: a wrong type or a field the element's kind does not
// have stops the load with the file, the element's path and the field named.
using Fields = JsonFields;

// A static inside the function is created on first use, so a kind can be registered even while
// other globals are still being initialised.
std::map<std::string, UILayoutKind>& CustomKinds() {
  static std::map<std::string, UILayoutKind> kinds;
  return kinds;
}

// Has to list the same names as MakeKind. RegisterKind and HasKind consult this set, so a built-in
// kind missing here would be reported as unknown and could be registered over without effect on
// which element MakeKind creates.
const std::set<std::string>& BuiltInKinds() {
  static const std::set<std::string> kinds = {"element", "panel", "text", "image", "button", "toggle", "slider",
                                              "inputField", "dropdown", "scrollList", "animation"};
  return kinds;
}

std::unique_ptr<UIElement> MakeKind(const std::string& kind, const Fields& f) {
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
  // Built-in names were tried first. A registered kind whose Make is empty or returns null falls
  // through to the same error as an unknown name.
  if (auto it = CustomKinds().find(kind); it != CustomKinds().end() && it->second.Make)
    if (auto e = it->second.Make()) return e;
  throw FieldError(FieldProblem{f.Place().File, f.Place().Object, "kind",
                                "must be one of element, panel, text, image, button, toggle, slider, inputField, "
                                "dropdown, scrollList, animation, or a kind the game adds"});
}

// Chooses by the element's actual type rather than the kind string, so a game kind derived from,
// say, UIPanel also takes the panel's fields. The first matching branch wins and the rest are
// skipped.
void ReadKindFields(UIElement& e, Fields& f) {
  if (auto* p = dynamic_cast<UIPanel*>(&e)) {
    f.Opt("color", p->BackgroundColor);
    f.Opt("rounded", p->RoundedCorners);
    f.Opt("shadow", p->Shadow);
  } else if (auto* t = dynamic_cast<UIText*>(&e)) {
    f.Opt("text", t->Text);
    f.Opt("fontSize", t->FontSize);
    f.Opt("color", t->TextColor);
    f.OptEnum("alignH", t->AlignH, {{"left", UITextAlignH::LEFT}, {"center", UITextAlignH::CENTER}, {"right", UITextAlignH::RIGHT}});
    f.OptEnum("alignV", t->AlignV, {{"top", UITextAlignV::TOP}, {"middle", UITextAlignV::MIDDLE}, {"bottom", UITextAlignV::BOTTOM}});
    f.Opt("wrap", t->Wrap);
    f.Opt("bold", t->Bold);
    f.Opt("rich", t->Rich);
  } else if (auto* i = dynamic_cast<UIImage*>(&e)) {
    f.Opt("color", i->Tint);
    f.Opt("sprite", i->Sprite);
    f.Opt("fillAmount", i->FillAmount);
    // Opt writes the number as given; the setter brings it into 0..1, so 1.5 in the file becomes
    // 1.
    i->SetFillAmount(i->FillAmount);
    f.OptEnum("fillMethod", i->FillMethod, {{"none", UIFillMethod::NONE}, {"horizontal", UIFillMethod::HORIZONTAL},
                                             {"vertical", UIFillMethod::VERTICAL}, {"radial360", UIFillMethod::RADIAL_360}});
    f.Opt("preserveAspect", i->PreserveAspect);
  } else if (auto* b = dynamic_cast<UIButton*>(&e)) {
    f.Opt("color", b->NormalColor);
    f.Opt("pressedColor", b->PressedColor);
    f.Opt("disabledColor", b->DisabledColor);
    f.Opt("sprite", b->Sprite);
    f.Opt("rounded", b->RoundedCorners);
    f.Opt("action", b->Action);
    std::string label;
    f.Opt("label", label);
    // The caption is a separate text child stretched over the button. Without a label, or with an
    // empty one, no child is added here.
    if (!label.empty()) {
      auto* text = b->Add<UIText>("Text", "Text", label);
      text->Stretch();
      text->AlignH = UITextAlignH::CENTER;
      text->TextColor = {0.2f, 0.2f, 0.2f, 1};
    }
  } else if (auto* tg = dynamic_cast<UIToggle*>(&e)) {
    bool on = tg->IsOn();
    f.Opt("isOn", on);
    tg->SetIsOn(on, false);
    f.Opt("color", tg->BoxColor);
    f.Opt("checkColor", tg->CheckColor);
  } else if (auto* s = dynamic_cast<UISlider*>(&e)) {
    // The locals start from the slider's current settings, so fields the file leaves out put the
    // defaults back unchanged.
    float min = s->Min(), max = s->Max(), value = s->Value();
    bool whole = s->WholeNumbers();
    f.Opt("min", min);
    f.Opt("max", max);
    f.Opt("value", value);
    f.Opt("wholeNumbers", whole);
    f.Opt("trackColor", s->TrackColor);
    f.Opt("fillColor", s->FillColor);
    f.Opt("handleColor", s->HandleColor);
    f.Opt("handleSize", s->HandleSize);
    // The range and the whole-number mode go in before the value, so that the value meets the
    // file's limits and not the default ones.
    s->SetRange(min, max, false);
    s->SetWholeNumbers(whole, false);
    s->SetValue(value, false);
    f.Opt("trackColor", s->TrackColor);
    f.Opt("fillColor", s->FillColor);
    f.Opt("handleColor", s->HandleColor);
    f.Opt("handleSize", s->HandleSize);
  } else if (auto* in = dynamic_cast<UIInputField*>(&e)) {
    std::string text;
    f.Opt("text", text);
    // Set without notifying. SetText does not check CharacterLimit or the validators, which apply
    // to typed characters: "12345" with a characterLimit of 3 stays five characters long.
    in->SetText(text, false);
    f.Opt("placeholder", in->Placeholder);
    f.Opt("fontSize", in->FontSize);
    f.Opt("characterLimit", in->CharacterLimit);
    f.Opt("color", in->BackgroundColor);
    f.Opt("textColor", in->TextColor);
    f.Opt("placeholderColor", in->PlaceholderColor);
    f.OptEnum("keypad", in->Keypad, {{"text", UIKeypadLayout::TEXT}, {"number", UIKeypadLayout::NUMBER}});
  } else if (auto* d = dynamic_cast<UIDropdown*>(&e)) {
    std::vector<std::string> options;
    int value = 0;
    f.Opt("options", options);
    f.Opt("value", value);
    f.Opt("color", d->BackgroundColor);
    f.Opt("listColor", d->ListColor);
    f.Opt("fontSize", d->FontSize);
    f.Opt("textColor", d->TextColor);
    f.Opt("itemColor", d->ItemColor);
    f.Opt("selectedItemColor", d->SelectedItemColor);
    // The options come first because the value selects among them.
    d->SetOptions(std::move(options));
    d->SetValue(value, false);
  } else if (auto* a = dynamic_cast<UIAnimation*>(&e)) {
    f.Opt("id", a->Id);
    f.Opt("duration", a->Duration);
    std::string ease;
    // A missing ease keeps the element's default; a name that is present but unknown stops the
    // load.
    if (f.Opt("ease", ease) && !EaseFromName(ease, a->EaseType)) f.Fail("ease", "must be the name of an ease");
    f.Opt("realTime", a->RealTime);
    f.Opt("fromAlpha", a->FromAlpha);
    f.Opt("fromOffset", a->FromOffset);
    f.Opt("fromScale", a->FromScale);
  } else if (auto* l = dynamic_cast<UIScrollList*>(&e)) {
    f.Opt("spacing", l->Spacing);
    f.Opt("padding", l->Padding);
    f.Opt("color", l->BackgroundColor);
  }
}

// Expects j to be an object, which FromJson checks for the root and the loop below for each child.
// Elements are held by unique_ptr while they are built, so an exception deep in the tree frees
// what was made so far.
std::unique_ptr<UIElement> Build(const json& j, const std::string& source, const std::string& parentPath) {
  std::string name;
  // Peeked at before the field reader exists, because the reader needs the element's path for its
  // messages. A name of the wrong type is passed over here and reported by the strict read below.
  if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
  // A child named "Ok" under "Menu" becomes "Menu/Ok"; a root without a name is shown as "(root)".
  std::string where = parentPath.empty() ? (name.empty() ? "(root)" : name) : parentPath + "/" + name;
  Fields f(j, {source, where});
  std::string kind = "element";
  f.Opt("kind", kind);
  f.Opt("name", name);
  auto e = MakeKind(kind, f);
  e->Name = name;
  bool active = true;
  f.Opt("active", active);
  e->SetActive(active);
  f.Opt("alpha", e->Alpha);
  e->SetAlpha(e->Alpha);
  f.Opt("interactable", e->Interactable);
  f.Opt("blocksRaycasts", e->BlocksRaycasts);
  f.Opt("raycastTarget", e->RaycastTarget);
  f.Opt("overlay", e->Overlay);
  f.Opt("tag", e->Tag);
  float inset = 0;
  // The placement fields run from broad to specific, and later ones override earlier ones. An
  // anchor of (0.5, 0) sets both anchors and the pivot; adding a pivot of (0, 0) then changes the
  // pivot alone.
  if (f.Opt("stretch", inset)) e->Stretch(inset);
  Vec2 anchor;
  if (f.Opt("anchor", anchor)) e->AnchorMin = e->AnchorMax = e->Pivot = anchor;
  f.Opt("anchorMin", e->AnchorMin);
  f.Opt("anchorMax", e->AnchorMax);
  f.Opt("pivot", e->Pivot);
  f.Opt("position", e->AnchoredPosition);
  f.Opt("size", e->SizeDelta);
  f.Opt("scale", e->Scale);
  ReadKindFields(*e, f);
  // Runs after the shared and built-in fields, so a game kind's reader sees them already applied
  // and can adjust them.
  if (auto it = CustomKinds().find(kind); it != CustomKinds().end() && it->second.Read) it->second.Read(*e, f);

  if (const json* children = f.Take("children")) {
    if (!children->is_array()) f.Fail("children", "must be a list of elements");
    if (dynamic_cast<UIDropdown*>(e.get())) f.Fail("children", "is not allowed on a dropdown, which makes its own");
    UIElement* under = e.get();
    // A scroll list's children go into its content element, not directly under the list.
    if (auto* list = dynamic_cast<UIScrollList*>(e.get())) under = list->Content();
    for (size_t i = 0; i < children->size(); ++i) {
      const json& c = (*children)[i];
      // The index goes into the field name, so a bad third entry is reported as children[2].
      if (!c.is_object()) f.Fail("children[" + std::to_string(i) + "]", "must be an element (a JSON object)");
      under->AddChild(Build(c, source, where));
    }
  }
  // Picks the article for the message: "an inputField element" but "a panel element". The 'x'
  // stands in for an empty kind, which has no first letter.
  bool vowel = std::string("aeiou").find(kind.empty() ? 'x' : kind[0]) != std::string::npos;
  // Must follow every read, including the custom reader and children, since this closing check is
  // what refuses fields the kind does not have.
  f.Finish(kind == "element" ? "an element" : (vowel ? "an " : "a ") + kind + " element");
  return e;
}

}  // namespace

// A built-in name is ignored without an error, so the game cannot replace those kinds. Registering
// a custom name again replaces its earlier definition.
void UILayoutLoader::RegisterKind(const std::string& kind, UILayoutKind definition) {
  if (BuiltInKinds().count(kind)) return;
  CustomKinds()[kind] = std::move(definition);
}

bool UILayoutLoader::HasKind(const std::string& kind) { return BuiltInKinds().count(kind) || CustomKinds().count(kind); }

// Only FieldError becomes a result; any other exception, such as one from a custom Make or Read,
// passes on to the caller.
UILayoutResult UILayoutLoader::FromJson(const nlohmann::json& json, const std::string& source) {
  UILayoutResult r;
  try {
    if (!json.is_object()) throw FieldError(FieldProblem{source, "", "", "must hold one element (a JSON object)"});
    r.Root = Build(json, source, "");
  } catch (const FieldError& e) {
    r.Root.reset();
    r.Error = e.what();
  }
  return r;
}

UILayoutResult UILayoutLoader::Parse(const std::string& text, const std::string& source) {
  // With exceptions turned off, the parser returns a discarded value for malformed text instead of
  // throwing. An empty file ends here too.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    UILayoutResult r;
    r.Error = source + ": is not valid JSON";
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
  // The path doubles as the source name, so messages about fields or syntax name the file.
  return Parse(ss.str(), path);
}

}  // namespace tw
