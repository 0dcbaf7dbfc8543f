#include "engine/animation/Animator.h"

#include "engine/runtime/Time.h"

namespace tw {

bool Animator::LoadController(const std::string& path) {
  auto c = AnimatorController::Load(path);
  if (!c) return false;
  m_Machine.SetController(std::move(c));
  return true;
}

void Animator::Update() { Tick(Time::DeltaTime()); }

void Animator::Tick(float dt) {
  m_Machine.Update(dt * std::max(0.0f, Speed), [this](const std::string& name) { Raise(name); });
}

void Animator::Raise(const std::string& name) {
  onAnimationEvent.Invoke(name);
  GameObject* go = GetGameObject();
  if (!go) return;
  // Receivers found afresh each time: one may be added or removed by an earlier handler.
  for (IAnimationEventReceiver* r : go->GetComponents<IAnimationEventReceiver>()) {
    auto* c = dynamic_cast<Component*>(r);
    if (c && c->IsActiveAndEnabled()) r->OnAnimationEvent(name);
  }
}

}  // namespace tw
