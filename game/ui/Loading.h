#pragma once
// The loading screen: one for the app (the first to wake keeps it across loads; later ones go).
// LoadingScreen(scene) shows the panel at once, and from the end of that frame the scene is built
// in stages behind it (Engine::LoadSceneInStages), the bar following the real progress. Input is
// ignored until the scene has woken.
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Singleton.h"

namespace tw {
class UIElement;
class UIImage;
class UIText;
}  // namespace tw

namespace tillwick {

class Loading : public tw::Singleton<Loading> {
 public:
  std::string m_LoadingPath;  // the loading panel (UI path)
  std::string m_BarPath;      // a horizontally filled image: the bar
  std::string m_PercentPath;  // optional text: "40%"

  void LoadingScreen(const std::string& scene);
  bool IsLoading() const { return m_Load != nullptr; }
  // The bar's fill, 0..1 (what the panel shows).
  float Shown() const { return m_Shown; }
  tw::UIElement* Panel() const;

 protected:
  void InternalAwake() override;
  void Awake() override;
  void Update() override;

 private:
  void Show(float progress);

  bool m_Duplicate = false;
  std::shared_ptr<const tw::SceneLoadProgress> m_Load;
  float m_Shown = 0;
};

}  // namespace tillwick
