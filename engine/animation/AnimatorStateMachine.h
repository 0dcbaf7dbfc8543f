#pragma once
// Runs an AnimatorController on game time: parameters, the current state, transitions and the
// clip's animation events. Nothing here draws; the same timetable holds with or without a window.
//
// Update(dt) first takes a transition whose conditions hold (in authored order), then plays the
// state on; an exit-time transition is taken exactly at its moment, and the rest of the step
// plays on in the next state. Every event whose time is passed fires once, in time order, also
// when one large step passes several (and an event at the very end of a clip fires once).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace tw {

class AnimatorStateMachine {
 public:
  using EventSink = std::function<void(const std::string&)>;

  AnimatorStateMachine() = default;
  explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

  // Resets parameters to their defaults and enters the default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return m_Controller.get(); }

  // Unknown names (or the wrong kind) are logged once per name and ignored.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  bool HasParameter(const std::string& name) const { return m_Index.count(name) > 0; }

  const std::string& CurrentStateName() const;
  const AnimatorStateDef* CurrentState() const;
  float StateTime() const { return float(m_Time); }  // seconds since the state was entered
  // Fraction of the clip played: past 1 on later loops, held at 1 when a clip has ended.
  float NormalizedTime() const;
  // Jumps to a state at its start; false when there is no such state.
  bool Play(const std::string& state);

  void Update(float dt, const EventSink& onEvent);

 private:
  int Param(const std::string& name, AnimatorParameterType type) const;
  bool Holds(const AnimatorTransition& t) const;
  bool From(const AnimatorTransition& t) const;
  void Take(const AnimatorTransition& t);
  void Enter(int state);
  double NextExit(const AnimatorTransition& t) const;
  void Advance(double step, const EventSink& onEvent);

  std::shared_ptr<const AnimatorController> m_Controller;
  std::unordered_map<std::string, int> m_Index;
  std::vector<float> m_Values;
  // By transition, read once from the controller: a crowd of animators tests them every frame.
  struct Resolved {
    std::vector<int> From;  // state indices; empty: from any state but To
    int To = -1;
    std::vector<int> Conditions;  // parameter indices, -1 for an unknown name
  };
  std::vector<Resolved> m_Resolved;
  mutable std::unordered_set<std::string> m_Warned;
  int m_State = -1;
  double m_Time = 0;
  int m_Cycle = 0;       // loops completed
  size_t m_Cursor = 0;   // next event of the current cycle
};

}  // namespace tw
