/*
 * Builds the key-binding panel and runs its rebinding. Build makes one row per entry of the key
 * table, and a click on a cell calls StartWaiting, which asks the input for the next key; Take
 * receives that key, hands it to Rebind and stores the table in the settings. Cells keep no
 * binding of their own: Refresh reads the table again and ShowCell repaints them, so a change of
 * bindings or of the waiting state must end in Refresh. Build has to run first, since the other
 * methods work on the elements it made.
 */
#include "game/ui/ControlsList.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UIText.h"
#include "game/core/SaveContainers.h"
#include "game/player/PadGlyphs.h"

namespace tillwick {

namespace {

using tw::KeyCode;

// The settings card's palette.
constexpr tw::Color kCard{0.169f, 0.204f, 0.251f, 1};
constexpr tw::Color kRow{0.208f, 0.251f, 0.302f, 1};
constexpr tw::Color kCream{0.945f, 0.914f, 0.847f, 1};
constexpr tw::Color kCreamPressed{0.851f, 0.804f, 0.702f, 1};
constexpr tw::Color kInk{0.169f, 0.204f, 0.251f, 1};
constexpr tw::Color kSlate{0.118f, 0.141f, 0.173f, 0.96f};
constexpr tw::Color kTeal{0.184f, 0.435f, 0.451f, 1};
constexpr tw::Color kTealPressed{0.141f, 0.341f, 0.349f, 1};
constexpr tw::Color kGrey{0.275f, 0.322f, 0.373f, 1};
constexpr tw::Color kHeading{0.561f, 0.780f, 0.788f, 1};
constexpr tw::Color kAmber{0.949f, 0.769f, 0.427f, 1};
constexpr tw::Color kMuted{0.290f, 0.333f, 0.388f, 0.75f};

tw::UIText* AddText(tw::UIElement* parent, const std::string& name, const std::string& text, float size, tw::Color colour,
                    tw::UITextAlignH align = tw::UITextAlignH::LEFT) {
  auto* t = parent->Add<tw::UIText>(name);
  t->Text = text;
  t->FontSize = size;
  t->TextColor = colour;
  t->AlignH = align;
  t->AlignV = tw::UITextAlignV::MIDDLE;
  // The label takes no presses, so inside a button they reach the button itself.
  t->RaycastTarget = false;
  return t;
}

tw::UIButton* AddButton(tw::UIElement* parent, const std::string& name, const std::string& label, tw::Color colour,
                        tw::Color pressed, tw::Color text, float fontSize) {
  auto* b = parent->Add<tw::UIButton>(name);
  b->RaycastTarget = true;
  b->NormalColor = colour;
  b->PressedColor = pressed;
  b->RoundedCorners = true;
  tw::UIText* t = AddText(b, "Text", label, fontSize, text, tw::UITextAlignH::CENTER);
  t->Stretch();
  t->Bold = true;
  return b;
}

// Call this after Rebind has swapped the two: mine then holds the code it took and other the one
// it got in exchange. If A moves from E to F, which B had, the line reads "F was B's: B is now on
// E".
std::string SwapLine(const KeyBinding& mine, const KeyBinding& other, bool pad) {
  KeyCode taken = pad ? mine.Pad : mine.Key;
  KeyCode given = pad ? other.Pad : other.Key;
  tw::PadModel model = tw::Input::Current() ? tw::Input::Current()->CurrentPadModel() : tw::PadModel::GENERIC;
  auto name = [&](KeyCode k) { return pad ? PadButtonName(k, model) : KeyLabel(k); };
  return name(taken) + " was " + other.Label + "'s: " + other.Label + " is now on " + name(given);
}

}  // namespace

void ControlsList::Build(tw::UIElement* parent, SettingsContainer& settings) {
  m_Settings = &settings;
  if (!parent) return;
  auto* panel = parent->Add<tw::UIPanel>("Controls");
  panel->Place({0.5f, 0.5f}, {0, 0}, {1440, 980});
  panel->BackgroundColor = kCard;
  panel->RoundedCorners = true;
  panel->RaycastTarget = true;  // the settings card below takes no press through it
  m_Panel = tw::UIElement::Ref(panel);

  tw::UIText* title = AddText(panel, "Title", "Controls", 60, kCream, tw::UITextAlignH::CENTER);
  title->Bold = true;
  title->Place({0.5f, 0}, {0, 36}, {800, 90});
  title->Pivot = {0.5f, 0};
  auto heading = [&](const char* name, const char* text, float x, float w, tw::UITextAlignH align) {
    tw::UIText* h = AddText(panel, name, text, 30, kHeading, align);
    h->Pivot = {0, 0};
    h->Place({0, 0}, {x, 140}, {w, 44});
    h->Pivot = {0, 0};
  };
  heading("ActionHeading", "Action", 90, 500, tw::UITextAlignH::LEFT);
  heading("KeyHeading", "Key", 700, 300, tw::UITextAlignH::CENTER);
  heading("PadHeading", "Controller", 1040, 300, tw::UITextAlignH::CENTER);

  auto* list = panel->Add<tw::UIScrollList>("List");
  list->Pivot = {0, 0};
  list->Place({0, 0}, {60, 192}, {1320, 560});
  list->Pivot = {0, 0};
  list->RaycastTarget = true;
  list->Spacing = 8;
  list->SetRowFactory([] {
    auto row = std::make_unique<tw::UIElement>("Row");
    row->SizeDelta = {1320, 64};
    return row;
  });
  m_Rows.clear();
  for (const KeyBinding& b : KeyBindings()) {
    tw::UIElement* row = list->TakeRow();
    if (!row) break;
    row->Name = b.Name;
    auto* back = row->Add<tw::UIPanel>("Back");
    back->Stretch();
    back->BackgroundColor = kRow;
    back->RoundedCorners = true;
    tw::UIText* label = AddText(row, "Label", b.Label, 32, kCream);
    label->Pivot = {0, 0.5f};
    label->Place({0, 0.5f}, {30, 0}, {560, 56});
    label->Pivot = {0, 0.5f};
    PlayerControl control = b.Control;
    auto cell = [&](const char* name, float x, bool pad) {
      tw::UIButton* c = AddButton(row, name, "", pad ? kSlate : kCream, pad ? kSlate : kCreamPressed, pad ? kCream : kInk, 30);
      c->Pivot = {0, 0.5f};
      c->Place({0, 0.5f}, {x, 0}, {300, 52});
      c->Pivot = {0, 0.5f};
      // Captures control and pad by value, because the click comes after this pass of the loop,
      // when its locals are gone.
      c->onClick.Add(this, [this, control, pad] { StartWaiting(control, pad); });
      return c;
    };
    Row r{control, tw::UIElement::Ref(cell("Key", 640, false)), tw::UIElement::Ref(cell("Pad", 980, true))};
    m_Rows.push_back(r);
  }

  tw::UIText* line = AddText(panel, "Line", "", 28, kAmber, tw::UITextAlignH::CENTER);
  line->Place({0.5f, 0}, {0, 790}, {1320, 44});
  line->Pivot = {0.5f, 0};
  m_Line = tw::UIElement::Ref(line);

  tw::UIButton* reset = AddButton(panel, "Reset", "Reset to defaults", kTeal, kTealPressed, kCream, 36);
  reset->Place({0.5f, 1}, {-220, -45}, {380, 96});
  reset->Pivot = {0.5f, 1};
  reset->onClick.Add(this, [this] { ResetToDefaults(); });
  tw::UIButton* back = AddButton(panel, "Back", "Back", kGrey, kGrey, kCream, 36);
  back->Place({0.5f, 1}, {220, -45}, {380, 96});
  back->Pivot = {0.5f, 1};
  back->onClick.Add(this, [this] { Show(false); });

  panel->SetActive(false);
  // The cells were made with empty labels; this first pass fills them from the table.
  Refresh();
}

bool ControlsList::Shown() const {
  tw::UIElement* p = m_Panel.Get();
  return p && p->ActiveSelf();
}

void ControlsList::Show(bool show) {
  // Ends a pending capture first, so a key pressed after the panel closes cannot rebind a control.
  CancelWaiting();
  SetLine("");
  if (tw::UIElement* p = m_Panel.Get()) p->SetActive(show);
  Refresh();
}

void ControlsList::StartWaiting(PlayerControl control, bool pad) {
  // ShowCell makes fixed cells non-interactable too; this check also covers callers that do not
  // come through a click.
  if (pad ? PadFixed(control) : KeyFixed(control)) {
    const KeyBinding& b = BindingOf(control);
    SetLine(std::string(b.Label) + (pad ? " takes no controller button" : " stays on Esc"));
    return;
  }
  tw::Input* input = tw::Input::Current();
  if (!input) return;
  m_Waiting = true;
  m_Control = control;
  // Only picks the prompt and the cell to highlight; Take goes by the key that arrives.
  m_Pad = pad;
  SetLine(std::string(pad ? "Press the button for " : "Press the key for ") + BindingOf(control).Label +
          (pad ? " (Start cancels)" : " (Esc cancels)"));
  input->CaptureNextKey([this](KeyCode key) { Take(key); });
  Refresh();
}

void ControlsList::CancelWaiting() {
  // Without a wait of its own the list leaves the input alone, so a capture started elsewhere is
  // not cancelled.
  if (!m_Waiting) return;
  m_Waiting = false;
  if (tw::Input* input = tw::Input::Current()) input->CancelCapture();
  Refresh();
}

void ControlsList::Take(KeyCode key) {
  // Cleared before anything else because the capture has delivered its key; the paths below then
  // repaint without the waiting colours. m_Control still names the control to rebind.
  m_Waiting = false;
  if (key == KeyCode::ESCAPE || key == KeyCode::PAD_START) {
    SetLine("Unchanged");
    Refresh();
    return;
  }
  // The column follows what was pressed: a button on the key's cell still binds the button.
  bool pad = tw::IsPadButton(key);
  RebindResult r = Rebind(m_Control, key);
  if (!r.Done) {
    SetLine(r.Refusal);
  } else if (r.Swapped) {
    SetLine(SwapLine(BindingOf(m_Control), BindingOf(r.Other), pad));
  } else {
    tw::PadModel model = tw::Input::Current() ? tw::Input::Current()->CurrentPadModel() : tw::PadModel::GENERIC;
    SetLine(std::string(BindingOf(m_Control).Label) + " is now on " + (pad ? PadButtonName(key, model) : KeyLabel(key)));
  }
  if (m_Settings) StoreBindings(*m_Settings);
  Refresh();
}

void ControlsList::ResetToDefaults() {
  // A capture left open would rebind m_Control on the next key, straight after the reset.
  CancelWaiting();
  ResetBindings();
  if (m_Settings) StoreBindings(*m_Settings);
  SetLine("Every control is back on its default");
  Refresh();
}

void ControlsList::SetLine(const std::string& text) {
  // When the reference yields nothing, the cast gives null and the text is dropped.
  if (auto* t = dynamic_cast<tw::UIText*>(m_Line.Get())) t->SetText(text);
}

// Paints one cell from scratch, with waiting taking precedence over fixed, and fixed over the
// column's normal colours. Each path that sets a label also sets the glyph's active state, because
// the same cell passes from prompt to glyph to plain text and back.
void ControlsList::ShowCell(tw::UIElement* cell, KeyCode code, bool fixed, bool waiting) {
  auto* button = dynamic_cast<tw::UIButton*>(cell);
  // Also stops on a null cell, before its name is read below.
  if (!button) return;
  // The name given in Build tells the columns apart, so renaming the Pad cell there would turn it
  // into a key cell.
  bool pad = cell->Name == "Pad";
  auto* text = button->Find<tw::UIText>("Text");
  auto* glyph = button->Find<tw::UIImage>("Glyph");
  // Made on the first paint and found by name on later ones, so a controller cell gets a single
  // glyph.
  if (!glyph && pad) {
    glyph = button->Add<tw::UIImage>("Glyph");
    glyph->RaycastTarget = false;
    glyph->SetSiblingIndex(0);  // under the label
  }
  button->Interactable = !fixed;
  button->NormalColor = waiting ? kAmber : fixed ? kMuted : pad ? kSlate : kCream;
  button->PressedColor = waiting ? kAmber : pad ? kSlate : kCreamPressed;
  if (!text) return;
  text->TextColor = waiting ? kInk : pad ? kCream : kInk;
  if (waiting) {
    text->SetText(pad ? "Press a button" : "Press a key");
    if (glyph) glyph->SetActive(false);
    return;
  }
  // Key cells end here whatever their code, so below this point the cell is a controller cell with
  // a button bound.
  if (!pad || code == KeyCode::NONE) {
    text->SetText(code == KeyCode::NONE ? "\xE2\x80\x94" : KeyLabel(code));
    if (pad) text->TextColor = kCream;
    if (glyph) glyph->SetActive(false);
    return;
  }
  tw::PadModel model = tw::Input::Current() ? tw::Input::Current()->CurrentPadModel() : tw::PadModel::GENERIC;
  PadGlyph g = GlyphFor(code, model);
  text->SetText(g.Text);
  // A letter sits on its coloured disc; other labels on the slate.
  text->TextColor = g.Shape == "shape:pad_face" ? kSlate : kCream;
  if (glyph) {
    glyph->SetActive(!g.Shape.empty());
    glyph->Sprite = g.Shape;
    glyph->Tint = g.Tint;
    float side = 44;
    bool wide = g.Shape == "shape:pad_pill" || g.Shape == "shape:pad_shoulder" || g.Shape == "shape:pad_trigger";
    // Wide shapes come out 96.8 by 44, the others 44 by 44.
    glyph->Place({0.5f, 0.5f}, {0, 0}, {wide ? side * 2.2f : side, side});
  }
}

void ControlsList::Refresh() {
  for (const Row& r : m_Rows) {
    const KeyBinding& b = BindingOf(r.Control);
    // Of the matching row, m_Pad picks the one cell that shows the prompt.
    bool waitingHere = m_Waiting && m_Control == r.Control;
    ShowCell(r.Key.Get(), b.Key, KeyFixed(r.Control), waitingHere && !m_Pad);
    ShowCell(r.Pad.Get(), b.Pad, PadFixed(r.Control), waitingHere && m_Pad);
  }
}

}  // namespace tillwick
