/*
 * Checks animation state machines at three levels: the bare AnimatorStateMachine stepped by hand,
 * the Animator component driven by engine frames, and components built from content entries. Most
 * tests load the shipped controller tables, so changing a state name, event time or trigger in
 * those tables can break them. The usual pattern is to set a parameter, advance time, then read
 * the current state and the events raised on the way.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

using namespace tw;

namespace {

// The second unnamed namespace further down is the same one as this, so its test can use the
// constant too.
const std::string kContent = TW_CONTENT_DIR;

struct Fired {
  std::string Name;
  // The end of the step in which the event arrived, in seconds since the trigger was set, not the
  // authored time.
  double At;
};

// Runs the customer's pick-up with a fixed step and records when each event fired.
std::vector<Fired> RunPickUp(float dt, float seconds) {
  AnimatorStateMachine m(AnimatorController::Load(kContent + "/characters/customer_animator.json"));
  EXPECT_EQ(m.CurrentStateName(), "Idle");
  m.SetTrigger("PickUpProduct_High");
  std::vector<Fired> out;
  double clock = 0;
  // Rounded because a float quotient just under a whole number would lose a step if cut off: 4 s
  // at 1/60 s must give 240 steps.
  int steps = int(std::lround(seconds / dt));
  for (int i = 0; i < steps; ++i) {
    // Set before the update so that the callback stamps events with the end of the current step.
    // Multiplying by the step index avoids the drift of a running sum.
    clock = double(i + 1) * dt;
    m.Update(dt, [&](const std::string& n) { out.push_back({n, clock}); });
  }
  EXPECT_EQ(m.CurrentStateName(), "PickUp High") << "holds the clip's end until told to finish";
  return out;
}

TEST(AnimatorStateMachine, PickUpEventsFireOnceAtTheirTimesForSmallAndLargeSteps) {
  const std::vector<std::pair<std::string, double>> authored = {{"HoldItem", 0.4}, {"ReleaseItem", 0.9}, {"AnimationFinished", 1.2}};
  // With 0.25 s steps the events arrive at 0.5, 1.0 and 1.25 s; with 2 s steps all three arrive in
  // the first step, still in order. Running for 4 s goes far past the last event, so one that
  // repeated while the clip's end is held would spoil the count.
  for (float dt : {1.0f / 60.0f, 0.25f, 1.0f / 3.0f, 2.0f}) {
    SCOPED_TRACE(dt);
    std::vector<Fired> got = RunPickUp(dt, 4.0f);
    ASSERT_EQ(got.size(), authored.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].Name, authored[i].first);
      // The first step at or past the authored time, never a step late.
      EXPECT_GE(got[i].At + 1e-6, authored[i].second);
      EXPECT_LT(got[i].At - dt, authored[i].second + 1e-6);
    }
  }
}

TEST(AnimatorStateMachine, TriggersParametersAndExitTimes) {
  AnimatorStateMachine m(AnimatorController::Load(kContent + "/characters/customer_animator.json"));
  m.SetFloat("Speed", 1.2f);
  m.Update(0.1f, {});
  EXPECT_EQ(m.CurrentStateName(), "Walk");
  m.SetFloat("Speed", 0);
  m.Update(0.1f, {});
  EXPECT_EQ(m.CurrentStateName(), "Idle");

  // A medium-low shelf: bend down, pick up while bent, stay down between takes, stand up once.
  m.SetTrigger("PickUpProduct_Medium");
  // Both triggers are set before the update: this one starts the bend, while the pick-up trigger
  // stays set for the state after it.
  m.SetTrigger("Bend Down");
  m.Update(0.1f, {});
  EXPECT_EQ(m.CurrentStateName(), "Bend Down");
  EXPECT_TRUE(m.IsTriggerSet("PickUpProduct_Medium")) << "a trigger waits until a transition uses it";
  std::vector<std::string> events;
  auto sink = [&](const std::string& n) { events.push_back(n); };
  // 0.4 s finishes bending (exit at 0.5 s) and carries 0.1 s into the bent pick-up.
  m.Update(0.4f, sink);
  EXPECT_EQ(m.CurrentStateName(), "PickUp Bent");
  // The bend already had 0.1 s from the step that entered it, so 0.1 + 0.4 lands right on its 0.5
  // s exit and no time is left over for the pick-up.
  EXPECT_NEAR(m.StateTime(), 0.0f, 1e-4) << "Bent is left at once: the trigger was waiting";
  m.Update(1.2f, sink);
  // The same sink listened during the 0.4 s step, so this equality also shows that finishing the
  // bend raised no events.
  EXPECT_EQ(events, (std::vector<std::string>{"HoldItem", "ReleaseItem", "AnimationFinished"}));
  m.SetTrigger("Finish Animation");
  m.Update(0.1f, {});
  // Finishing a bent pick-up leads back to Bent, not Idle, so another take can follow without
  // bending again.
  EXPECT_EQ(m.CurrentStateName(), "Bent");
  m.SetTrigger("Stand Up");
  // Set along with Stand Up so that it is still pending when the state changes. Left set, it would
  // end a later pick-up early.
  m.SetTrigger("Finish Animation");
  m.Update(0.1f, {});
  EXPECT_EQ(m.CurrentStateName(), "Stand Up");
  EXPECT_FALSE(m.IsTriggerSet("Finish Animation")) << "cleared with standing up";
  m.Update(0.5f, {});
  EXPECT_EQ(m.CurrentStateName(), "Idle");

  // Bools hold a state for as long as they are set.
  m.SetBool("Handing Money", true);
  // Unlike a trigger, a bool is not used up by the transition, so even one 5 s step stays in this
  // state.
  m.Update(5.0f, {});
  EXPECT_EQ(m.CurrentStateName(), "Hand Money");
  m.SetBool("Handing Money", false);
  m.Update(0.01f, {});
  EXPECT_EQ(m.CurrentStateName(), "Idle");
}

TEST(AnimatorStateMachine, LoopingEventsFireEveryCycleInOrderAndUnknownNamesWarnOnce) {
  auto c = std::make_shared<AnimatorController>();
  std::string error;
  // The events are listed out of time order, yet they must fire by time.
  ASSERT_TRUE(AnimatorController::FromJson(nlohmann::json::parse(R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "states": [{"name": "Loop", "duration": 1.0, "loop": true,
                "events": [{"name": "End", "time": 1.0}, {"name": "Start", "time": 0.0}, {"name": "Mid", "time": 0.5}]}]
  })"), *c, error)) << error;
  AnimatorStateMachine m(c);
  std::vector<std::string> got;
  m.Update(2.25f, [&](const std::string& n) { got.push_back(n); });
  // In 2.25 s of a 1 s loop, events fall at 0, 0.5, 1, 1, 1.5, 2 and 2 s. Where two share a
  // moment, the End of the finished cycle comes before the Start of the next.
  EXPECT_EQ(got, (std::vector<std::string>{"Start", "Mid", "End", "Start", "Mid", "End", "Start"}));
  // Counts finished cycles as well, so it reads 2.25 and does not wrap to 0.25.
  EXPECT_NEAR(m.NormalizedTime(), 2.25f, 1e-4);
  LogCapture log;
  m.SetBool("Missing", true);
  m.SetBool("Missing", true);
  m.SetFloat("Go", 1.0f);  // the wrong kind
  // One warning for the two uses of Missing and one for the float set on a bool, which leaves Go
  // unchanged.
  EXPECT_EQ(log.Count(LogLevel::WARNING), 2);
  EXPECT_FALSE(m.GetBool("Go"));
}

TEST(AnimatorController, MalformedTablesAreRefusedWithAReason) {
  // Each table is paired with a fragment of the expected message, so wording around the fragment
  // may change. For field errors the fragment includes the path to the field, such as
  // states[0].events[0].time, which tells a content author where to look.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"({"states": []})", "no states"},
      {R"({"states": [{"name": "A", "duration": 0}]})", "positive duration"},
      {R"({"states": [{"name": "A", "duration": 1, "events": [{"name": "E", "time": 1.5}]}]})", "outside its clip"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})", "unknown state B"},
      {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "X"}]}]})", "unknown parameter X"},
      {R"({"parameters": [{"name": "B", "type": "bool"}], "states": [{"name": "A"}],
           "transitions": [{"to": "A", "conditions": [{"parameter": "B", "mode": "greater"}]}]})", "does not fit"},
      {R"({"states": [{"name": "A"}, {"name": "C"}], "transitions": [{"from": "A", "to": "C"}]})", "neither conditions"},
      {R"({"parameters": [{"name": "P", "type": "vector"}], "states": [{"name": "A"}]})",
       "field \"parameters[0].type\" must be one of \"float\", \"int\", \"bool\", \"trigger\""},
      {R"({"states": [{"name": 3}]})", "field \"states[0].name\" must be a text"},
      {R"({"states": [{"name": "A", "duraton": 2}]})", "field \"states[0].duraton\" is not a field"},
      {R"({"states": [{"name": "A", "duration": "long"}]})", "field \"states[0].duration\" must be a number"},
      {R"({"states": [{"name": "A", "events": [{"name": "E"}]}]})", "field \"states[0].events[0].time\" is missing"},
      {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "exitTime": 1, "conditions": {}}]})",
       "field \"transitions[0].conditions\" must be a list"},
  };
  for (auto& [text, reason] : cases) {
    // A fresh controller and error text for each case, so a reason left from an earlier one cannot
    // satisfy the check.
    AnimatorController c;
    std::string error;
    EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(text), c, error)) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
  }
  LogCapture log;
  // A missing file gives a null controller and a log line, not an exception.
  EXPECT_EQ(AnimatorController::Load(kContent + "/characters/none.json"), nullptr);
  EXPECT_TRUE(log.Contains("not found"));
}

TEST(AnimatorController, EveryAuthoredTableLoads) {
  for (const char* name : {"customer", "restocker", "cashier", "pedestrian", "cash_register", "light_switch"}) {
    // Declared inside the loop so that errors are counted for one table at a time.
    LogCapture log;
    EXPECT_NE(AnimatorController::Load(kContent + "/characters/" + name + "_animator.json"), nullptr) << name;
    EXPECT_EQ(log.Count(LogLevel::ERROR), 0) << name;
  }
}

// The component: game time drives it, events reach subscribers and sibling receivers.
struct Listener : Component, IAnimationEventReceiver {
  std::vector<std::pair<std::string, double>> Got;
  void OnAnimationEvent(const std::string& name) override { Got.push_back({name, Time::GameTime()}); }
};

TEST(Animator, HeadlessFramesRaiseEventsToSubscribersAndSiblings) {
  Engine engine;
  GameObject* go = engine.GetScene().CreateObject("Customer");
  auto* anim = go->AddComponent<Animator>();
  ASSERT_TRUE(anim->LoadController(kContent + "/characters/customer_animator.json"));
  // Sits on the same object as the Animator and subscribes to nothing; implementing the receiver
  // interface is enough.
  auto* listener = go->AddComponent<Listener>();
  std::vector<std::string> viaEvent;
  anim->onAnimationEvent.Add(&viaEvent, [&](const std::string& n) { viaEvent.push_back(n); });
  engine.Step(1.0f / 60);
  anim->SetTrigger("PickUpProduct_Low");
  // 90 frames make 1.5 s, enough to pass the last event at 1.2 s.
  for (int i = 0; i < 90; ++i) engine.Step(1.0f / 60);
  EXPECT_EQ(viaEvent, (std::vector<std::string>{"HoldItem", "ReleaseItem", "AnimationFinished"}));
  ASSERT_EQ(listener->Got.size(), 3u);
  // The trigger was seen in the frame after it was set (at 1/60 s); HoldItem 0.4 s later.
  EXPECT_NEAR(listener->Got[0].second, 1.0 / 60 + 0.4, 1.0 / 60 + 1e-6);
  // Paused: nothing plays on.
  Time::SetTimeScale(0);
  // At time scale 0 the held pick-up can still be left, because the trigger needs no time to pass.
  anim->SetTrigger("Finish Animation");
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60);
  EXPECT_EQ(anim->CurrentStateName(), "Idle") << "transitions still follow parameters";
  float t = anim->StateTime();
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60);
  // Compared exactly: paused frames must add nothing at all, not merely very little.
  EXPECT_EQ(anim->StateTime(), t);
  // The time scale is global, so leaving it at 0 would freeze game time for tests that run later
  // in the same process.
  Time::SetTimeScale(1);
}

TEST(Animator, FixtureTableFollowsItsBool) {
  Engine engine;
  auto* drawer = engine.GetScene().CreateObject("Register")->AddComponent<Animator>();
  ASSERT_TRUE(drawer->LoadController(kContent + "/characters/cash_register_animator.json"));
  EXPECT_EQ(drawer->CurrentStateName(), "Closed");
  drawer->SetBool("Open", true);
  engine.Step(1.0f / 60);
  EXPECT_EQ(drawer->CurrentStateName(), "Opened");
  drawer->SetBool("Open", false);
  engine.Step(1.0f / 60);
  EXPECT_EQ(drawer->CurrentStateName(), "Closed");
}

}  // namespace

#include "engine/animation/AnimationComponents.h"
#include "engine/animation/SplinePath.h"
#include "engine/content/ContentLibrary.h"

namespace {

TEST(AnimationComponents, ContentEntriesBuildAnimatorsAndPaths) {
  // Must come before Build, which has to turn the type names in the entry into components.
  tw::RegisterAnimationComponents();
  tw::Engine engine;
  auto& lib = tw::ContentLibrary::Get();
  // The library is shared by the whole process, so its root is kept here and put back at the end.
  // The controller paths in the entries are relative to the root.
  std::string oldRoot = lib.Root();
  lib.SetRoot(kContent);
  auto entry = nlohmann::json::parse(R"({"name": "Register", "components": [
      {"type": "Animator", "Controller": "characters/cash_register_animator.json"},
      {"type": "SplinePath", "Points": [[0, 0, 0], [0, 0, 3]]}]})");
  tw::GameObject* go = lib.Build(entry, engine.GetScene(), nullptr, "(test)");
  ASSERT_NE(go, nullptr);
  // No frame has been stepped yet: the start state is in place as soon as Build returns.
  EXPECT_EQ(go->GetComponent<tw::Animator>()->CurrentStateName(), "Closed");
  EXPECT_NEAR(go->GetComponent<tw::SplinePath>()->Length(), 3, 1e-3);
  tw::LogCapture log;
  auto bad = nlohmann::json::parse(R"({"name": "X", "components": [{"type": "Animator", "Controller": "characters/none.json"}]})");
  // Loading the same missing table directly just returns null; through a content entry it must
  // throw.
  EXPECT_THROW(lib.Build(bad, engine.GetScene(), nullptr, "(test)"), tw::ContentError) << "bad content stops the load";
  lib.SetRoot(oldRoot);
}

}  // namespace
