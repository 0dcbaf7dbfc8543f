#pragma once
// Drives an AnimatorStateMachine from the object's Update on game time (frozen while the time
// scale is 0), and raises its animation events: onAnimationEvent, then OnAnimationEvent on every
// sibling component that implements IAnimationEventReceiver.
#include <memory>
#include <string>

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"

namespace tw {

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& name) = 0;
};

class Animator : public Component {
 public:
  // Loads (once per path) and binds a table; false when it cannot be read.
  bool LoadController(const std::string& path);
  void SetController(std::shared_ptr<const AnimatorController> controller) { m_Machine.SetController(std::move(controller)); }
  const AnimatorController* Controller() const { return m_Machine.Controller(); }

  void SetBool(const std::string& name, bool value) { m_Machine.SetBool(name, value); }
  bool GetBool(const std::string& name) const { return m_Machine.GetBool(name); }
  void SetFloat(const std::string& name, float value) { m_Machine.SetFloat(name, value); }
  float GetFloat(const std::string& name) const { return m_Machine.GetFloat(name); }
  void SetInteger(const std::string& name, int value) { m_Machine.SetInteger(name, value); }
  int GetInteger(const std::string& name) const { return m_Machine.GetInteger(name); }
  void SetTrigger(const std::string& name) { m_Machine.SetTrigger(name); }
  void ResetTrigger(const std::string& name) { m_Machine.ResetTrigger(name); }
  bool HasParameter(const std::string& name) const { return m_Machine.HasParameter(name); }

  const std::string& CurrentStateName() const { return m_Machine.CurrentStateName(); }
  const AnimatorStateDef* CurrentState() const { return m_Machine.CurrentState(); }
  float NormalizedTime() const { return m_Machine.NormalizedTime(); }
  float StateTime() const { return m_Machine.StateTime(); }
  bool Play(const std::string& state) { return m_Machine.Play(state); }

  // Playback rate; 0 freezes the animator.
  float Speed = 1.0f;

  Event<const std::string&> onAnimationEvent;

  // Steps the machine by dt; Update calls it with the frame's game delta.
  void Tick(float dt);
  AnimatorStateMachine& Machine() { return m_Machine; }

 protected:
  void Update() override;

 private:
  void Raise(const std::string& name);
  AnimatorStateMachine m_Machine;
};

}  // namespace tw
