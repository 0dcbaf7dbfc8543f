/*
 * Draws the scroll-back on the UI canvas and owns the overlay's element tree there. Check proves
 * that a layout has the needed parts; Build repeats that check, builds the tree again, keeps
 * pointers into it and hands it to the canvas hidden. Refresh then maps a window of the line list
 * onto a pool of row texts that grows on demand. The raw part pointers are good only while m_Root
 * still finds its element, so the methods test it first.
 */
#include "engine/console/ConsoleView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UICanvas.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIText.h"

namespace tw {

namespace {

constexpr const char* kLines = "Window/Lines";
constexpr const char* kInput = "Window/Input";
constexpr const char* kThumb = "Window/ScrollBar/Thumb";
// In the order of ConsoleLine::Kind, because Template uses the kind as the index: answer 0, echo
// 1, error 2.
constexpr const char* kTemplates[3] = {"Window/Lines/Answer", "Window/Lines/Echo", "Window/Lines/Error"};

// The parts of a built tree; empty on success, else what is missing.
std::string FindParts(UIElement& root, UIElement*& lines, UIInputField*& field, UIElement*& thumb,
                      const UIText* (&templates)[3]) {
  if (root.Name != "Console") return "the root must be named Console";
  lines = root.Find(kLines);
  if (!lines) return std::string("no element at Console/") + kLines;
  field = root.Find<UIInputField>(kInput);
  if (!field) return std::string("no input field at Console/") + kInput;
  thumb = root.Find(kThumb);
  for (int i = 0; i < 3; ++i) {
    templates[i] = root.Find<UIText>(kTemplates[i]);
    if (!templates[i]) return std::string("no text at Console/") + kTemplates[i];
    // The first template's height becomes the row height, which VisibleRows divides by, so zero
    // must not get through.
    if (templates[i]->SizeDelta.y <= 0) return std::string("Console/") + kTemplates[i] + " needs a height";
  }
  return {};
}

}  // namespace

ConsoleView::~ConsoleView() {
  // The canvas may have gone first (the engine takes its systems down in order).
  if (UIElement* root = m_Root.Get())
    if (UICanvas* canvas = UICanvas::Current()) canvas->DestroyRoot(root);
}

bool ConsoleView::Check(const nlohmann::json& layout, const std::string& source, std::string& error) {
  UILayoutResult r = UILayoutLoader::FromJson(layout, source);
  if (!r.Ok()) {
    error = r.Error;
    return false;
  }
  UIElement* lines = nullptr;
  UIInputField* field = nullptr;
  UIElement* thumb = nullptr;
  const UIText* templates[3] = {};
  error = FindParts(*r.Root, lines, field, thumb, templates);
  if (!error.empty()) error = source + ": " + error;
  return error.empty();
}

bool ConsoleView::Build(UICanvas& canvas, const nlohmann::json& layout, const std::string& source, std::string& error) {
  if (!Check(layout, source, error)) return false;
  // Check threw its own tree away, so the layout is built once more here. FindParts cannot fail on
  // it, as the same JSON has just passed, and its result is ignored.
  UILayoutResult r = UILayoutLoader::FromJson(layout, source);
  UIElement* root = r.Root.get();
  FindParts(*root, m_Lines, m_Field, m_Thumb, m_Templates);
  for (const UIText* t : m_Templates) const_cast<UIText*>(t)->SetActive(false);
  m_RowHeight = m_Templates[0]->SizeDelta.y;
  // The console's own toggle key never ends up in the line.
  m_Field->Validator = [](const std::string&, char32_t c) { return c != U'`'; };
  m_Field->SubmitKeepsFocus = true;
  m_Field->Rich = false;
  root->SetActive(false);
  canvas.AddRoot(std::move(r.Root), kSortOrder);
  m_Root = UIElement::Ref(root);
  return true;
}

void ConsoleView::Show(bool show) {
  if (UIElement* root = m_Root.Get()) root->SetActive(show);
}

UIInputField* ConsoleView::Field() const { return m_Root.Get() ? m_Field : nullptr; }

int ConsoleView::VisibleRows() const {
  if (!m_Root.Get()) return 0;
  // The canvas rectangle is divided by the scale to compare it with the unscaled row height: 600
  // high at scale 2 is 300, and with rows of 28 that gives 10. The floor under the scale prevents
  // a division by zero.
  float scale = std::max(m_Lines->WorldScale().y, 1e-4f);
  return std::max(1, int(std::floor(m_Lines->CanvasRect().h / scale / m_RowHeight)));
}

const UIText* ConsoleView::Template(ConsoleLine::Kind kind) const { return m_Templates[int(kind)]; }

UIText* ConsoleView::MakeRow(ConsoleLine::Kind kind) {
  auto row = std::make_unique<UIText>("Row" + std::to_string(m_Rows.size()));
  const UIText* t = Template(kind);
  row->AnchorMin = {0, 0};
  row->AnchorMax = {1, 0};
  row->Pivot = {0, 0};
  row->SizeDelta = {0, m_RowHeight};
  row->Wrap = false;
  row->Rich = false;  // command lines and answers are shown as typed, tags and all
  row->AlignV = UITextAlignV::MIDDLE;
  row->FontSize = t->FontSize;
  return m_Lines->AddChild(std::move(row));
}

void ConsoleView::Refresh(const std::deque<ConsoleLine>& lines, size_t fromBottom) {
  if (!m_Root.Get()) return;
  const size_t rows = size_t(VisibleRows());
  while (m_Rows.size() < rows) m_Rows.push_back(MakeRow(ConsoleLine::Kind::ANSWER));
  const size_t total = lines.size();
  // Stops scrolling at the oldest line. With 100 lines, 20 rows and fromBottom 95, it becomes 80,
  // so end is 20 and first is 0.
  fromBottom = std::min(fromBottom, total > rows ? total - rows : 0);
  const size_t end = total - fromBottom;  // one past the newest line in view
  const size_t shown = std::min(rows, end);
  const size_t first = end - shown;
  // Bottom-aligned: the newest line sits on the last row, as in a terminal.
  const size_t emptyTop = rows - shown;
  for (size_t i = 0; i < m_Rows.size(); ++i) {
    UIText* row = m_Rows[i];
    // Rows beyond the visible count remain from a taller area; they are hidden and kept for reuse.
    if (i >= rows || i < emptyTop) {
      row->SetActive(false);
      continue;
    }
    const ConsoleLine& line = lines[first + (i - emptyTop)];
    const UIText* t = Template(line.LineKind);
    row->SetActive(true);
    row->AnchoredPosition = {0, float(i) * m_RowHeight};
    row->Text = line.Text;
    row->FontSize = t->FontSize;
    row->TextColor = t->TextColor;
    row->Bold = t->Bold;
  }
  if (m_Thumb) {
    bool scrolls = total > rows;
    m_Thumb->SetActive(scrolls);
    if (scrolls) {
      m_Thumb->AnchorMin = {0, float(first) / float(total)};
      m_Thumb->AnchorMax = {1, float(end) / float(total)};
      m_Thumb->SizeDelta = {0, 0};
      m_Thumb->AnchoredPosition = {0, 0};
    }
  }
}

std::vector<std::string> ConsoleView::ShownRows() const {
  std::vector<std::string> out;
  if (!m_Root.Get()) return out;
  for (const UIText* row : m_Rows)
    if (row->ActiveSelf()) out.push_back(row->Text);
  return out;
}

}  // namespace tw
