// Tweens as the game leans on them: end values, pause behaviour, kills, dead targets, punches,
// loops, sequences and callbacks that change tweens while they run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Tween.h"

using namespace tw;

namespace {

// Gives each test its own engine with a TweenManager already added and one object to move. The
// manager has to be there before a tween is made, or the tween is dropped, as the last test here
// shows.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddSystem(std::make_unique<TweenManager>());
    box = engine.GetScene().CreateObject("Box");
  }
  Transform& T() { return box->GetTransform(); }
  // Advances the engine in equal steps. The 1e-4 of slack absorbs rounding in the summed steps:
  // Run(0.3f) visits 0, 0.1 and 0.2 and makes three steps, where a sum falling just short of 0.3
  // would otherwise add a fourth.
  void Run(float seconds, float step = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) engine.Step(step);
  }

  Engine engine;
  GameObject* box = nullptr;
};

// Compares by component with a tolerance, because positions reached partway through a tween come
// from sums of 0.1 that floats cannot hold exactly.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Ease, EndsAreExactAndNamesRead) {
  // Walks the enum by its integer values, so it relies on LINEAR being first, IN_OUT_BOUNCE last
  // and no gaps between. A new ease must sit inside that range to be covered.
  for (int e = int(Ease::LINEAR); e <= int(Ease::IN_OUT_BOUNCE); ++e) {
    // Exact equality on purpose: the tests below compare end positions with ==, which an ease
    // ending at 0.99999 would break.
    EXPECT_EQ(Evaluate(Ease(e), 0.0f), 0.0f) << EaseName(Ease(e));
    EXPECT_EQ(Evaluate(Ease(e), 1.0f), 1.0f) << EaseName(Ease(e));
    Ease back;
    ASSERT_TRUE(EaseFromName(EaseName(Ease(e)), back));
    EXPECT_EQ(back, Ease(e));
  }
  // Out-quad is 1 - (1 - t)^2, so at 0.5 it gives 1 - 0.25 = 0.75.
  EXPECT_NEAR(Evaluate(Ease::OUT_QUAD, 0.5f), 0.75f, 1e-6f);
  EXPECT_GT(Evaluate(Ease::OUT_BACK, 0.7f), 1.0f);  // the overshoot is kept
  Ease e = Ease::LINEAR;
  EXPECT_TRUE(EaseFromName("OutBack", e));
  EXPECT_EQ(e, Ease::OUT_BACK);
  // A name that is not known must leave the output argument as it was, here still OUT_BACK.
  EXPECT_FALSE(EaseFromName("Wobble", e));
  EXPECT_EQ(e, Ease::OUT_BACK);
}

TEST_F(TweenTest, EachKindReachesItsEndAndCompletesOnceAfterTheFinalValue) {
  // Make builds the tween under test, and AtEnd tells whether the transform holds the final value.
  struct Case {
    const char* Name;
    std::function<TweenPtr(Transform&)> Make;
    std::function<bool(Transform&)> AtEnd;
  };
  const Vec3 p{1, 2, 3};
  // Rotations are checked by the angle to this one, under 0.01, since quaternion arithmetic rounds
  // and may not land on equal components.
  const Quat q = Quat::Euler(0, 90, 0);
  std::vector<Case> cases = {
      {"Move", [&](Transform& t) { return Tweens::Move(t, p, 1); }, [&](Transform& t) { return t.Position() == p; }},
      {"LocalMove", [&](Transform& t) { return Tweens::LocalMove(t, p, 1); },
       [&](Transform& t) { return t.LocalPosition() == p; }},
      {"LocalJump", [&](Transform& t) { return Tweens::LocalJump(t, p, 0.3f, 2, 1); },
       [&](Transform& t) { return t.LocalPosition() == p; }},
      {"Scale", [&](Transform& t) { return Tweens::Scale(t, p, 1); }, [&](Transform& t) { return t.LocalScale() == p; }},
      {"ScaleUniform", [&](Transform& t) { return Tweens::ScaleUniform(t, 0, 1); },
       [&](Transform& t) { return t.LocalScale() == Vec3::Zero(); }},
      {"Rotate", [&](Transform& t) { return Tweens::Rotate(t, Vec3{0, 90, 0}, 1); },
       [&](Transform& t) { return Angle(t.Rotation(), q) < 0.01f; }},
      {"LocalRotate", [&](Transform& t) { return Tweens::LocalRotate(t, q, 1)->SetEase(Ease::OUT_BACK); },
       [&](Transform& t) { return Angle(t.LocalRotation(), q) < 0.01f; }},
  };
  for (auto& c : cases) {
    GameObject* o = engine.GetScene().CreateObject(c.Name);
    int completions = 0;
    bool endSeenInCallback = false;
    TweenPtr tw = c.Make(o->GetTransform());
    tw->OnComplete([&] {
      ++completions;
      // Sampled inside the callback, so a tween that completed first and wrote its last value
      // afterwards would fail even though the end state looks right.
      endSeenInCallback = c.AtEnd(o->GetTransform());
    });
    Run(0.9f);
    EXPECT_FALSE(c.AtEnd(o->GetTransform())) << c.Name;
    EXPECT_EQ(completions, 0) << c.Name;
    Run(0.1f);  // ten steps of 0.1 s end a 1 s tween
    EXPECT_EQ(completions, 1) << c.Name;
    EXPECT_TRUE(endSeenInCallback) << c.Name;
    EXPECT_TRUE(c.AtEnd(o->GetTransform())) << c.Name;
    EXPECT_FALSE(tw->IsActive()) << c.Name;
    EXPECT_TRUE(tw->IsComplete()) << c.Name;
    // A further second on a finished tween: the count must stay at one.
    Run(1);
    EXPECT_EQ(completions, 1) << c.Name;
  }
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
  auto tw = Tweens::LocalMove(T(), {10, 0, 0}, 1)->SetEase(Ease::LINEAR)->SetDelay(0.5f);
  // The start is taken after the delay, so the tween runs from 4 to 10 and stands at 4 + 6 * 0.5 =
  // 7 halfway. Had it been taken at creation, from 0, it would stand at 5.
  T().SetLocalPosition({4, 0, 0});  // moved after the tween was made, before it plays
  Run(0.5f);
  EXPECT_NEAR(T().LocalPosition().x, 4, 1e-4f);
  Run(0.5f);
  EXPECT_NEAR(T().LocalPosition().x, 7, 1e-3f);
  // Elapsed leaves the delay out: one second has passed in all, but only half of it was played.
  EXPECT_NEAR(tw->Elapsed(), 0.5f, 1e-4f);
}

TEST_F(TweenTest, GameTimeFreezesAtTimeScaleZeroWhileRealTimeRuns) {
  GameObject* panel = engine.GetScene().CreateObject("Panel");
  auto game = Tweens::LocalMove(T(), {1, 0, 0}, 1)->SetEase(Ease::LINEAR);
  // SetUpdate(true) puts this tween on real time, which keeps running at time scale 0.
  auto real = Tweens::LocalMove(panel->GetTransform(), {1, 0, 0}, 1)->SetEase(Ease::LINEAR)->SetUpdate(true);
  Run(0.3f);
  Time::SetTimeScale(0);
  // The real-time tween goes on from 0.3 to 0.8, while the game-time one holds at 0.3.
  Run(0.5f);
  EXPECT_NEAR(T().LocalPosition().x, 0.3f, 1e-4f);
  EXPECT_NEAR(panel->GetTransform().LocalPosition().x, 0.8f, 1e-4f);
  Run(0.2f);
  EXPECT_FALSE(real->IsActive());
  EXPECT_TRUE(game->IsActive());
  // The frozen tween carries on from where it stopped: 0.3 s played before the pause and 0.7 s now
  // make up its full second.
  Time::SetTimeScale(1);
  Run(0.7f);
  EXPECT_TRUE(game->IsComplete());
}

TEST_F(TweenTest, KillByTargetStopsWithOrWithoutCompleting) {
  for (bool complete : {false, true}) {
    GameObject* o = engine.GetScene().CreateObject("Sign");
    Transform& t = o->GetTransform();
    int completed = 0, killed = 0;
    // The callbacks refer to counters local to this pass, so both tweens must be dead before the
    // loop body ends. Only this one counts completions, which is why the total below is 1 and not
    // 2.
    Tweens::LocalMove(t, {1, 0, 0}, 1)->SetEase(Ease::LINEAR)->OnComplete([&] { ++completed; })->OnKill([&] {
      ++killed;
    });
    Tweens::ScaleUniform(t, 2, 1)->SetEase(Ease::LINEAR)->OnKill([&] { ++killed; });
    auto other = Tweens::LocalMove(box->GetTransform(), {5, 0, 0}, 1);
    Run(0.5f);
    // Kill returns how many tweens it ended: the move and the scale on this transform, but not the
    // one on the box. OnKill runs for both either way; with complete set, each first jumps to its
    // end value, so x is 1 instead of 0.5.
    EXPECT_EQ(TweenManager::Kill(&t, complete), 2);
    EXPECT_FALSE(TweenManager::IsTweening(&t));
    EXPECT_TRUE(other->IsActive());
    EXPECT_EQ(killed, 2);
    EXPECT_EQ(completed, complete ? 1 : 0);
    ExpectNear(t.LocalPosition(), complete ? Vec3{1, 0, 0} : Vec3{0.5f, 0, 0});
    Vec3 held = t.LocalPosition();
    Run(1);
    EXPECT_EQ(t.LocalPosition(), held);
    EXPECT_EQ(completed, complete ? 1 : 0);
    // Killed tweens are no longer found by their target, so a second call has nothing to end.
    EXPECT_EQ(TweenManager::Kill(&t), 0);
    other->Kill();
  }
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensWithoutTouchingThem) {
  GameObject* soon = engine.GetScene().CreateObject("Soon");
  GameObject* now = engine.GetScene().CreateObject("Now");
  int callbacks = 0;
  auto a = Tweens::LocalMove(soon->GetTransform(), {1, 0, 0}, 1)->OnComplete([&] { ++callbacks; });
  // One tween listens for completion and the other for the kill, as losing the target must set off
  // neither: a callback could well reach for the object that is gone.
  auto b = Tweens::PunchScale(now->GetTransform(), {1, 1, 1}, 1)->OnKill([&] { ++callbacks; });
  auto seq = Tweens::Sequence()->Append(Tweens::Scale(now->GetTransform(), {2, 2, 2}, 1));
  Run(0.3f);
  engine.GetScene().Destroy(soon);      // goes at the end of the next frame
  engine.GetScene().DestroyImmediate(now);  // freed at once
  Run(2);  // under the address sanitizer, any write to the freed objects fails here
  EXPECT_FALSE(a->IsActive());
  EXPECT_FALSE(b->IsActive());
  EXPECT_FALSE(a->IsComplete());
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(seq->IsComplete());  // a sequence outlives a dead part and skips it
  // The dead tweens must also leave the manager, not merely report themselves inactive.
  EXPECT_EQ(engine.GetSystem<TweenManager>()->ActiveCount(), 0);
}

TEST_F(TweenTest, PunchSwingsAroundTheStartAndEndsExactlyOnIt) {
  struct Case {
    int Vibrato;
    float Elasticity;
    bool Undershoots;
  };
  // Only vibrato together with elasticity swings below the start. With either at 0, the scale
  // stays at 1 or above.
  for (Case c : {Case{10, 1, true}, Case{10, 0, false}, Case{0, 1, false}}) {
    T().SetLocalScale({1, 1, 1});
    float lo = 1, hi = 1;
    int sign = 0, swings = 0;
    auto p = Tweens::PunchScale(T(), {0.5f, 0.5f, 0}, 1, c.Vibrato, c.Elasticity)->OnUpdate([&] {
      float x = T().LocalScale().x;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
      // The dead band of 0.0001 around 1 keeps rounding near the start from counting as a swing. A
      // swing is counted when x reaches the other side, so staying on one side adds nothing.
      int s = x > 1.0001f ? 1 : (x < 0.9999f ? -1 : 0);
      if (s != 0 && s != sign) {
        ++swings;
        sign = s;
      }
    });
    // Steps ten times finer than the default, so that samples fall close to the peaks; the highest
    // possible is 1 + 0.5 = 1.5.
    Run(1, 0.01f);
    EXPECT_FALSE(p->IsActive());
    EXPECT_EQ(T().LocalScale(), Vec3(1, 1, 1)) << c.Vibrato << " " << c.Elasticity;
    EXPECT_GT(hi, 1.35f);
    EXPECT_LE(hi, 1.5f + 1e-4f);
    if (c.Undershoots) {
      EXPECT_LT(lo, 0.75f);  // full elasticity swings back past the start nearly as far
      EXPECT_GE(swings, 5);
    } else {
      EXPECT_GE(lo, 1.0f - 1e-4f);
    }
  }
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
  struct Case {
    LoopType Type;
    float At;
    float X;
  };
  for (Case c : {Case{LoopType::YOYO, 0.5f, 0.5f}, Case{LoopType::YOYO, 1.0f, 1.0f}, Case{LoopType::YOYO, 1.3f, 0.7f},
                 Case{LoopType::YOYO, 2.5f, 1.0f}, Case{LoopType::RESTART, 1.3f, 0.3f},
                 Case{LoopType::RESTART, 2.5f, 1.0f}}) {
    // The tween takes its start from the box, which the previous case left elsewhere.
    T().SetLocalPosition({});
    int completed = 0;
    auto tw = Tweens::LocalMove(T(), {1, 0, 0}, 1)->SetEase(Ease::LINEAR)->SetLoops(2, c.Type)->OnComplete([&] {
      ++completed;
    });
    Run(c.At);
    // Two loops of one second are over by 2 s, so for the cases at 2.5 the X in the table is not
    // used: yoyo comes to rest back at 0 and restart at 1. Before that, 1.3 s is 0.3 into the
    // second loop, giving 1 - 0.3 = 0.7 for yoyo and 0.3 for restart.
    float expectX = c.At >= 2 ? (c.Type == LoopType::YOYO ? 0.0f : 1.0f) : c.X;
    EXPECT_NEAR(T().LocalPosition().x, expectX, 1e-3f) << int(c.Type) << " at " << c.At;
    EXPECT_EQ(completed, c.At >= 2 ? 1 : 0);
    // A tween still running would move the box during the next case and call back into this pass's
    // counter.
    tw->Kill();
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCompleteFinishesTheLoop) {
  auto tw = Tweens::LocalMove(T(), {1, 0, 0}, 1)->SetEase(Ease::LINEAR)->SetLoops(-1, LoopType::YOYO);
  // Ten whole loops and half of the next. Counted from 0, even loops go forward and odd ones come
  // back.
  Run(10.5f);
  EXPECT_TRUE(tw->IsActive());
  EXPECT_EQ(tw->CompletedLoops(), 10);
  tw->Complete();  // loop 10 goes forward: it ends at the far end
  EXPECT_NEAR(T().LocalPosition().x, 1.0f, 1e-4f);
  EXPECT_TRUE(tw->IsComplete());
}

TEST_F(TweenTest, SequencePlaysInOrderWithJoinsInsertsAndCallbacks) {
  std::vector<std::string> log;
  // The timeline: first move and scale 0 to 1, callback at 1, second move 1 to 2, interval up to
  // 2.5. The inserted float runs from 0.5 to 0.7 beside them and does not lengthen the whole.
  auto seq = Tweens::Sequence();
  seq->Append(Tweens::LocalMove(T(), {1, 0, 0}, 1)->SetEase(Ease::LINEAR)->OnComplete([&] { log.push_back("move1"); }))
      ->Join(Tweens::ScaleUniform(T(), 2, 1)->SetEase(Ease::LINEAR)->OnComplete([&] { log.push_back("scale"); }))
      ->AppendCallback([&] { log.push_back("callback"); })
      ->Append(Tweens::LocalMove(T(), {3, 0, 0}, 1)->SetEase(Ease::LINEAR)->OnComplete([&] { log.push_back("move2"); }))
      ->AppendInterval(0.5f)
      ->Insert(0.5f, Tweens::Float(nullptr, 0, 1, 0.2f, [&](float v) {
                        // The setter hears every value on the way, and the exact 1 comes only with
                        // the last. The log check below expects a single entry, so it must not be
                        // called again after that.
                        if (v == 1) log.push_back("float");
                      }));
  seq->OnComplete([&] { log.push_back("sequence"); });
  EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
  Run(0.5f);
  ExpectNear(T().LocalPosition(), {0.5f, 0, 0});
  ExpectNear(T().LocalScale(), {1.5f, 1.5f, 1.5f});
  // At 1.5 s the second move is halfway from 1 to 3, so x is 2.
  Run(1.0f);
  // The second move starts where the first ended.
  ExpectNear(T().LocalPosition(), {2, 0, 0});
  ExpectNear(T().LocalScale(), {2, 2, 2});
  // The move, the scale and the callback all fall due at 1 s and must run in the order they were
  // added.
  EXPECT_EQ(log, (std::vector<std::string>{"float", "move1", "scale", "callback"}));
  Run(0.7f);
  EXPECT_EQ(log.back(), "move2");
  EXPECT_TRUE(seq->IsActive());  // the trailing interval
  Run(0.3f);
  EXPECT_EQ(log.back(), "sequence");
  EXPECT_FALSE(seq->IsActive());
  ExpectNear(T().LocalPosition(), {3, 0, 0});
}

TEST_F(TweenTest, RestartingSequenceRewindsItsPartsToTheirStarts) {
  int passes = 0;
  auto seq = Tweens::Sequence()
                 ->Append(Tweens::LocalMove(T(), {1, 0, 0}, 1)->SetEase(Ease::LINEAR))
                 ->Append(Tweens::LocalMove(T(), {1, 1, 0}, 1)->SetEase(Ease::LINEAR))
                 ->AppendCallback([&] { ++passes; });
  seq->SetLoops(3);
  // Half a second into the second pass of 2 s. The first move has to play from its original start,
  // giving (0.5, 0, 0); starting from where the last pass ended, it would give (1, 0.5, 0).
  Run(2.5f);
  ExpectNear(T().LocalPosition(), {0.5f, 0, 0});
  EXPECT_EQ(passes, 1);
  // Reaches 6 s, the end of the third pass, with the callback run once in each.
  Run(3.5f);
  EXPECT_EQ(passes, 3);
  EXPECT_TRUE(seq->IsComplete());
  ExpectNear(T().LocalPosition(), {1, 1, 0});
}

TEST_F(TweenTest, KillingTheObjectsTweensAlsoStopsSequencesThatMoveIt) {
  auto seq = Tweens::Sequence()->Append(Tweens::LocalMove(T(), {1, 0, 0}, 1));
  Run(0.2f);
  EXPECT_TRUE(TweenManager::IsTweening(&T()));
  // The sequence is found through the target of its part, and the two count as one.
  EXPECT_EQ(TweenManager::Kill(&T()), 1);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensIncludingThemselves) {
  std::vector<std::string> log;
  TweenPtr self;
  self = Tweens::LocalMove(T(), {1, 0, 0}, 1)->OnUpdate([&] {
    // Three steps of 0.1 may add up to slightly less than 0.3; without the slack the kill could
    // come a frame late.
    if (self->Elapsed() >= 0.3f - 1e-4f) self->Kill();  // kills itself from its own update
  });
  self->OnKill([&] { log.push_back("self killed"); });
  GameObject* chain = engine.GetScene().CreateObject("Chain");
  Transform& c = chain->GetTransform();
  Tweens::LocalMove(c, {1, 0, 0}, 0.2f)->OnComplete([&] {
    log.push_back("first done");
    TweenManager::Kill(&c);  // the finishing tween is already dead: nothing to kill
    Tweens::LocalMove(c, {2, 0, 0}, 0.2f)->SetEase(Ease::LINEAR)->OnComplete([&] { log.push_back("second done"); });
  });
  // The first tween on the chain object ends in the second step and starts its successor, which
  // plays only in the third: half of its 0.2 s, so x is halfway from 1 to 2.
  Run(0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"first done", "self killed"}));
  EXPECT_FALSE(self->IsActive());
  // The tween made during the pass waits for the next frame.
  EXPECT_NEAR(c.LocalPosition().x, 1.5f, 1e-3f);
  Run(0.1f);
  EXPECT_EQ(log.back(), "second done");
  ExpectNear(c.LocalPosition(), {2, 0, 0});
  self.reset();
}

TEST_F(TweenTest, DelayedCallsFollowTheirClock) {
  int game = 0, real = 0;
  Tweens::DelayedCall(1, [&] { ++game; });
  // The last argument picks real time, so this call comes due while the game clock stands still.
  Tweens::DelayedCall(1, [&] { ++real; }, true);
  Time::SetTimeScale(0);
  Run(0.9f);
  EXPECT_EQ(real, 0);
  Run(0.1f);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  Time::SetTimeScale(1);
  // The game clock gained nothing during the freeze, so its call still needs the whole second. The
  // real-time call has fired and must not repeat.
  Run(1);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, JumpArcsAboveTheLineAndLands) {
  // Start and landing share a height of 1, so the arc of 0.3 must peak at 1.3; a jump measured
  // from zero would show.
  T().SetLocalPosition({0, 1, 0});
  float highest = 0;
  Tweens::LocalJump(T(), {2, 1, 0}, 0.3f, 1, 1)->OnUpdate([&] { highest = std::max(highest, T().LocalPosition().y); });
  Run(1, 0.05f);
  EXPECT_NEAR(highest, 1.3f, 0.01f);
  ExpectNear(T().LocalPosition(), {2, 1, 0});
}

TEST_F(TweenTest, SceneLoadStopsTweensExceptOnObjectsThatMoveAlong) {
  // Builds nothing and reports success, which is all LoadScene needs here.
  engine.SetSceneBuilder([](Scene&, const std::string&) { return true; });
  GameObject* hud = engine.GetScene().CreateObject("Hud");
  // The flag is on the parent while the tween is on its child, so the load must look up the chain
  // to decide what to keep.
  hud->DontDestroyOnLoad = true;
  GameObject* child = engine.GetScene().CreateObject("Label", &hud->GetTransform());
  auto keep = Tweens::LocalMove(child->GetTransform(), {1, 0, 0}, 1);
  auto gone = Tweens::LocalMove(T(), {1, 0, 0}, 1);
  // With a null target there is no object to carry it over, so it ends with the old scene.
  auto counter = Tweens::Float(nullptr, 0, 1, 1, [](float) {});
  Run(0.2f);
  ASSERT_TRUE(engine.LoadScene("Next"));
  EXPECT_TRUE(keep->IsActive());
  EXPECT_FALSE(gone->IsActive());
  EXPECT_FALSE(counter->IsActive());
  Run(1);
  EXPECT_TRUE(keep->IsComplete());
}

TEST(TweenWithoutManager, IsDroppedWithAWarning) {
  Engine engine;
  // Set up before the tween is made, so the warning is caught whenever it is logged.
  LogCapture log;
  int called = 0;
  // A delay of 0 would be due in the first step, so a count of 0 shows the call was dropped and
  // not just late. The returned pointer is still usable.
  auto t = Tweens::DelayedCall(0, [&] { ++called; });
  engine.Step(0.1f);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(log.Contains("No tween manager"));
}

}  // namespace
