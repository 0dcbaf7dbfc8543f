// Trigger notices: once per overlap, to both objects, and on every way of leaving.
#include <functional>

#include "PhysicsFixture.h"

namespace tw {
namespace {

// Checks that a box trigger and a box that overlaps it are both told when the overlap begins and
// ends. The rig places the volume at the origin and the mover clear of it, and gives each a log
// that counts its notices. Tests move, disable or destroy one of the objects, run frames so the
// world steps, then read the counts. An overlap is found during a frame, so a new position has no
// effect on the logs until Frames runs. The raw pointers are owned by the scene and dangle once
// their object is destroyed.
struct TriggerRig : PhysicsRig {
  TriggerRig() {
    volume = MakeBox("Volume", {0, 0, 0}, {2, 2, 2}, Layers::DEFAULT, true);
    volumeLog = volume->AddComponent<TriggerLog>();
    mover = MakeBox("Mover", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    moverLog = mover->AddComponent<TriggerLog>();
  }
  // Call it once on a fresh rig: it expects totals of 1, not an increase by 1.
  void MoveInside() {
    mover->GetTransform().SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(volumeLog->Enters, 1);
    EXPECT_EQ(moverLog->Enters, 1);
  }

  GameObject* volume;
  GameObject* mover;
  TriggerLog* volumeLog;
  TriggerLog* moverLog;
};

class TriggerTest : public ::testing::Test, public TriggerRig {};

TEST_F(TriggerTest, ObjectMovingThroughGetsOneEnterAndOneExit) {
  // The mover goes from x = -3 to x = 3 in steps of 0.1 with a frame after each, so it stays
  // inside the volume for many frames in a row. Counts of 1 show that staying inside repeats
  // nothing.
  for (int i = 0; i <= 60; ++i) {
    mover->GetTransform().SetPosition({-3.0f + 0.1f * float(i), 0, 0});
    Frames(1);
  }
  EXPECT_EQ(volumeLog->Enters, 1);
  EXPECT_EQ(volumeLog->Exits, 1);
  EXPECT_EQ(moverLog->Enters, 1);
  EXPECT_EQ(moverLog->Exits, 1);
  EXPECT_EQ(volumeLog->LastOther, mover->GetComponent<BoxCollider>());
  EXPECT_EQ(moverLog->LastOther, volume->GetComponent<BoxCollider>());
}

TEST_F(TriggerTest, FallingBodyEntersAndLeaves) {
  mover->GetTransform().SetPosition({0, 4, 0});
  mover->AddComponent<Rigidbody>();
  Frames(100);
  // Falling from y = 4 to below -3 also shows that the trigger lets the body through instead of
  // holding it up.
  EXPECT_LT(mover->GetTransform().Position().y, -3.0f);
  EXPECT_EQ(volumeLog->Enters, 1);
  EXPECT_EQ(volumeLog->Exits, 1);
}

TEST(Trigger, LeavingByDisablingDeactivatingOrDestroyingSendsOneExit) {
  struct Case {
    const char* Name;
    std::function<void(TriggerRig&)> Leave;
    bool MoverSurvives;  // the mover still hears its own exit
    bool VolumeSurvives;
  };
  std::vector<Case> cases = {
      {"mover collider disabled", [](TriggerRig& t) { t.mover->GetComponent<BoxCollider>()->SetEnabled(false); }, true, true},
      {"mover deactivated", [](TriggerRig& t) { t.mover->SetActive(false); }, true, true},
      {"mover destroyed", [](TriggerRig& t) { t.scene().Destroy(t.mover); }, false, true},
      {"volume collider disabled", [](TriggerRig& t) { t.volume->GetComponent<BoxCollider>()->SetEnabled(false); }, true, true},
      {"volume destroyed", [](TriggerRig& t) { t.scene().Destroy(t.volume); }, true, false},
      {"volume stops being a trigger", [](TriggerRig& t) { t.volume->GetComponent<BoxCollider>()->IsTrigger = false; }, true, true},
  };
  // A new rig for each case starts the counts at zero and brings back objects that an earlier case
  // destroyed.
  for (auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TriggerRig t;
    t.MoveInside();
    c.Leave(t);
    // Destroy takes effect at a frame's end, so at least one frame must pass. The further frames
    // would show a second exit or a false re-entry.
    t.Frames(3);
    // A destroyed object's log is gone with it, so only a survivor's may be read.
    if (c.VolumeSurvives) {
      EXPECT_EQ(t.volumeLog->Exits, 1);
      EXPECT_EQ(t.volumeLog->Enters, 1);
    }
    if (c.MoverSurvives) {
      EXPECT_EQ(t.moverLog->Exits, 1);
    }
  }
}

TEST_F(TriggerTest, ReEnablingInsideEntersAgain) {
  MoveInside();
  auto* box = mover->GetComponent<BoxCollider>();
  box->SetEnabled(false);
  EXPECT_EQ(volumeLog->Exits, 1) << "at once, not at the next step";
  box->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(volumeLog->Enters, 2);
  // The new overlap is still open, so there are two enters but one exit.
  EXPECT_EQ(volumeLog->Exits, 1);
}

TEST_F(TriggerTest, LayerMatrixAndOwnObjectDecideWhatPairs) {
  int player = Layers::NameToLayer("Player");
  mover->Layer = player;
  world->SetLayerCollision(Layers::DEFAULT, player, false);
  mover->GetTransform().SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_EQ(volumeLog->Enters, 0);
  // Allowing the layers again is enough to start the overlap, though the mover has not moved since
  // it was ignored.
  world->SetLayerCollision(Layers::DEFAULT, player, true);
  Frames(1);
  EXPECT_EQ(volumeLog->Enters, 1);

  // A second collider of the volume's own object never counts.
  volume->AddComponent<SphereCollider>();
  Frames(1);
  EXPECT_EQ(volumeLog->Enters, 1);
}

// A handler that destroys what entered must not leave the world holding it.
class DestroyOnEnter : public Component {
 protected:
  // DestroyImmediate ends the overlap while its enter notice is still being sent out.
  void OnTriggerEnter(Collider* other) override { GetScene()->DestroyImmediate(other->GetGameObject()); }
};

TEST_F(TriggerTest, HandlerMayDestroyTheOtherObject) {
  volume->AddComponent<DestroyOnEnter>();
  GameObject* second = MakeBox("Second", {0.2f, 0, 0}, {0.2f, 0.2f, 0.2f});
  (void)second;
  mover->GetTransform().SetPosition({0, 0, 0});
  // Mover and Second overlap the volume in the same frame, so the first destruction happens while
  // the other overlap is also due to be reported.
  Frames(2);
  // Looked up by name, because the mover pointer is dangling by now.
  EXPECT_EQ(scene().Find("Mover"), nullptr);
  EXPECT_EQ(scene().Find("Second"), nullptr);
  EXPECT_EQ(volumeLog->Enters, 2);
  // Being destroyed inside the enter handler still counts as leaving: two enters, two exits.
  EXPECT_EQ(volumeLog->Exits, 2);
}

}  // namespace
}  // namespace tw
