#pragma once
// The level bar under the balance: the store level's name, a bar filling towards the next level
// at one whole bar per second, a floating "+n SP" or "-n SP" for each change, and on a level
// change the bar runs out to the end (or back to empty) before it fills for the new level. It
// also asks for an interstitial on each level-up and on every fifth gain between them.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Tween.h"

namespace tw {
class FieldReader;
class UIElement;
class UIImage;
class UIText;
}  // namespace tw

namespace tillwick {

class InGameTextIndicator;
class StoreLevelManager;

class StorePointSlider : public tw::Component {
 public:
  float m_IndicatorFontSize = 22;
  tw::Color m_SuccessColor{0.37f, 0.75f, 0.48f, 1};
  tw::Color m_FailColor{0.85f, 0.38f, 0.36f, 1};

  StorePointSlider();
  ~StorePointSlider() override;

  void Configure(tw::FieldReader& fields);
  // Direct wiring (tests); otherwise the paths are resolved on the canvas at start.
  void SetBar(tw::UIImage* bar) { m_Bar = bar; }
  void SetLevelText(tw::UIText* text) { m_LevelText = text; }
  void SetIndicatorPosition(tw::UIElement* point) { m_IndicatorPosition = point; }

  float BarValue() const;
  // Where the bar is heading: the points over the requirement, full when nothing is required.
  float TargetValue() const;
  bool ChangingBarForNewLevel() const { return m_ChangingBarForNewLevel; }
  bool FillingBar() const { return m_FillingBar; }
  const std::vector<std::unique_ptr<InGameTextIndicator>>& Indicators() const { return m_Indicators; }

 protected:
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

 private:
  void Unsubscribe();
  void OnPointChanged(int amount, bool added);
  void OnLevelChanged(bool levelUp);
  void Fill();
  void RefreshLevelText();
  void SetBarValue(float value);
  void StopTweens();
  tw::TweenPtr TweenBar(float to, float duration);
  InGameTextIndicator* TakeIndicator();

  std::string m_BarPath, m_LevelTextPath, m_IndicatorPositionPath;
  tw::UIImage* m_Bar = nullptr;
  tw::UIText* m_LevelText = nullptr;
  tw::UIElement* m_IndicatorPosition = nullptr;
  StoreLevelManager* m_Manager = nullptr;
  bool m_ChangingBarForNewLevel = false;
  bool m_FillingBar = false;
  tw::TweenPtr m_FillTween;
  tw::TweenPtr m_LevelTween;
  int m_InterstitialCounter = 0;
  std::vector<std::unique_ptr<InGameTextIndicator>> m_Indicators;  // the pool
};

}  // namespace tillwick
