#include "game/days/Lamp.h"

#include "engine/content/FieldReader.h"
#include "engine/graphics/Renderables.h"

namespace tillwick {

void Lamp::Configure(tw::FieldReader& f) {
  f.Read("m_OnModel", m_OnModel);
  f.Read("m_OffModel", m_OffModel);
  f.ReadComponent("m_Light", m_Light);
}

void Lamp::SetParts(tw::GameObject* onModel, tw::GameObject* offModel, tw::Light* light) {
  m_OnModel = onModel;
  m_OffModel = offModel;
  m_Light = light;
  Apply();
}

void Lamp::Awake() {
  if (!m_Light) m_Light = GetGameObject()->GetComponentInChildren<tw::Light>(true);
  Apply();
}

void Lamp::SetOn(bool on) {
  m_On = on;
  Apply();
}

void Lamp::Apply() {
  if (m_OnModel) m_OnModel->SetActive(m_On);
  if (m_OffModel) m_OffModel->SetActive(!m_On);
  if (m_Light) m_Light->SetEnabled(m_On);
}

}  // namespace tillwick
