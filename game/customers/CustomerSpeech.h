#pragma once
// A customer's speech bubble: its text, shown when set up and hidden when the bubble goes back to
// the pool, and a turn about the vertical axis towards the player each frame so it reads from
// wherever the player stands.
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"

namespace tw {
class FieldReader;
class WorldText;
}  // namespace tw

namespace tillwick {

class CustomerSpeech : public tw::Component {
 public:
  tw::WorldText* m_SpeechText = nullptr;  // found on the object or below it when not set
  float m_OrthoCamSmoothness = 0.15f;     // share of the remaining turn taken each frame

  float SpeechTextFontSize() const;
  void Setup(const std::string& speech);
  const std::string& Text() const;

  void Configure(tw::FieldReader& fields);

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  tw::Handle<tw::GameObject> m_player;
};

}  // namespace tillwick
