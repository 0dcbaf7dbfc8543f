#pragma once
// Tweens: timed changes of a value (a transform's pose, a UI opacity, a counted number) with an
// ease, loops, a delay and callbacks, on game time (frozen while the time scale is 0) or on real
// time. The TweenManager, an engine system, advances them once a frame after the routines.
//
//   Tweens::LocalMove(box, target, 0.3f)->SetEase(Ease::OUT_BACK)->OnComplete([this] { Land(); });
//   Tweens::PunchScale(label, {0.1f, 0.1f, 0}, 0.4f, 0, 1)->SetRealTime();
//   TweenManager::Get()->Kill(&box);  // "stop the tweens on the object"
//
// A tween starts playing the frame it is made and reads its start value when it first plays
// (after its delay), so tweens chained in a Sequence start where the previous one ended.
// Tweens on a Transform are keyed by &transform and die quietly (no callbacks) once the object is
// destroyed, so a late tween never writes to freed memory. Completion callbacks run after the
// final value is applied; any callback may start or kill tweens, itself included.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/runtime/Ease.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Math.h"

namespace tw {

enum class LoopType { RESTART, YOYO };

class Tween;
class Sequence;
class TweenManager;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Fluent setters; each returns this tween. Set them in the frame the tween is made.
  TweenPtr SetEase(Ease ease);
  // count -1 loops for ever; 0 counts as 1. A zero-length tween plays once whatever is asked.
  TweenPtr SetLoops(int count, LoopType type = LoopType::RESTART);
  TweenPtr SetDelay(float seconds);
  // True: runs on real time (keeps going while the game is paused).
  TweenPtr SetRealTime(bool realTime = true);
  TweenPtr SetUpdate(bool realTime) { return SetRealTime(realTime); }
  // The key that TweenManager::Kill(target) matches.
  TweenPtr SetTarget(const void* target);
  // Ties the tween to an object's life: once the object is gone the tween dies without calling
  // anything (its callbacks may point into that object). Transform tweens are linked already.
  TweenPtr SetLink(const Object& object);
  TweenPtr OnComplete(std::function<void()> fn);
  TweenPtr OnUpdate(std::function<void()> fn);
  TweenPtr OnKill(std::function<void()> fn);

  // Stops the tween. With complete, it first jumps to its final value and runs OnComplete.
  // OnKill runs either way. Killing a dead tween does nothing.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  bool IsActive() const { return !m_Killed; }
  bool IsComplete() const { return m_Complete; }
  // Seconds played since the delay ended, loops included.
  float Elapsed() const;
  // One loop's length; with includeLoops, the whole run (infinity when it loops for ever).
  float Duration(bool includeLoops = false) const;
  float Delay() const { return m_Delay; }
  int Loops() const { return m_Loops; }
  int CompletedLoops() const { return m_CompletedLoops; }
  const void* Target() const { return m_Target; }
  bool IsRealTime() const { return m_RealTime; }
  Ease GetEase() const { return m_Ease; }
  // True when this tween (or, for a sequence, one inside it) is keyed by target.
  virtual bool Targets(const void* target) const { return target && m_Target == target; }

 protected:
  explicit Tween(float duration);

  // Reads the start value; called once, when the tween first plays.
  virtual void Startup() {}
  // Applies the value at `phase` (linear progress in the current loop, already reversed for the
  // way back of a yoyo loop) and `eased` (phase through the ease).
  virtual void Apply(float phase, float eased) = 0;
  // Lets a sequence see loop changes; the default eases and applies.
  virtual void ApplyLoop(int loop, float phase);
  virtual void ReleaseCallbacks();
  bool LinkAlive() const;

  float m_Duration;
  Ease m_Ease = Ease::OUT_QUAD;

 private:
  friend class TweenManager;
  friend class Sequence;

  double TotalTime() const;  // delay + every loop; infinity for endless loops
  void Goto(double position);
  void Advance(float gameDelta, float realDelta);
  void Finish();
  void KillQuietly();
  virtual void Ended(bool /*quietly*/) {}
  void Fire(std::function<void()>& fn);

  int m_Loops = 1;
  LoopType m_LoopType = LoopType::RESTART;
  float m_Delay = 0;
  bool m_RealTime = false;
  const void* m_Target = nullptr;
  bool m_Linked = false;
  std::weak_ptr<bool> m_Link;
  const Object* m_LinkObject = nullptr;  // only compared with survivors of a scene load, never read through
  std::function<void()> m_OnComplete, m_OnUpdate, m_OnKill;

  double m_Position = 0;  // seconds since the tween began, delay included
  int m_CompletedLoops = 0;
  bool m_Started = false;
  bool m_Complete = false;
  bool m_Killed = false;
  Sequence* m_Parent = nullptr;
};

// Tweens played one after another or side by side on one timeline. Add the parts in the frame the
// sequence is made; parts stop being driven by the manager once added.
class Sequence : public Tween {
 public:
  static SequencePtr Create();

  // After everything so far.
  SequencePtr Append(TweenPtr tween);
  // At the same time as the part added last.
  SequencePtr Join(TweenPtr tween);
  // At a given time from the sequence's start.
  SequencePtr Insert(float atSeconds, TweenPtr tween);
  SequencePtr AppendInterval(float seconds);
  SequencePtr PrependInterval(float seconds);
  SequencePtr AppendCallback(std::function<void()> fn);
  SequencePtr InsertCallback(float atSeconds, std::function<void()> fn);

  bool Targets(const void* target) const override;

 protected:
  Sequence();
  void Apply(float, float) override {}
  void ApplyLoop(int loop, float phase) override;
  void ReleaseCallbacks() override;
  void Ended(bool quietly) override;

 private:
  struct Item {
    float Start = 0;
    TweenPtr Part;                  // or
    std::function<void()> Callback;
    double PartTime = -1;           // the part's own position; -1 while the timeline is before it
    bool Done = false;              // part completed, or callback fired, on this pass
  };
  bool Adopt(const TweenPtr& tween);
  void Place(float start, TweenPtr tween, std::function<void()> callback);
  void MoveTo(double time);
  void KillParts(bool quietly);
  SequencePtr Self();

  friend class Tween;
  std::vector<Item> m_Items;  // ordered by start time, then by insertion
  float m_LastStart = 0;
  int m_LastLoop = -1;
  double m_Time = 0;
};

class TweenManager : public EngineSystem {
 public:
  TweenManager();
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager of the running engine, or null when none was installed.
  static TweenManager* Get() { return s_Instance; }

  void OnAfterRoutines() override;
  // Tweens linked to an object that moves to the next scene keep playing; the rest stop.
  void OnSceneUnloading(Scene& scene) override;

  // One frame; OnAfterRoutines calls it with the frame's deltas.
  void Tick(float gameDelta, float realDelta);
  void Add(TweenPtr tween);
  // Hands a new tween to the current manager; without one the tween is dead at once (and a
  // warning says why nothing moves).
  static void Play(const TweenPtr& tween);
  // On the current manager (nothing happens without one):
  // kills every playing tween keyed by target (and each sequence holding one); returns how many.
  static int Kill(const void* target, bool complete = false);
  static void KillAll(bool complete = false);
  static bool IsTweening(const void* target);
  int ActiveCount() const;

 private:
  int KillTarget(const void* target, bool complete);
  void KillEverything(bool complete);
  bool HasTweens(const void* target) const;
  void Sweep();

  static inline TweenManager* s_Instance = nullptr;
  std::vector<TweenPtr> m_Tweens;
  int m_Ticking = 0;
};

namespace detail {
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 LerpValue(Vec3 a, Vec3 b, float t) { return Lerp(a, b, t); }
inline float LerpValue(float a, float b, float t) { return Lerp(a, b, t); }
inline Color LerpValue(const Color& a, const Color& b, float t) { return Lerp(a, b, t); }
// Shortest-way rotation; unlike Slerp it follows an ease past 0..1 (back and elastic eases).
Quat LerpValue(const Quat& a, const Quat& b, float t);

// A value moved from a start (fixed, or read when the tween starts) to an end through a setter.
template <class T>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T from, T to, float duration)
      : Tween(duration), m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_From(from), m_To(to) {}

 protected:
  void Startup() override {
    if (m_Getter) m_From = m_Getter();
  }
  void Apply(float, float eased) override {
    if (m_Setter) m_Setter(LerpValue(m_From, m_To, eased));
  }
  void ReleaseCallbacks() override {
    Tween::ReleaseCallbacks();
    m_Getter = nullptr;
    m_Setter = nullptr;
  }

 private:
  std::function<T()> m_Getter;
  std::function<void(T)> m_Setter;
  T m_From, m_To;
};

}  // namespace detail

namespace Tweens {

// World and local moves.
TweenPtr Move(Transform& transform, Vec3 endPosition, float duration);
TweenPtr LocalMove(Transform& transform, Vec3 endLocalPosition, float duration);
// Hops to the end in jumpCount arcs jumpHeight high, on top of the straight move.
TweenPtr Jump(Transform& transform, Vec3 endPosition, float jumpHeight, int jumpCount, float duration);
TweenPtr LocalJump(Transform& transform, Vec3 endLocalPosition, float jumpHeight, int jumpCount, float duration);
// Turns the shortest way to the end rotation (Euler angles in degrees, or a quaternion).
TweenPtr Rotate(Transform& transform, Quat endRotation, float duration);
TweenPtr Rotate(Transform& transform, Vec3 endEulerAngles, float duration);
TweenPtr LocalRotate(Transform& transform, Quat endLocalRotation, float duration);
TweenPtr LocalRotate(Transform& transform, Vec3 endLocalEulerAngles, float duration);
TweenPtr Scale(Transform& transform, Vec3 endLocalScale, float duration);
TweenPtr ScaleUniform(Transform& transform, float endScale, float duration);
// Punches: swings out by `punch` and back, overshooting the start on every swing back (by up to
// elasticity x the swing, 0..1) and decaying, and ends exactly at the start. vibrato is the number
// of swings per second; 0 gives a single swing out and back.
TweenPtr PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenPtr PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// A number from `from` to `to` handed to setter at every step.
TweenPtr Float(const void* target, float from, float to, float duration, std::function<void(float)> setter);
// Any value from what getter reads when the tween starts to `end`.
template <class T>
TweenPtr To(const void* target, std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  T start = getter ? getter() : end;
  auto t = std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), start, end, duration);
  t->SetTarget(target);
  TweenManager::Play(t);
  return t;
}
// Calls fn after delay seconds (game time, or real time).
TweenPtr DelayedCall(float delay, std::function<void()> fn, bool realTime = false);
SequencePtr Sequence();

// Shorthands for the manager's.
inline int Kill(const void* target, bool complete = false) { return TweenManager::Kill(target, complete); }
inline bool IsTweening(const void* target) { return TweenManager::IsTweening(target); }

}  // namespace Tweens

}  // namespace tw
