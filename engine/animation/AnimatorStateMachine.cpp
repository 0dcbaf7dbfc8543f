/*
 * Plays one animator through the states of a controller table that it shares and never changes.
 * SetController turns the table's names into indices, so testing transitions compares numbers
 * rather than strings. Update alternates between taking a transition (From and Holds test it, Take
 * applies it) and playing the clip with Advance up to the nearest exit moment. State, clock, loop
 * count and event cursor belong together, and Enter resets them together.
 */
#include "engine/animation/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime/Log.h"

namespace tw {

namespace {
// Sums of fixed steps drift a little; an event this close to the clock counts as reached.
constexpr double kEps = 1e-5;
// Two states whose conditions lead to each other use up no time, so without this cap Update would
// never return. At the cap the rest of the step is dropped.
constexpr int kMaxTransitionsPerUpdate = 8;
const std::string kNoState;
}  // namespace

// Clears everything before the null check, so a null controller leaves no state and no parameters.
// m_Values runs parallel to Parameters and m_Resolved to Transitions; the other methods rely on
// those positions.
void AnimatorStateMachine::SetController(std::shared_ptr<const AnimatorController> controller) {
  m_Controller = std::move(controller);
  m_Index.clear();
  m_Values.clear();
  m_Resolved.clear();
  m_State = -1;
  if (!m_Controller) return;
  for (size_t i = 0; i < m_Controller->Parameters.size(); ++i) {
    m_Index[m_Controller->Parameters[i].Name] = int(i);
    const auto& p = m_Controller->Parameters[i];
    m_Values.push_back(p.Type == AnimatorParameterType::TRIGGER ? 0.0f : p.Default);
  }
  for (const AnimatorTransition& t : m_Controller->Transitions) {
    Resolved r;
    for (const std::string& from : t.From) r.From.push_back(m_Controller->StateIndex(from));
    r.To = m_Controller->StateIndex(t.To);
    for (const AnimatorCondition& c : t.Conditions) {
      auto it = m_Index.find(c.Parameter);
      r.Conditions.push_back(it == m_Index.end() ? -1 : it->second);
    }
    m_Resolved.push_back(std::move(r));
  }
  Enter(m_Controller->StateIndex(m_Controller->DefaultState));
}

// Gives the index into m_Values, or -1, on which setters do nothing and getters return false or 0.
// With no controller m_Index is empty, so m_Controller is not read for the lookup.
int AnimatorStateMachine::Param(const std::string& name, AnimatorParameterType type) const {
  auto it = m_Index.find(name);
  if (it != m_Index.end() && m_Controller->Parameters[size_t(it->second)].Type == type) return it->second;
  if (m_Warned.insert(name).second)
    Log::Warning("Animator" + (m_Controller && !m_Controller->Name.empty() ? " " + m_Controller->Name : std::string()) +
                 ": no parameter " + name + " of that kind");
  return -1;
}

void AnimatorStateMachine::SetBool(const std::string& n, bool v) {
  if (int i = Param(n, AnimatorParameterType::BOOL); i >= 0) m_Values[size_t(i)] = v ? 1.0f : 0.0f;
}
bool AnimatorStateMachine::GetBool(const std::string& n) const {
  int i = Param(n, AnimatorParameterType::BOOL);
  return i >= 0 && m_Values[size_t(i)] != 0;
}
void AnimatorStateMachine::SetFloat(const std::string& n, float v) {
  if (int i = Param(n, AnimatorParameterType::FLOAT); i >= 0) m_Values[size_t(i)] = v;
}
float AnimatorStateMachine::GetFloat(const std::string& n) const {
  int i = Param(n, AnimatorParameterType::FLOAT);
  return i >= 0 ? m_Values[size_t(i)] : 0.0f;
}
void AnimatorStateMachine::SetInteger(const std::string& n, int v) {
  if (int i = Param(n, AnimatorParameterType::INT); i >= 0) m_Values[size_t(i)] = float(v);
}
int AnimatorStateMachine::GetInteger(const std::string& n) const {
  int i = Param(n, AnimatorParameterType::INT);
  return i >= 0 ? int(std::lround(m_Values[size_t(i)])) : 0;
}
void AnimatorStateMachine::SetTrigger(const std::string& n) {
  if (int i = Param(n, AnimatorParameterType::TRIGGER); i >= 0) m_Values[size_t(i)] = 1.0f;
}
void AnimatorStateMachine::ResetTrigger(const std::string& n) {
  if (int i = Param(n, AnimatorParameterType::TRIGGER); i >= 0) m_Values[size_t(i)] = 0.0f;
}
bool AnimatorStateMachine::IsTriggerSet(const std::string& n) const {
  int i = Param(n, AnimatorParameterType::TRIGGER);
  return i >= 0 && m_Values[size_t(i)] != 0;
}

const AnimatorStateDef* AnimatorStateMachine::CurrentState() const {
  return m_Controller && m_State >= 0 ? &m_Controller->States[size_t(m_State)] : nullptr;
}

const std::string& AnimatorStateMachine::CurrentStateName() const {
  const AnimatorStateDef* s = CurrentState();
  return s ? s->Name : kNoState;
}

float AnimatorStateMachine::NormalizedTime() const {
  const AnimatorStateDef* s = CurrentState();
  if (!s) return 0;
  double n = m_Time / s->Duration;
  return float(s->Loop ? n : std::min(n, 1.0));
}

bool AnimatorStateMachine::Play(const std::string& state) {
  if (!m_Controller) return false;
  int i = m_Controller->StateIndex(state);
  if (i < 0) return false;
  Enter(i);
  return true;
}

void AnimatorStateMachine::Enter(int state) {
  m_State = state;
  m_Time = 0;
  m_Cycle = 0;
  m_Cursor = 0;
}

// Finds the resolved entry by t's position, so t must be an element of the controller's own vector
// and not a copy; the same goes for Holds.
bool AnimatorStateMachine::From(const AnimatorTransition& t) const {
  const Resolved& r = m_Resolved[size_t(&t - m_Controller->Transitions.data())];
  // Leaving out the target keeps an any-state transition from restarting its own state while its
  // conditions still hold.
  if (t.From.empty()) return r.To != m_State;
  return std::find(r.From.begin(), r.From.end(), m_State) != r.From.end();
}

bool AnimatorStateMachine::Holds(const AnimatorTransition& t) const {
  const Resolved& r = m_Resolved[size_t(&t - m_Controller->Transitions.data())];
  for (size_t i = 0; i < t.Conditions.size(); ++i) {
    const AnimatorCondition& c = t.Conditions[i];
    int index = r.Conditions[i];
    if (index < 0) return false;
    float v = m_Values[size_t(index)];
    bool ok = false;
    switch (c.Mode) {
      // Both modes test the same; the difference is that Take clears a parameter tested as TRIGGER
      // and leaves one tested as IF.
      case AnimatorConditionMode::TRIGGER:
      case AnimatorConditionMode::IF: ok = v != 0; break;
      case AnimatorConditionMode::IF_NOT: ok = v == 0; break;
      case AnimatorConditionMode::GREATER: ok = v > c.Threshold; break;
      case AnimatorConditionMode::LESS: ok = v < c.Threshold; break;
      // Rounds both sides, so 2.4 equals a threshold of 2 while 2.6 does not.
      case AnimatorConditionMode::EQUALS: ok = std::lround(v) == std::lround(c.Threshold); break;
      case AnimatorConditionMode::NOT_EQUAL: ok = std::lround(v) != std::lround(c.Threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Call only after Holds, which proves that each condition's name is in m_Index; names in Resets
// must be known parameters too, since [] would add a missing one as index 0.
void AnimatorStateMachine::Take(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.Conditions)
    if (c.Mode == AnimatorConditionMode::TRIGGER) m_Values[size_t(m_Index[c.Parameter])] = 0;
  for (const std::string& r : t.Resets) m_Values[size_t(m_Index[r])] = 0;
  Enter(m_Controller->StateIndex(t.To));
}

// The result is in seconds since the state was entered, like m_Time. For a looping 2 second clip
// with ExitTime 0.25, at 2.8 seconds, this loop's moment was 2.5, so it returns 4.5.
double AnimatorStateMachine::NextExit(const AnimatorTransition& t) const {
  const AnimatorStateDef& s = *CurrentState();
  double at = double(t.ExitTime) * s.Duration;
  if (!s.Loop) return std::max(at, m_Time);
  // Within the current loop, or the next one once this loop's moment has passed.
  double b = double(m_Cycle) * s.Duration + std::fmod(at, double(s.Duration));
  // fmod turns an exit at the full length into 0, the loop's start, so the loop's end is set here
  // instead: 4 in the second loop of a 2 second clip.
  if (t.ExitTime >= 1.0f) b = double(m_Cycle + 1) * s.Duration;
  if (b < m_Time - kEps) b += s.Duration;
  return b;
}

// Moves m_Time only after the events have fired, so a handler still reads the time from before the
// step. A looping state needs a Duration above zero for the loop below to end.
void AnimatorStateMachine::Advance(double step, const EventSink& onEvent) {
  const AnimatorStateDef& s = *CurrentState();
  const double end = m_Time + step;
  const double d = s.Duration;
  for (;;) {
    double cycleStart = double(m_Cycle) * d;
    while (m_Cursor < s.Events.size() && cycleStart + s.Events[m_Cursor].Time <= end + kEps) {
      const std::string& name = s.Events[m_Cursor++].Name;
      if (onEvent) onEvent(name);
      // A handler may have jumped the machine elsewhere: the rest of this step is dropped.
      if (CurrentState() != &s) return;
    }
    // Wraps only once this loop's events are done, so one at the very end fires before the next
    // loop begins. Going from 0.4 to 2.1 in a 1 second clip with an event at 0.5 fires it twice
    // and leaves m_Cycle at 2.
    if (!s.Loop || m_Cursor < s.Events.size() || end + kEps < cycleStart + d) break;
    ++m_Cycle;
    m_Cursor = 0;
  }
  m_Time = end;
}

void AnimatorStateMachine::Update(float dt, const EventSink& onEvent) {
  if (!m_Controller || m_State < 0) return;
  double remaining = std::max(0.0f, dt);
  int taken = 0;
  for (;;) {
    const AnimatorTransition* now = nullptr;
    for (const AnimatorTransition& t : m_Controller->Transitions)
      if (t.ExitTime < 0 && From(t) && Holds(t)) {
        now = &t;
        break;
      }
    if (now) {
      if (++taken > kMaxTransitionsPerUpdate) break;
      Take(*now);
      continue;
    }
    const AnimatorTransition* exit = nullptr;
    double boundary = std::numeric_limits<double>::infinity();
    for (const AnimatorTransition& t : m_Controller->Transitions)
      if (t.ExitTime >= 0 && From(t) && Holds(t)) {
        double b = NextExit(t);
        // The strict comparison lets the first authored transition win a tie.
        if (b < boundary) {
          boundary = b;
          exit = &t;
        }
      }
    // With no exit pending the boundary is infinite and the whole remainder is played. With 0.5
    // left at time 0.8 and an exit at 1.0, it plays 0.2 and leaves 0.3 for the next state.
    double step = std::min(remaining, std::max(0.0, boundary - m_Time));
    const AnimatorStateDef* before = CurrentState();
    Advance(step, onEvent);
    if (CurrentState() != before) break;  // a handler jumped the machine
    remaining -= step;
    if (exit && m_Time + kEps >= boundary) {
      if (++taken > kMaxTransitionsPerUpdate) break;
      Take(*exit);
      continue;
    }
    if (remaining <= 0) break;
  }
}

}  // namespace tw
