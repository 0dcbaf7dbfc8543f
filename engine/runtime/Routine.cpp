/*
 * Runs coroutines as routines that wait for frames, time or conditions. Start runs a routine up to
 * its first wait, BeginWait notes in the shared RoutineState what it waits for, and Tick resumes
 * those that are ready. Nested routines share one state whose Leaf is the innermost coroutine, the
 * one to resume next. Stopping only sets a flag; Collect later destroys the frames.
 */
#include "engine/runtime/Routine.h"

#include <algorithm>
#include <string>

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace tw {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.Continuation) {
    // Back to the routine that awaited this one.
    if (p.State) p.State->Leaf = p.Continuation;
    // Returning the handle resumes the awaiting routine directly, without going through the
    // scheduler or waiting for a frame.
    return p.Continuation;
  }
  if (p.State) p.State->Finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // A routine's failure is logged and ends that routine; it never takes the game down.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
  // The flag sits on the state shared by the whole chain, so a failure in a nested routine also
  // ends those awaiting it once control is back in the scheduler.
  if (State) State->Cancelled = true;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  auto child = Child.Handle();
  child.promise().State = parent.promise().State;
  child.promise().Continuation = parent;
  // Leaf must point at the child, or the next Tick would resume the parent in the middle of its
  // await.
  if (auto* s = parent.promise().State) s->Leaf = child;
  return child;
}

namespace detail {

RoutineState* CurrentState(std::coroutine_handle<Routine::promise_type> h) { return h.promise().State; }

void BeginWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double until,
               std::function<bool()> condition) {
  RoutineState* s = h.promise().State;
  if (!s) return;
  s->Leaf = h;
  s->Wait = kind;
  s->WaitUntilTime = until;
  s->WaitFrame = Time::FrameCount();
  s->Condition = std::move(condition);
}

}  // namespace detail

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  // Stored as an absolute time: waiting 2.5 seconds from game time 10 is due at 12.5.
  detail::BeginWait(h, WaitKind::GAME_SECONDS, Time::GameTime() + Seconds, {});
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  detail::BeginWait(h, WaitKind::REAL_SECONDS, Time::RealTime() + Seconds, {});
}

RoutineScheduler& RoutineScheduler::Get() {
  static RoutineScheduler scheduler;
  return scheduler;
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto s = std::make_shared<RoutineState>();
  s->Owner = owner;
  s->Root = std::move(routine);
  s->Root.Handle().promise().State = s.get();
  s->Leaf = s->Root.Handle();
  m_States.push_back(s);
  RoutineHandle handle{s};
  Resume(s);  // runs at once up to its first wait
  Collect();
  return handle;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
  if (s->Cancelled || s->Finished) return;
  // The old wait is cleared before resuming, because the coroutine sets its next one through
  // BeginWait during resume(); clearing it afterwards would erase that.
  s->Wait = WaitKind::NONE;
  s->Condition = nullptr;
  // While Running is set, Collect leaves the frame alone, so a routine can stop itself without
  // destroying the code it is executing.
  s->Running = true;
  auto leaf = s->Leaf;
  leaf.resume();
  s->Running = false;
}

bool RoutineScheduler::Ready(const RoutineState& s) const {
  if (Time::FrameCount() <= s.WaitFrame) return false;  // never in the frame the wait began
  switch (s.Wait) {
    case WaitKind::NONE:
    case WaitKind::NEXT_FRAME: return true;
    // The small slack keeps rounding in the time values from costing an extra frame.
    case WaitKind::GAME_SECONDS: return Time::GameTime() >= s.WaitUntilTime - 1e-9;
    case WaitKind::REAL_SECONDS: return Time::RealTime() >= s.WaitUntilTime - 1e-9;
    case WaitKind::CONDITION: return !s.Condition || s.Condition();
  }
  return true;
}

void RoutineScheduler::Tick() {
  // Resumed routines may start or stop others, which changes m_States. The copy keeps the loop and
  // the states valid; routines started during this pass wait for the next Tick, and those
  // cancelled during it are skipped.
  auto snapshot = m_States;
  for (auto& s : snapshot) {
    if (s->Cancelled || s->Finished || s->Running) continue;
    if (Ready(*s)) Resume(s);
  }
  Collect();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (auto s = handle.State.lock()) s->Cancelled = true;
  Collect();
}

void RoutineScheduler::StopAll(const void* owner) {
  bool any = false;
  for (auto& s : m_States)
    if (s->Owner == owner && !s->Cancelled) {
      s->Cancelled = true;
      any = true;
    }
  if (any) Collect();
}

void RoutineScheduler::Collect() {
  // Frames of routines that are executing right now stay until they suspend; they are never
  // resumed again once cancelled.
  std::vector<std::shared_ptr<RoutineState>> dead;
  std::erase_if(m_States, [&](const std::shared_ptr<RoutineState>& s) {
    if ((s->Cancelled || s->Finished) && !s->Running) {
      dead.push_back(s);
      return true;
    }
    return false;
  });
  // Frames are destroyed after the list is settled, because destructors of their locals may call
  // back into the scheduler.
  for (auto& s : dead) {
    s->Condition = nullptr;
    s->Root = Routine();  // destroys the coroutine frames
  }
}

void RoutineScheduler::Clear() {
  // Routines running at this moment are only flagged and go at a later Collect.
  for (auto& s : m_States) s->Cancelled = true;
  Collect();
}

int RoutineScheduler::CountOwnedBy(const void* owner) const {
  return int(std::count_if(m_States.begin(), m_States.end(), [&](const std::shared_ptr<RoutineState>& s) {
    // Cancelled or finished routines can still be listed until collected, so they are left out.
    return s->Owner == owner && !s->Cancelled && !s->Finished;
  }));
}

}  // namespace tw
