/*
 * Moves values over time and calls back when a run updates, completes or is killed. The manager's
 * Tick advances the top-level tweens: Advance adds the delta, Goto turns the position into a loop
 * and a phase, and Apply writes the value. A sequence is itself a tween, whose ApplyLoop moves a
 * timeline and drives its parts through Goto, so Tick skips those parts. Killed tweens stay
 * flagged in the manager's list until a Sweep outside any pass drops them with their callbacks.
 */
#include "engine/runtime/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace tw {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Frame deltas are floats summed into a double; a run that is this close to its end is over, so
// ten steps of 0.1 s finish a 1 s tween.
constexpr double kEndSlack = 1e-6;

// Negative, NaN and infinite lengths become 0, so the time sums below stay finite unless a tween
// loops endlessly.
float SafeDuration(float d) { return d > 0 && std::isfinite(d) ? d : 0.0f; }

// Calls a copy, so a callback that replaces or releases itself does not destroy the running code.
void Call(const std::function<void()>& fn) {
  if (!fn) return;
  auto copy = fn;
  copy();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tween

Tween::Tween(float duration) : m_Duration(SafeDuration(duration)) {}

// The setters return shared_from_this so calls can be chained; the tween must therefore already be
// owned by a shared_ptr, and they cannot be called from a constructor.
TweenPtr Tween::SetEase(Ease ease) {
  m_Ease = ease;
  return shared_from_this();
}

TweenPtr Tween::SetLoops(int count, LoopType type) {
  // Any negative count means endless and is stored as -1; 0 is raised to 1.
  m_Loops = count < 0 ? -1 : std::max(count, 1);
  m_LoopType = type;
  return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
  m_Delay = SafeDuration(seconds);
  return shared_from_this();
}

TweenPtr Tween::SetRealTime(bool realTime) {
  m_RealTime = realTime;
  return shared_from_this();
}

TweenPtr Tween::SetTarget(const void* target) {
  m_Target = target;
  return shared_from_this();
}

// Keeps a weak life token beside the raw pointer. The pointer may be read only after LinkAlive has
// said yes, as OnSceneUnloading does.
TweenPtr Tween::SetLink(const Object& object) {
  m_Linked = true;
  m_Link = object.LifeToken();
  m_LinkObject = &object;
  return shared_from_this();
}

TweenPtr Tween::OnComplete(std::function<void()> fn) {
  m_OnComplete = std::move(fn);
  return shared_from_this();
}

TweenPtr Tween::OnUpdate(std::function<void()> fn) {
  m_OnUpdate = std::move(fn);
  return shared_from_this();
}

TweenPtr Tween::OnKill(std::function<void()> fn) {
  m_OnKill = std::move(fn);
  return shared_from_this();
}

// Time played without the delay, over all loops so far; 0 while the delay runs.
float Tween::Elapsed() const { return float(std::max(0.0, m_Position - m_Delay)); }

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return m_Duration;
  if (m_Duration <= 0) return 0;
  return m_Loops < 0 ? std::numeric_limits<float>::infinity() : m_Duration * float(m_Loops);
}

// A tween without a link counts as alive. A linked one is dead once the token is gone or holds
// false.
bool Tween::LinkAlive() const {
  if (!m_Linked) return true;
  auto life = m_Link.lock();
  return life && *life;
}

// Delay plus all loops: 0.5 s delay, 2 s duration and 3 loops give 6.5 s. Zero duration is tested
// first, so an endless tween of no length still ends after its delay.
double Tween::TotalTime() const {
  if (m_Duration <= 0) return m_Delay;
  if (m_Loops < 0) return kInfinity;
  return double(m_Delay) + double(m_Duration) * m_Loops;
}

// Maps a position to a loop and a phase. With a 1 s delay and a 2 s duration, position 6 gives p =
// 5, so loop 2 (the third) at phase 0.5. During the delay an unstarted tween writes nothing.
void Tween::Goto(double position) {
  m_Position = position;
  double p = position - m_Delay;
  if (p < 0) {
    if (!m_Started) return;
    p = 0;  // a sequence rewinding into the delay shows the start value
  }
  // Startup waits until the delay is over, so a tween that reads its start value there begins from
  // where the object is then, not from where it was at creation.
  if (!m_Started) {
    m_Started = true;
    Startup();
  }
  int loop = 0;
  // A tween of no duration goes straight to its end value.
  float phase = 1;
  if (m_Duration > 0) {
    double whole = std::floor(p / m_Duration);
    phase = float((p - whole * m_Duration) / m_Duration);
    // Capped so that a very long run of a tiny loop does not overflow the int.
    loop = whole > 1e9 ? 1000000000 : int(whole);
    // At the exact end the division gives one loop too many: 2 loops of 2 s at p = 4 give loop 2,
    // which becomes loop 1 at phase 1.
    if (m_Loops > 0 && loop >= m_Loops) {
      loop = m_Loops - 1;
      phase = 1;
    }
  }
  m_CompletedLoops = loop;
  // Odd loops run backwards, so a yoyo with 2 loops ends on its start value.
  bool backwards = m_LoopType == LoopType::YOYO && loop % 2 == 1;
  ApplyLoop(loop, backwards ? 1 - phase : phase);
  Call(m_OnUpdate);
}

// A plain tween needs just the phase; Sequence overrides this because it must notice when the loop
// changes.
void Tween::ApplyLoop(int /*loop*/, float phase) { Apply(phase, Evaluate(m_Ease, phase)); }

void Tween::Advance(float gameDelta, float realDelta) {
  if (m_Killed) return;
  // The linked object is gone, so neither the setter nor a callback may run.
  if (!LinkAlive()) {
    KillQuietly();
    return;
  }
  double next = m_Position + double(m_RealTime ? realDelta : gameDelta);
  // For an endless tween TotalTime is infinite and this never holds.
  if (next >= TotalTime() - kEndSlack)
    Finish();
  else
    Goto(next);
}

// Writes the final value and calls OnUpdate first. The tween is then marked killed before
// OnComplete, so a Kill from inside that callback returns at once. Parts are ended next, and
// OnKill comes last.
void Tween::Finish() {
  auto self = shared_from_this();  // callbacks may drop the last outside reference
  Goto(TotalTime());
  if (m_Killed) return;  // OnUpdate killed it
  m_Complete = true;
  m_Killed = true;
  // Goto leaves the index of the last loop, one less than the number completed.
  if (m_Loops > 0) m_CompletedLoops = m_Loops;
  Call(m_OnComplete);
  Ended(false);
  Call(m_OnKill);
}

// Without complete, the value stays where it is and OnKill is called but OnComplete is not.
void Tween::Kill(bool complete) {
  if (m_Killed) return;
  auto self = shared_from_this();
  if (!LinkAlive()) {
    KillQuietly();
    return;
  }
  if (complete) {
    // An endless tween completes the loop it is in.
    if (m_Loops < 0) m_Loops = m_CompletedLoops + 1;
    // With 3 loops done, m_Loops has become 4, so TotalTime is finite and Finish lands on the end
    // of the fourth loop.
    Finish();
    return;
  }
  m_Killed = true;
  Ended(false);
  Call(m_OnKill);
}

// Ends the tween without calling anything and drops the callbacks, whose captures may refer to
// objects that are gone. An already killed tween still passes through while it holds callbacks, so
// that these are released too.
void Tween::KillQuietly() {
  if (m_Killed && !m_OnComplete && !m_OnUpdate && !m_OnKill) return;
  m_Killed = true;
  Ended(true);
  ReleaseCallbacks();
}

void Tween::ReleaseCallbacks() {
  m_OnComplete = nullptr;
  m_OnUpdate = nullptr;
  m_OnKill = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Sequence

Sequence::Sequence() : Tween(0) { m_Ease = Ease::LINEAR; }

// The sequence is playing before it has parts. They must be added before the manager next ticks
// it, since an empty sequence has a length of 0 and finishes on that tick.
SequencePtr Sequence::Create() {
  SequencePtr s(new Sequence());
  TweenManager::Play(s);
  return s;
}

SequencePtr Sequence::Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

bool Sequence::Adopt(const TweenPtr& tween) {
  if (!tween) return false;
  // Walks up through the enclosing sequences, so a cycle of sequences cannot be built.
  for (Sequence* s = this; s; s = s->m_Parent)
    if (s == tween.get()) {
      Log::Warning("A sequence cannot hold itself");
      return false;
    }
  // A part must be fresh: the sequence drives its position from 0, and two drivers would fight
  // over it.
  if (tween->m_Parent || tween->m_Started || tween->m_Killed) {
    Log::Warning("A tween that already plays or sits in a sequence cannot be added to a sequence");
    return false;
  }
  // An endless part would make the length of the sequence infinite.
  if (tween->m_Loops < 0) {
    Log::Warning("An endless tween in a sequence plays one loop");
    tween->m_Loops = 1;
  }
  // From here on Tick skips the tween and Sweep takes it off the manager's list; the item made in
  // Place keeps it alive.
  tween->m_Parent = this;
  return true;
}

void Sequence::Place(float start, TweenPtr tween, std::function<void()> callback) {
  start = SafeDuration(start);
  Item item;
  item.Start = start;
  // Read before the tween is moved away. It covers the part's own delay and loops.
  float length = tween ? float(tween->TotalTime()) : 0.0f;
  item.Part = std::move(tween);
  item.Callback = std::move(callback);
  // Keeps the items sorted by start. A new one goes after those with the same start, so parts and
  // callbacks at one time run in the order they were added.
  auto at = std::upper_bound(m_Items.begin(), m_Items.end(), start,
                             [](float s, const Item& i) { return s < i.Start; });
  m_Items.insert(at, std::move(item));
  // An item inside the present length does not extend it: 2 s placed at 1 s in a 5 s sequence
  // leaves 5 s.
  m_Duration = std::max(m_Duration, start + length);
}

SequencePtr Sequence::Append(TweenPtr tween) {
  if (Adopt(tween)) {
    // Remembered for Join. Appending 2 s, appending 1 s, then joining 3 s gives starts 0, 2 and 2
    // and a length of 5 s.
    m_LastStart = m_Duration;
    Place(m_Duration, std::move(tween), nullptr);
  }
  return Self();
}

SequencePtr Sequence::Join(TweenPtr tween) {
  if (Adopt(tween)) Place(m_LastStart, std::move(tween), nullptr);
  return Self();
}

SequencePtr Sequence::Insert(float atSeconds, TweenPtr tween) {
  if (Adopt(tween)) {
    m_LastStart = SafeDuration(atSeconds);
    Place(atSeconds, std::move(tween), nullptr);
  }
  return Self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
  // Only the length grows; the gap appears because the next Append starts at the new end.
  m_Duration += SafeDuration(seconds);
  return Self();
}

SequencePtr Sequence::PrependInterval(float seconds) {
  float s = SafeDuration(seconds);
  // All starts move by the same amount, so the order of the items still holds.
  for (auto& i : m_Items) i.Start += s;
  m_Duration += s;
  m_LastStart += s;
  return Self();
}

SequencePtr Sequence::AppendCallback(std::function<void()> fn) {
  // m_LastStart is left alone, so a Join after this still lines up with the last tween.
  Place(m_Duration, nullptr, std::move(fn));
  return Self();
}

SequencePtr Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  Place(atSeconds, nullptr, std::move(fn));
  return Self();
}

// A sequence also answers for its parts, so killing by the target of one part kills the whole
// sequence.
bool Sequence::Targets(const void* target) const {
  if (Tween::Targets(target)) return true;
  for (auto& i : m_Items)
    if (i.Part && i.Part->Targets(target)) return true;
  return false;
}

// The ease bends the timeline as a whole. If a 2 s restarting sequence steps from 1.9 s to 0.1 s
// of the next loop, the timeline goes to 2, back to 0, then to 0.1, so a callback at 1.95 s still
// fires.
void Sequence::ApplyLoop(int loop, float phase) {
  double to = double(Evaluate(m_Ease, phase)) * m_Duration;
  if (m_LastLoop >= 0 && loop != m_LastLoop) {
    bool yoyo = m_LoopType == LoopType::YOYO;
    // Finish the pass in play, then a restart rewinds every part to its start value.
    MoveTo(yoyo && m_LastLoop % 2 == 1 ? 0.0 : double(m_Duration));
    if (!yoyo) {
      MoveTo(0);
      // Clears the marks so that callbacks fire and parts complete again in the new pass.
      for (auto& i : m_Items) {
        i.Done = false;
        i.PartTime = -1;
      }
    }
  }
  m_LastLoop = loop;
  // A callback in the moves above may have killed the sequence.
  if (!m_Killed) MoveTo(to);
}

void Sequence::MoveTo(double to) {
  // Items are visited by rising start going forward and by falling start going back, so on a
  // rewind the earliest part writes last and its start value stands. A move to the same time
  // counts as forward.
  const bool forward = to >= m_Time;
  m_Time = to;
  const size_t count = m_Items.size();
  // The bound is the count at entry, and the current size is checked as well, because callbacks
  // may add items or clear the list.
  for (size_t k = 0; k < count && k < m_Items.size() && !m_Killed; ++k) {
    size_t idx = forward ? k : count - 1 - k;
    if (idx >= m_Items.size()) continue;
    Item& item = m_Items[idx];
    const double start = item.Start;
    if (!item.Part) {  // a callback fires each time the timeline passes it going forward
      if (forward && to >= start && !item.Done) {
        item.Done = true;
        auto fn = item.Callback;  // the callback may add items and move this one
        if (fn) fn();
      } else if (!forward && to <= start) {
        item.Done = false;
      }
      continue;
    }
    TweenPtr part = item.Part;
    if (part->m_Killed) continue;
    if (!part->LinkAlive()) {
      part->KillQuietly();
      continue;
    }
    const double total = part->TotalTime();
    if (forward) {
      if (to < start) continue;
      double t = std::min(to - start, total);
      // A part already at this time is not written again, so one that has ended leaves the value
      // to later parts on the same target.
      if (t != item.PartTime) {
        item.PartTime = t;
        part->Goto(t);  // its OnUpdate may add items: index again below
      }
      // Parts complete here and not through Finish: they are not marked killed, so a rewind or
      // another loop can play them again. Done limits OnComplete to once per pass.
      if (idx < m_Items.size() && !m_Items[idx].Done && t >= total) {
        m_Items[idx].Done = true;
        part->m_Complete = true;
        Call(part->m_OnComplete);
      }
    } else {
      // Not reached in this pass, or already rewound past its start.
      if (item.PartTime < 0) continue;
      // For a part from 1 s to 3 s, going back from 2.5 to 0.5 clamps to 0. The part shows its
      // start value, and PartTime becomes -1 so that later backward moves leave it alone.
      double t = std::clamp(to - start, 0.0, total);
      if (t != item.PartTime) part->Goto(t);
      if (idx >= m_Items.size()) continue;
      Item& again = m_Items[idx];
      again.PartTime = to < start ? -1 : t;
      if (t < total) {
        again.Done = false;
        part->m_Complete = false;
      }
    }
  }
}

void Sequence::KillParts(bool quietly) {
  auto items = m_Items;  // a part's OnKill may touch this sequence
  for (auto& i : items) {
    if (!i.Part || i.Part->m_Killed) continue;
    if (quietly)
      i.Part->KillQuietly();
    else
      i.Part->Kill(false);
  }
}

void Sequence::Ended(bool quietly) { KillParts(quietly); }

// Reaches the parts too and then drops the items, so captures that point back at the sequence no
// longer keep it alive.
void Sequence::ReleaseCallbacks() {
  Tween::ReleaseCallbacks();
  for (auto& i : m_Items)
    if (i.Part) i.Part->ReleaseCallbacks();
  m_Items.clear();
}

// ---------------------------------------------------------------------------------------------
// TweenManager

TweenManager::TweenManager() { s_Instance = this; }

TweenManager::~TweenManager() {
  // The list is taken out first, so ending the tweens does not work on the member being walked.
  auto tweens = std::move(m_Tweens);
  for (auto& t : tweens) t->KillQuietly();
  // A manager created later has put itself in s_Instance and must stay there.
  if (s_Instance == this) s_Instance = nullptr;
}

void TweenManager::Play(const TweenPtr& tween) {
  if (!tween) return;
  if (auto* m = Get()) {
    m->Add(tween);
    return;
  }
  Log::Warning("No tween manager is running: the tween is dropped");
  tween->KillQuietly();
}

void TweenManager::Add(TweenPtr tween) {
  if (tween && !tween->m_Killed) m_Tweens.push_back(std::move(tween));
}

void TweenManager::OnAfterRoutines() { Tick(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void TweenManager::Tick(float gameDelta, float realDelta) {
  // A counter and not a flag, because a callback may start a nested pass such as KillTarget. While
  // it is above 0 Sweep returns early, so the indices stay valid.
  ++m_Ticking;
  // Tweens made during this pass wait for the next frame.
  const size_t count = m_Tweens.size();
  for (size_t i = 0; i < count && i < m_Tweens.size(); ++i) {
    // The copy keeps the tween alive through its own callbacks.
    TweenPtr t = m_Tweens[i];
    if (!t->m_Parent && !t->m_Killed) t->Advance(gameDelta, realDelta);
  }
  --m_Ticking;
  Sweep();
}

void TweenManager::Sweep() {
  if (m_Ticking) return;
  std::vector<TweenPtr> dead;
  // Unlike remove_if, a partition leaves the removed pointers intact behind the kept ones, and the
  // next loop reads them. Parts adopted by a sequence leave the list without being released, since
  // the sequence still plays them.
  auto keep = std::stable_partition(m_Tweens.begin(), m_Tweens.end(),
                                    [](const TweenPtr& t) { return !t->m_Killed && !t->m_Parent; });
  for (auto it = keep; it != m_Tweens.end(); ++it)
    if (!(*it)->m_Parent) dead.push_back(*it);
  // The list is put in order before any captures are destroyed, as their destructors may run code
  // that starts tweens.
  m_Tweens.erase(keep, m_Tweens.end());
  // Dropping the captures last breaks cycles of tweens that hold themselves.
  for (auto& t : dead) t->ReleaseCallbacks();
}

int TweenManager::Kill(const void* target, bool complete) {
  auto* m = Get();
  return m ? m->KillTarget(target, complete) : 0;
}

void TweenManager::KillAll(bool complete) {
  if (auto* m = Get()) m->KillEverything(complete);
}

bool TweenManager::IsTweening(const void* target) {
  auto* m = Get();
  return m && m->HasTweens(target);
}

int TweenManager::KillTarget(const void* target, bool complete) {
  // Null matches nothing; otherwise it would hit the tweens that were given no target.
  if (!target) return 0;
  int killed = 0;
  ++m_Ticking;
  // The size is read anew each time, unlike in Tick: a tween on the same target that is started by
  // one of these callbacks is killed as well.
  for (size_t i = 0; i < m_Tweens.size(); ++i) {
    TweenPtr t = m_Tweens[i];
    if (t->m_Parent || t->m_Killed || !t->Targets(target)) continue;
    t->Kill(complete);
    ++killed;
  }
  --m_Ticking;
  Sweep();
  return killed;
}

void TweenManager::KillEverything(bool complete) {
  ++m_Ticking;
  // Here too, tweens started by the callbacks during the pass are reached and killed.
  for (size_t i = 0; i < m_Tweens.size(); ++i) {
    TweenPtr t = m_Tweens[i];
    if (!t->m_Parent && !t->m_Killed) t->Kill(complete);
  }
  --m_Ticking;
  Sweep();
}

namespace {

// True when the object goes on living in the next scene.
bool Survives(const Object* object) {
  // The link may name a GameObject or a Component; other kinds of object count as not surviving.
  const GameObject* go = dynamic_cast<const GameObject*>(object);
  if (!go)
    if (auto* c = dynamic_cast<const Component*>(object)) go = c->GetGameObject();
  if (!go) return false;
  // Scene loads carry over the roots marked DontDestroyOnLoad, with their children.
  const Transform* t = &go->GetTransform();
  while (t->Parent()) t = t->Parent();
  return t->GetGameObject() && t->GetGameObject()->DontDestroyOnLoad;
}

}  // namespace

// Ends everything but the tweens linked to an object that moves on to the next scene, so a tween
// without a link dies here too. OnKill is called, OnComplete is not, and a dead link ends without
// callbacks.
void TweenManager::OnSceneUnloading(Scene& /*scene*/) {
  ++m_Ticking;
  for (size_t i = 0; i < m_Tweens.size(); ++i) {
    TweenPtr t = m_Tweens[i];
    if (t->m_Parent || t->m_Killed) continue;
    if (!t->LinkAlive()) {
      t->KillQuietly();
      continue;
    }
    if (t->m_Linked && Survives(t->m_LinkObject)) continue;
    t->Kill(false);
  }
  --m_Ticking;
  Sweep();
}

bool TweenManager::HasTweens(const void* target) const {
  if (!target) return false;
  for (auto& t : m_Tweens)
    if (!t->m_Parent && !t->m_Killed && t->LinkAlive() && t->Targets(target)) return true;
  return false;
}

int TweenManager::ActiveCount() const {
  // A sequence counts once, however many parts it has.
  int n = 0;
  for (auto& t : m_Tweens)
    if (!t->m_Parent && !t->m_Killed) ++n;
  return n;
}


// ---------------------------------------------------------------------------------------------
// Tween kinds and their constructors

namespace detail {

// Follows the shorter arc between two unit rotations at an even speed. For a 90 degree turn d is
// about 0.707, and halfway both weights are about 0.541.
Quat LerpValue(const Quat& a, const Quat& bIn, float t) {
  Quat b = bIn;
  float d = Dot(a, b);
  if (d < 0) {
    // A quaternion and its negative are the same rotation; flipping one picks the shorter way
    // round.
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations make the sine below approach 0, so a normalized straight blend avoids
  // the division.
  if (d > 0.9995f)
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  float th = std::acos(std::min(d, 1.0f));
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

}  // namespace detail

namespace {

using Vec3Get = std::function<Vec3()>;
using Vec3Set = std::function<void(Vec3)>;

// Nothing to apply: a delayed call is only its delay and its OnComplete.
class CallTween : public Tween {
 public:
  // With no duration, TotalTime is just the delay, and Finish then calls OnComplete.
  CallTween() : Tween(0) {}

 protected:
  void Apply(float, float) override {}
};

class JumpTween : public Tween {
 public:
  JumpTween(Vec3Get get, Vec3Set set, Vec3 end, float height, int jumps, float duration)
      : Tween(duration), m_Get(std::move(get)), m_Set(std::move(set)), m_End(end), m_Height(height),
        m_Jumps(std::max(jumps, 1)) {}

 protected:
  void Startup() override { m_Start = m_Get(); }
  void Apply(float phase, float eased) override {
    Vec3 p = Lerp(m_Start, m_End, eased);
    // Each hop is a parabola in time, so the arcs stay even whatever the ease does to the travel.
    float u = phase * float(m_Jumps);
    float frac = phase >= 1 ? 0.0f : u - std::floor(u);
    // The parabola is 0 at both ends of a hop and 1 in the middle. With height 2 and 2 jumps,
    // phase 0.25 gives frac 0.5 and lifts y by the full 2.
    p.y += m_Height * 4.0f * frac * (1.0f - frac);
    m_Set(p);
  }
  // The getter and setter hold captures as well, so they are let go with the callbacks.
  void ReleaseCallbacks() override {
    Tween::ReleaseCallbacks();
    m_Get = nullptr;
    m_Set = nullptr;
  }

 private:
  Vec3Get m_Get;
  Vec3Set m_Set;
  Vec3 m_Start, m_End;
  float m_Height;
  int m_Jumps;
};

// Offsets from the start along a path of decaying swings. Each swing is eased on its own; later
// swings take longer, so the motion settles.
class PunchTween : public Tween {
 public:
  PunchTween(Vec3Get get, Vec3Set set, Vec3 punch, float duration, int vibrato, float elasticity)
      : Tween(duration), m_Get(std::move(get)), m_Set(std::move(set)) {
    elasticity = Clamp01(elasticity);
    float strength = punch.Length();
    // vibrato is swings per second: 10 over 0.5 s gives 5. At least two are made, one out and one
    // back to rest.
    int swings = std::max(2, int(float(std::max(vibrato, 0)) * m_Duration));
    float decay = strength / float(swings);
    auto clampLength = [](Vec3 v, float max) {
      float l = v.Length();
      // A zero vector is returned as it is, which avoids dividing by its length.
      return l > max && l > 0 ? v * (max / l) : v;
    };
    float weights = 0;
    for (int i = 0; i < swings; ++i) weights += float(i + 1);
    float end = 0;
    // For a punch of length 1, elasticity 1 and 5 swings, the offsets are 1, -0.8, 0.6, -0.4 and
    // 0. The weights 1 to 5 add up to 15, so the swings end at 1/15, 3/15, 6/15, 10/15 and 1.
    // Elasticity 0 turns the negative swings into returns to the start.
    for (int i = 0; i < swings; ++i) {
      Vec3 to{};
      if (i == 0)
        to = punch;
      else if (i < swings - 1)
        to = i % 2 == 1 ? -clampLength(punch, strength * elasticity) : clampLength(punch, strength);
      if (i < swings - 1) strength -= decay;
      end += float(i + 1) / weights;
      m_Points.push_back(to);
      // The last end is set to exactly 1, so rounding in the sum cannot move it.
      m_Ends.push_back(i == swings - 1 ? 1.0f : end);
    }
  }

 protected:
  void Startup() override { m_Start = m_Get(); }
  // Uses the raw phase and eases inside the swing. With the 5 swings above, phase 0.3 falls in the
  // third (0.2 to 0.4), so local is 0.5.
  void Apply(float phase, float) override {
    size_t i = 0;
    while (i + 1 < m_Points.size() && phase > m_Ends[i]) ++i;
    float begin = i == 0 ? 0.0f : m_Ends[i - 1];
    Vec3 from = i == 0 ? Vec3{} : m_Points[i - 1];
    float span = m_Ends[i] - begin;
    float local = span > 0 ? Clamp01((phase - begin) / span) : 1.0f;
    m_Set(m_Start + Lerp(from, m_Points[i], Evaluate(m_Ease, local)));
  }
  void ReleaseCallbacks() override {
    Tween::ReleaseCallbacks();
    m_Get = nullptr;
    m_Set = nullptr;
  }

 private:
  Vec3Get m_Get;
  Vec3Set m_Set;
  Vec3 m_Start;
  std::vector<Vec3> m_Points;  // offsets from the start; the last one is zero
  std::vector<float> m_Ends;   // where each swing ends, as a fraction of the duration
};

// Transform tweens are keyed by the transform and die with its object.
TweenPtr Bind(TweenPtr t, Transform& transform) {
  // The target is what TweenManager::Kill and IsTweening look for; the link ends the tween when
  // the object dies.
  t->SetTarget(&transform);
  if (GameObject* go = transform.GetGameObject()) t->SetLink(*go);
  TweenManager::Play(t);
  return t;
}

template <class T>
TweenPtr TransformValue(Transform& tr, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  T start = end;
  return Bind(std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), start, end, duration), tr);
}

}  // namespace

namespace Tweens {

TweenPtr Move(Transform& transform, Vec3 endPosition, float duration) {
  // The lambdas hold the bare pointer. The link made in Bind is checked before each step, so a
  // destroyed object ends the tween before they are called.
  Transform* t = &transform;
  return TransformValue<Vec3>(
      transform, [t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, endPosition, duration);
}

TweenPtr LocalMove(Transform& transform, Vec3 endLocalPosition, float duration) {
  Transform* t = &transform;
  return TransformValue<Vec3>(
      transform, [t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, endLocalPosition,
      duration);
}

TweenPtr Jump(Transform& transform, Vec3 endPosition, float jumpHeight, int jumpCount, float duration) {
  Transform* t = &transform;
  return Bind(std::make_shared<JumpTween>([t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); },
                                          endPosition, jumpHeight, jumpCount, duration),
              transform);
}

TweenPtr LocalJump(Transform& transform, Vec3 endLocalPosition, float jumpHeight, int jumpCount, float duration) {
  Transform* t = &transform;
  return Bind(std::make_shared<JumpTween>([t] { return t->LocalPosition(); },
                                          [t](Vec3 v) { t->SetLocalPosition(v); }, endLocalPosition, jumpHeight,
                                          jumpCount, duration),
              transform);
}

TweenPtr Rotate(Transform& transform, Quat endRotation, float duration) {
  Transform* t = &transform;
  // LerpValue takes the dot product as a cosine, which holds only for unit quaternions, so the end
  // is normalized here.
  return TransformValue<Quat>(
      transform, [t] { return t->Rotation(); }, [t](Quat q) { t->SetRotation(q); }, endRotation.Normalized(),
      duration);
}

TweenPtr Rotate(Transform& transform, Vec3 endEulerAngles, float duration) {
  return Rotate(transform, Quat::Euler(endEulerAngles), duration);
}

TweenPtr LocalRotate(Transform& transform, Quat endLocalRotation, float duration) {
  Transform* t = &transform;
  return TransformValue<Quat>(
      transform, [t] { return t->LocalRotation(); }, [t](Quat q) { t->SetLocalRotation(q); },
      endLocalRotation.Normalized(), duration);
}

TweenPtr LocalRotate(Transform& transform, Vec3 endLocalEulerAngles, float duration) {
  return LocalRotate(transform, Quat::Euler(endLocalEulerAngles), duration);
}

TweenPtr Scale(Transform& transform, Vec3 endLocalScale, float duration) {
  Transform* t = &transform;
  return TransformValue<Vec3>(
      transform, [t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, endLocalScale, duration);
}

TweenPtr ScaleUniform(Transform& transform, float endScale, float duration) {
  return Scale(transform, Vec3{endScale, endScale, endScale}, duration);
}

// The punch is an offset added to the scale found at startup, and its last point is zero, so the
// scale returns to that value.
TweenPtr PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = &transform;
  return Bind(std::make_shared<PunchTween>([t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); },
                                           punch, duration, vibrato, elasticity),
              transform);
}

TweenPtr PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = &transform;
  return Bind(std::make_shared<PunchTween>([t] { return t->LocalPosition(); },
                                           [t](Vec3 v) { t->SetLocalPosition(v); }, punch, duration, vibrato,
                                           elasticity),
              transform);
}

// Without a getter, the start is the given from and not a value read at startup. No link is set,
// so whatever the setter captures must outlive the tween unless the caller links or kills it.
TweenPtr Float(const void* target, float from, float to, float duration, std::function<void(float)> setter) {
  auto t = std::make_shared<detail::ValueTween<float>>(nullptr, std::move(setter), from, to, duration);
  t->SetTarget(target);
  TweenManager::Play(t);
  return t;
}

// Even a delay of 0 calls fn on a later tick, not inside this call. No target is set, so it is
// cancelled through the returned tween or by SetLink on it.
TweenPtr DelayedCall(float delay, std::function<void()> fn, bool realTime) {
  auto t = std::make_shared<CallTween>();
  t->SetDelay(delay);
  t->SetRealTime(realTime);
  t->OnComplete(std::move(fn));
  TweenManager::Play(t);
  return t;
}

// In this namespace the plain name means this function, so the class needs its qualifier.
SequencePtr Sequence() { return tw::Sequence::Create(); }

}  // namespace Tweens

}  // namespace tw
