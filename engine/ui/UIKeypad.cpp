/*
 * Builds a board with two blocks of keys, digits and letters, and turns key clicks into edits of
 * whichever input field the canvas has focused. Follow drives it: given the focused element and
 * the touch mode, it hides the keypad, or builds it if needed, picks the block the field asks for,
 * and has Place dock and scale it. Each key's click handler calls Press with the key's name, so
 * callers of Press take the same path as a tap. The elements belong to the canvas; this class
 * holds only Refs and checks them before use.
 */
#include "engine/ui/UIKeypad.h"

#include <algorithm>

#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIPanel.h"

namespace tw {

namespace {
// Reference pixels; every key is at least a fingertip on its short side.
constexpr float kKeyHeight = 104;
constexpr float kGap = 12;
constexpr float kPadding = 20;
const Color kBoard{0.13f, 0.16f, 0.20f, 0.96f};
const Color kKey{0.95f, 0.93f, 0.88f, 1};
const Color kAction{0.18f, 0.44f, 0.45f, 1};  // Done
const Color kModifier{0.78f, 0.78f, 0.76f, 1};
const Color kKeyText{0.17f, 0.20f, 0.25f, 1};

constexpr const char* kBackspace = "\u232B";
constexpr const char* kShift = "\u21E7";
}  // namespace

UIKeypad::UIKeypad(UICanvas& canvas) : m_Canvas(canvas) {}

UIKeypad::~UIKeypad() = default;

bool UIKeypad::IsOpen() const {
  UIElement* root = m_Root.Get();
  return root && root->ActiveSelf();
}

UIElement* UIKeypad::Keys() const { return (m_Layout == UIKeypadLayout::NUMBER ? m_NumberKeys : m_TextKeys).Get(); }

// Relies on the two levels BuildKeys makes, rows and then keys. Only the current layout's block is
// searched, so asking for "Shift" while the number block is chosen gives null.
UIButton* UIKeypad::Key(const std::string& name) const {
  UIElement* keys = Keys();
  if (!keys) return nullptr;
  for (auto& row : keys->Children())
    for (auto& key : row->Children())
      if (key->Name == name) return dynamic_cast<UIButton*>(key.get());
  return nullptr;
}

void UIKeypad::Build() {
  auto root = std::make_unique<UIElement>("Keypad");
  root->Stretch();
  auto* board = root->Add<UIPanel>("Board");
  board->BackgroundColor = kBoard;
  board->RoundedCorners = true;
  // Presses between the keys do not end the edit either.
  board->KeepsFocus = true;
  m_Board = UIElement::Ref(board);

  // The width of several 150-wide keys with the gaps between them: w(4) is 4 * 150 + 3 * 12 = 636,
  // so Done lines up with the four-key rows above it.
  auto w = [](float keys) { return keys * 150 + (keys - 1) * kGap; };
  std::vector<std::vector<KeyDef>> number = {
      {{"1", "1", 150}, {"2", "2", 150}, {"3", "3", 150}, {"Backspace", kBackspace, 150}},
      {{"4", "4", 150}, {"5", "5", 150}, {"6", "6", 150}, {".", ".", 150}},
      {{"7", "7", 150}, {"8", "8", 150}, {"9", "9", 150}, {"0", "0", 150}},
      {{"Done", "Done", w(4)}},
  };
  auto letters = [](const std::string& s) {
    std::vector<KeyDef> row;
    for (char c : s) row.push_back({std::string(1, c), std::string(1, c), 132});
    return row;
  };
  std::vector<std::vector<KeyDef>> text = {letters("1234567890"), letters("qwertyuiop"), letters("asdfghjkl")};
  std::vector<KeyDef> bottom = {{"Shift", kShift, 180}};
  for (KeyDef& k : letters("zxcvbnm")) bottom.push_back(k);
  bottom.push_back({"Backspace", kBackspace, 180});
  text.push_back(bottom);
  text.push_back({{"Space", "space", 700}, {"Done", "Done", 300}});

  // Both blocks are made once and share the board; Follow shows one at a time.
  m_NumberKeys = UIElement::Ref(board->AddChild(BuildKeys("NumberKeys", number, kKeyHeight, kGap)));
  m_TextKeys = UIElement::Ref(board->AddChild(BuildKeys("TextKeys", text, 100, 10)));
  m_Root = UIElement::Ref(m_Canvas.AddRoot(std::move(root), kSortOrder));
}

// Rows top to bottom, each centred; the block's size is its natural size.
std::unique_ptr<UIElement> UIKeypad::BuildKeys(const std::string& name, const std::vector<std::vector<KeyDef>>& rows,
                                               float keyHeight, float gap) {
  auto keys = std::make_unique<UIElement>(name);
  float width = 0;
  for (auto& row : rows) {
    // Starting at minus one gap cancels the extra gap the loop adds after the last key: four
    // 150-wide keys with a gap of 12 give -12 + 4 * 162 = 636.
    float rw = -gap;
    for (auto& k : row) rw += k.Width + gap;
    width = std::max(width, rw);
  }
  float height = float(rows.size()) * keyHeight + float(rows.size() - 1) * gap;
  // Place reads this SizeDelta back as the unscaled size, so it must cover the widest row and all
  // the rows. The centre anchor keeps the block in the middle of the board.
  keys->Place({0.5f, 0.5f}, {0, 0}, {width, height});
  for (size_t r = 0; r < rows.size(); ++r) {
    auto* row = keys->Add<UIElement>("Row" + std::to_string(r));
    float rw = -gap;
    for (auto& k : rows[r]) rw += k.Width + gap;
    row->AnchorMin = row->AnchorMax = row->Pivot = {0.5f, 0};
    row->AnchoredPosition = {0, float(r) * (keyHeight + gap)};
    row->SizeDelta = {rw, keyHeight};
    float x = 0;
    for (auto& k : rows[r]) {
      auto* key = row->Add<UIButton>(k.Name, k.Name, k.Label);
      key->AnchorMin = key->AnchorMax = key->Pivot = {0, 0};
      key->AnchoredPosition = {x, 0};
      key->SizeDelta = {k.Width, keyHeight};
      key->RoundedCorners = true;
      bool action = k.Name == "Done", modifier = k.Name == "Shift" || k.Name == "Backspace";
      key->NormalColor = action ? kAction : modifier ? kModifier : kKey;
      key->PressedColor = Lerp(key->NormalColor, Color{0, 0, 0, 1}, 0.2f);
      if (UIText* label = key->Label()) {
        label->FontSize = k.Name == "Space" ? 30 : 40;
        label->Bold = action;
        label->TextColor = action ? Color{0.96f, 0.95f, 0.92f, 1} : kKeyText;
        label->AlignV = UITextAlignV::MIDDLE;
        label->Wrap = false;
      }
      // The handler outlives the row tables, which are locals of Build, so it needs its own copy
      // of the name.
      std::string keyName = k.Name;
      key->onClick.Add(this, [this, keyName] { Press(keyName); });
      x += k.Width + gap;
    }
  }
  return keys;
}

// Changes only what the letter keys show. Their names stay lower case, because Key looks keys up
// by name and Press works out the capital from the name and m_Shift.
void UIKeypad::Relabel() {
  UIElement* keys = m_TextKeys.Get();
  if (!keys) return;
  for (auto& row : keys->Children())
    for (auto& key : row->Children()) {
      if (key->Name.size() != 1 || key->Name[0] < 'a' || key->Name[0] > 'z') continue;
      if (auto* label = static_cast<UIButton*>(key.get())->Label())
        label->SetText(std::string(1, m_Shift ? char(key->Name[0] - 'a' + 'A') : key->Name[0]));
    }
  if (UIButton* shift = Key("Shift")) shift->NormalColor = m_Shift ? kAction : kModifier;
}

// The target is looked up at each press, so one set of keys serves every field. With no input
// field focused, nothing happens, and Shift does not toggle either.
void UIKeypad::Press(const std::string& name) {
  auto* field = dynamic_cast<UIInputField*>(m_Canvas.Focused());
  if (!field) return;
  if (name == "Done") {
    m_Canvas.ClearFocus();
    return;
  }
  if (name == "Backspace") {
    field->Backspace();
    return;
  }
  if (name == "Shift") {
    m_Shift = !m_Shift;
    Relabel();
    return;
  }
  if (name == "Space") {
    field->TypeCharacter(U' ');
    return;
  }
  if (name.size() != 1) return;
  char c = name[0];
  if (c >= 'a' && c <= 'z' && m_Shift) {
    c = char(c - 'a' + 'A');
    // Shift is spent before the character is typed, so it drops back even when the field refuses
    // the letter.
    m_Shift = false;  // one capital, as phone keyboards do
    Relabel();
  }
  field->TypeCharacter(char32_t(static_cast<unsigned char>(c)));
}

void UIKeypad::Place(const UIInputField& field) {
  UIElement* board = m_Board.Get();
  UIElement* keys = Keys();
  if (!board || !keys) return;
  Vec2 canvas = m_Canvas.CanvasSize();
  // The key block plus padding on each side. The number block is 636 by 4 * 104 + 3 * 12 = 452,
  // which makes 676 by 492 here.
  Vec2 natural = keys->SizeDelta + Vec2{2 * kPadding, 2 * kPadding};
  Rect at;
  if (UIElement* dock = field.KeypadDock.Get(); dock && dock->ActiveInHierarchy()) {
    at = dock->CanvasRect();
  } else {
    float h = std::min(natural.y, canvas.y);
    // y grows downwards: a field whose centre is below the middle sends the keypad to the top
    // edge, y = 0.
    bool fieldLow = field.Center().y > canvas.y * 0.5f;
    at = {0, fieldLow ? 0.0f : canvas.y - h, canvas.x, h};
  }
  board->AnchorMin = board->AnchorMax = board->Pivot = {0, 0};
  board->AnchoredPosition = {at.x, at.y};
  board->SizeDelta = {at.w, at.h};
  // The tighter side decides, and keys are never enlarged. A 338 by 492 dock gives the number
  // block min(1, 0.5, 1) = 0.5.
  float fit = std::min({1.0f, at.w / natural.x, at.h / natural.y});
  keys->Scale = {fit, fit};
}

void UIKeypad::Follow(UIElement* focused, bool touchMode) {
  auto* field = dynamic_cast<UIInputField*>(focused);
  bool open = touchMode && field && !field->ReadOnly && field->ActiveInHierarchy();
  if (!open) {
    if (UIElement* root = m_Root.Get()) root->SetActive(false);
    // A Shift left on when the keypad closes must not capitalise the first letter of the next
    // edit.
    if (m_Shift) {
      m_Shift = false;
      Relabel();
    }
    return;
  }
  // Covers the first opening and also a root that no longer exists, as m_Root does not keep it
  // alive.
  if (!m_Root.Get()) Build();
  // Has to be set before Place, which measures the block that Keys() picks by this value.
  m_Layout = field->Keypad;
  if (UIElement* n = m_NumberKeys.Get()) n->SetActive(m_Layout == UIKeypadLayout::NUMBER);
  if (UIElement* t = m_TextKeys.Get()) t->SetActive(m_Layout == UIKeypadLayout::TEXT);
  Place(*field);
  m_Root.Get()->SetActive(true);
}

}  // namespace tw
