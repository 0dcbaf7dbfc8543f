/*
 * Shows a customer's words on a world text and eases it round to the player. Awake finds the text
 * and Start the player; Setup and OnDisable then only switch what Awake found. Without a text the
 * text methods do nothing or return an empty default.
 */
#include "game/customers/CustomerSpeech.h"

#include "engine/content/FieldReader.h"
#include "engine/graphics/Renderables.h"
#include "engine/runtime/Scene.h"
#include "game/player/PlayerController.h"

namespace tillwick {

void CustomerSpeech::Configure(tw::FieldReader& f) {
  f.Read("m_OrthoCamSmoothness", m_OrthoCamSmoothness);
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  if (!(m_OrthoCamSmoothness > 0 && m_OrthoCamSmoothness <= 1)) f.Fail("m_OrthoCamSmoothness", "must be above 0 and at most 1");
}

void CustomerSpeech::Awake() {
  if (!m_SpeechText) m_SpeechText = GetGameObject()->GetComponentInChildren<tw::WorldText>(true);
  if (m_SpeechText) m_SpeechText->FaceCamera = false;
}

void CustomerSpeech::Start() {
  if (PlayerController* player = PlayerController::Instance()) m_player = player->GetGameObject();
}

float CustomerSpeech::SpeechTextFontSize() const { return m_SpeechText ? float(m_SpeechText->FontSize) : 0; }

const std::string& CustomerSpeech::Text() const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string none;
  return m_SpeechText ? static_cast<const std::string&>(m_SpeechText->Text) : none;
}

void CustomerSpeech::Setup(const std::string& speech) {
  if (!m_SpeechText) return;
  m_SpeechText->Text = speech;
  m_SpeechText->Visible = true;
}

void CustomerSpeech::OnDisable() {
  if (m_SpeechText) m_SpeechText->Visible = false;
}

// A world text reads from the side its forward points away from, so the bubble's forward points
// from the player to the bubble, level.
void CustomerSpeech::LateUpdate() {
  tw::GameObject* player = m_player.Get();
  if (!player) return;
  tw::Transform& t = GetTransform();
  tw::Vec3 away = t.Position() - player->GetTransform().Position();
  away.y = 0;
  // Straight above or below the player no level direction is left to look along, so the last
  // rotation stays.
  if (away.Length() < 1e-3f) return;
  t.SetRotation(tw::Slerp(t.Rotation(), tw::Quat::LookRotation(away), m_OrthoCamSmoothness));
}

}  // namespace tillwick
