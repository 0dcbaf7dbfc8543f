#pragma once
// The statement's entrance and exit: the screen shows with every element transparent, the
// elements fade in one after another, and on closing all of them (and the screen's backdrop)
// fade out together before the screen goes. Both run on real time, since the game is paused while the statement shows. An
// element takes presses only from the moment its own fade-in starts, so the buttons, which come
// last, work once they can be seen.
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Tween.h"
#include "engine/ui/UIElement.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class DailyStatisticsScreenAnimation : public tw::Component {
 public:
  float m_FadeInDurationPerElement = 0.15f;
  float m_IntervalBetweenElements = 0.05f;
  float m_FadeOutDurationOfTheScreen = 0.4f;

  void Configure(tw::FieldReader& fields);
  // Direct wiring (tests, code-built screens); otherwise the paths are resolved on the canvas.
  void SetScreen(tw::UIElement* screen) { m_Screen = tw::UIElement::Ref(screen); }
  void SetElements(const std::vector<tw::UIElement*>& elements);

  // Shows the screen and plays the entrance over the elements that are active now (a button the
  // statement hid is skipped, and no time is spent on it).
  void Open();
  // Stops a running entrance, fades everything out together, then hides the screen.
  void Close();
  bool Opening() const { return m_Opening && m_Opening->IsActive(); }
  // Seconds the entrance takes over the active elements.
  float OpeningDuration() const;

 protected:
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

 private:
  void Resolve();
  void StopRunning();
  std::vector<tw::UIElement*> ActiveElements() const;

  std::string m_ScreenPath;
  std::vector<std::string> m_ElementPaths;
  tw::UIElement::Ref m_Screen;
  std::vector<tw::UIElement::Ref> m_Elements;  // in display order
  tw::TweenPtr m_Opening;
  tw::TweenPtr m_Closing;
};

}  // namespace tillwick
