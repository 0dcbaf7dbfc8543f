#include "game/days/DayCycleCanvas.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UILayoutLoader.h"
#include "game/days/DaysUI.h"

namespace tillwick {

void DayCycleCanvas::Configure(tw::FieldReader& f) {
  f.Read("m_Layout", m_Layout);
  f.Read("m_SortOrder", m_SortOrder);
  f.Read("m_FinishTheDayIndicator", m_FinishTheDayIndicatorPath);
}

void DayCycleCanvas::Awake() {
  tw::UICanvas* canvas = tw::UICanvas::Current();
  if (canvas && !m_Layout.empty()) {
    auto result = tw::UILayoutLoader::LoadFile(tw::ContentLibrary::Get().Root() + "/" + m_Layout);
    if (result.Ok())
      m_Root = canvas->AddRoot(std::move(result.Root), m_SortOrder);
    else
      tw::Log::Error("DayCycleCanvas: " + result.Error);
  }
  if (!m_FinishTheDayIndicator)
    m_FinishTheDayIndicator = FindUIElement<tw::UIElement>(m_FinishTheDayIndicatorPath, "DayCycleCanvas");
  ShowFinishTheDayIndicator(false);
}

void DayCycleCanvas::OnDestroy() {
  if (m_Root)
    if (tw::UICanvas* canvas = tw::UICanvas::Current()) canvas->DestroyRoot(m_Root);
  m_Root = nullptr;
  m_FinishTheDayIndicator = nullptr;
}

void DayCycleCanvas::ShowFinishTheDayIndicator(bool show) {
  if (m_FinishTheDayIndicator) m_FinishTheDayIndicator->SetActive(show);
}

}  // namespace tillwick
