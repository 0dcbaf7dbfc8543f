/*
 * Finds the indicator's group on the current canvas when first needed, then plays its fade;
 * without a canvas or a match the call does nothing.
 */
#include "game/core/SavingCanvas.h"

#include "engine/ui/UICanvas.h"
#include "game/core/Extensions.h"

namespace tillwick {

void SavingCanvas::PlaySavingIndicator() {
  if (!m_Group && !m_GroupPath.empty() && tw::UICanvas::Current()) m_Group = tw::UICanvas::Current()->Find(m_GroupPath);
  if (!m_Group) return;
  tw::UIElement::Ref ref(m_Group);
  Extensions::OpenAnimation(*m_Group, m_FadeInDuration, m_FadeOutDuration, m_Lifetime, [ref] {
    if (auto* g = ref.Get()) g->SetActive(false);
  }, true);
}

}  // namespace tillwick
