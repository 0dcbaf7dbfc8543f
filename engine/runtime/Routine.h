#pragma once
// Step-by-step routines as C++20 coroutines.
//
//   tw::Routine Customer::Walk() {
//     co_await tw::WaitForSeconds(1.5f);          // game time: frozen while the time scale is 0
//     co_await tw::WaitForSecondsRealtime(0.5f);  // real time
//     co_await tw::NextFrame();
//     co_await tw::WaitUntil([this] { return m_Agent->HasArrived(); });
//     co_await OtherStep();                       // a nested routine, run to its end
//   }
//   StartRoutine(Walk());                         // runs at once up to the first wait
//
// A routine belongs to the component that started it: StopAllRoutines() stops them, also from
// inside one of them (the running one does not continue past its next wait), and deactivating,
// pooling or destroying the object stops them. Waits never complete in the frame they began.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace tw {

class Component;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* State = nullptr;
    std::coroutine_handle<> Continuation;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : m_Handle(h) {}
  Routine(Routine&& o) noexcept : m_Handle(o.m_Handle) { o.m_Handle = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      m_Handle = o.m_Handle;
      o.m_Handle = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return bool(m_Handle); }
  std::coroutine_handle<promise_type> Handle() const { return m_Handle; }
  std::coroutine_handle<promise_type> Release() {
    auto h = m_Handle;
    m_Handle = {};
    return h;
  }

  // co_await on a nested routine: it starts at once and the caller resumes when it ends.
  struct NestedAwaiter;
  NestedAwaiter operator co_await() &&;

 private:
  void Reset() {
    if (m_Handle) m_Handle.destroy();
    m_Handle = {};
  }
  std::coroutine_handle<promise_type> m_Handle;
};

struct Routine::NestedAwaiter {
  Routine Child;
  bool await_ready() const noexcept { return !Child.Valid() || Child.Handle().done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
  void await_resume() const noexcept {}
};
inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

enum class WaitKind { NONE, NEXT_FRAME, GAME_SECONDS, REAL_SECONDS, CONDITION };

struct RoutineState {
  Routine Root;
  std::coroutine_handle<> Leaf;  // the innermost suspended coroutine, resumed next
  const void* Owner = nullptr;
  WaitKind Wait = WaitKind::NONE;
  double WaitUntilTime = 0;
  long WaitFrame = 0;
  std::function<bool()> Condition;
  bool Running = false;    // its code is executing right now
  bool Cancelled = false;  // stopped: never resumed again
  bool Finished = false;
};

struct RoutineHandle {
  std::weak_ptr<RoutineState> State;
  // True while the routine has neither finished nor been stopped.
  bool IsRunning() const {
    auto s = State.lock();
    return s && !s->Finished && !s->Cancelled;
  }
};

// Awaitables. Each records what it waits for on the routine's state and suspends.
namespace detail {
RoutineState* CurrentState(std::coroutine_handle<Routine::promise_type> h);
void BeginWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double until,
               std::function<bool()> condition);
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) { detail::BeginWait(h, WaitKind::NEXT_FRAME, 0, {}); }
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  float Seconds;
  explicit WaitForSeconds(float s) : Seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float Seconds;
  explicit WaitForSecondsRealtime(float s) : Seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

// Polled once a frame, from the next frame on.
struct WaitUntil {
  std::function<bool()> Condition;
  explicit WaitUntil(std::function<bool()> c) : Condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    detail::BeginWait(h, WaitKind::CONDITION, 0, std::move(Condition));
  }
  void await_resume() const noexcept {}
};

inline WaitUntil WaitWhile(std::function<bool()> c) {
  return WaitUntil([c = std::move(c)] { return !c(); });
}
// Waits for another, independently started routine to end (or be stopped).
inline WaitUntil WaitForRoutine(RoutineHandle other) {
  return WaitUntil([other] { return !other.IsRunning(); });
}

// Runs every routine of the game. The Engine ticks it once a frame after the updates.
class RoutineScheduler {
 public:
  static RoutineScheduler& Get();

  RoutineHandle Start(const void* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const void* owner);
  void Tick();
  void Clear();
  size_t Count() const { return m_States.size(); }
  int CountOwnedBy(const void* owner) const;

 private:
  void Resume(const std::shared_ptr<RoutineState>& s);
  bool Ready(const RoutineState& s) const;
  void Collect();
  std::vector<std::shared_ptr<RoutineState>> m_States;
};

}  // namespace tw
