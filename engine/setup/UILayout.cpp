/*
 * Parses and trial-builds a layout document when its field is read, then builds it for real on the
 * canvas at wake, where the tree is shown, hidden and destroyed together with its component.
 */
#include "engine/setup/UILayout.h"

#include "engine/content/ContentLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UILayoutLoader.h"

namespace tw {

nlohmann::json ReadLayoutField(FieldReader& f, const std::string& key, std::string& path, bool required) {
  f.Read(key, path);
  if (path.empty()) {
    if (required) f.Fail(key, "must name a layout file");
    return nullptr;
  }
  nlohmann::json document;
  try {
    document = ContentLibrary::Get().ReadJson(path);
  } catch (const ContentError& e) {
    f.Fail(key, "names a layout that cannot be read: " + std::string(e.what()));
  }
  // The built tree is dropped with `check`; only the JSON goes back to the caller.
  UILayoutResult check = UILayoutLoader::FromJson(document, path);
  if (!check.Ok()) f.Fail(key, "names a broken layout: " + check.Error);
  return document;
}

void UILayout::Awake() {
  UICanvas* canvas = UICanvas::Current();
  if (!canvas || Document.is_null()) return;
  UILayoutResult r = UILayoutLoader::FromJson(Document, Layout);
  if (!r.Ok()) {
    Log::Error(r.Error);
    return;
  }
  m_Root = canvas->AddRoot(std::move(r.Root), SortOrder);
  Document = nlohmann::json();  // built; the tree on the canvas is what lives on
}

void UILayout::OnEnable() {
  if (m_Root) m_Root->SetActive(true);
}

void UILayout::OnDisable() {
  if (m_Root) m_Root->SetActive(false);
}

void UILayout::OnDestroy() {
  // The canvas owns the tree, so when it went first the elements went with it and only the pointer
  // is cleared.
  if (m_Root && UICanvas::Current()) UICanvas::Current()->DestroyRoot(m_Root);
  m_Root = nullptr;
}

}  // namespace tw
