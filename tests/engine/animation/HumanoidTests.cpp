/*
 * Tests a humanoid character end to end: a scene object gets an Animator, a HumanoidRig and a
 * HumanoidPoser, and the engine is stepped at a fixed rate. Tests set parameters or triggers on
 * the Animator, run enough frames for the state and pose to settle, then read the poser's angles
 * or the world positions of the rig's bones. Heights are checked against a ground at y = 0. The
 * default palette and the random seed are shared beyond one test, so a test that depends on them
 * sets them before it makes a character.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/CharacterPalette.h"
#include "engine/animation/HumanoidPoser.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/graphics/Renderables.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

using namespace tw;

namespace {

const std::string kContent = TW_CONTENT_DIR;

struct HumanoidTest : ::testing::Test {
  Engine Eng;
  // A failed load is reported with EXPECT_TRUE because gtest's ASSERT macros return without a
  // value and so can't be used in a function that returns a pointer.
  GameObject* Make(const std::string& table) {
    GameObject* go = Eng.GetScene().CreateObject("Character");
    auto* anim = go->AddComponent<Animator>();
    EXPECT_TRUE(anim->LoadController(kContent + "/characters/" + table));
    go->AddComponent<HumanoidRig>();
    go->AddComponent<HumanoidPoser>();
    return go;
  }
  // Frames are counted at 60 a second by default, so Run(60) is one second and Run(15) a quarter.
  void Run(int frames, float dt = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) Eng.Step(dt);
  }
};

TEST(CharacterPalette, AuthoredPaletteLoadsAndBrokenOnesAreRefused) {
  CharacterPalette p;
  ASSERT_TRUE(CharacterPalette::Load(kContent + "/characters/palettes.json", p));
  EXPECT_GE(p.Skin.size(), 3u);
  EXPECT_GE(p.Shoes.size(), 2u);
  // The capture starts after the good load, so the message it finds comes from the missing file.
  LogCapture log;
  CharacterPalette q;
  EXPECT_FALSE(CharacterPalette::Load(kContent + "/characters/missing.json", q));
  EXPECT_TRUE(log.Contains("not found"));
}

TEST_F(HumanoidTest, RigBuildsItsPartsAndDressesFromThePalette) {
  CharacterPalette p;
  ASSERT_TRUE(CharacterPalette::Load(kContent + "/characters/palettes.json", p));
  // Palette and seed must be in place before Make: the rig is already built and dressed when Make
  // returns, with no frame stepped.
  CharacterPalette::SetDefault(p);
  Random::Seed(7);
  GameObject* a = Make("customer_animator.json");
  auto* rig = a->GetComponent<HumanoidRig>();
  ASSERT_TRUE(rig->Built());
  for (const char* path : {"Body/Hips/Torso/Head", "Body/Hips/Torso/ArmR/ForearmR/HandR", "Body/Hips/LegL/ShinL/FootL"})
    EXPECT_NE(a->GetTransform().Find(path), nullptr) << path;
  EXPECT_GE(a->GetComponentsInChildren<ShapeRenderer>().size(), 15u);
  auto in = [](const std::vector<Color>& list, Color c) { return std::find(list.begin(), list.end(), c) != list.end(); };
  EXPECT_TRUE(in(p.Skin, rig->SkinColor));
  EXPECT_TRUE(in(p.Shirt, rig->ShirtColor));
  // The shape at index 1 on the head bone is the one that wears the skin colour, so reordering the
  // head's shapes breaks this check.
  EXPECT_EQ(rig->Bones().Head->GetGameObject()->GetComponents<ShapeRenderer>()[1]->BaseColor, rig->SkinColor);
  // The same seed dresses the same way.
  Random::Seed(7);
  GameObject* b = Make("customer_animator.json");
  EXPECT_EQ(b->GetComponent<HumanoidRig>()->ShirtColor, rig->ShirtColor);
  EXPECT_EQ(b->GetComponent<HumanoidRig>()->HeightScale, rig->HeightScale);
  // About a person's height, feet on the ground.
  Run(1);
  Vec3 head = rig->Bones().Head->Position();
  EXPECT_GT(head.y, 1.4f);
  EXPECT_LT(head.y, 1.8f);
  EXPECT_NEAR(rig->Bones().FootL->Position().y, 0, 0.05f);
  // The default palette is static and outlives this test's engine, so it is put back for the tests
  // that run after this one.
  CharacterPalette::SetDefault(CharacterPalette::BuiltIn());
}

TEST_F(HumanoidTest, WalkCycleFollowsSpeedAndLegsSwingOpposite) {
  GameObject* go = Make("customer_animator.json");
  auto* anim = go->GetComponent<Animator>();
  auto* poser = go->GetComponent<HumanoidPoser>();
  anim->SetFloat("Speed", 1.3f);
  // Two frames let the Animator enter Walk, so the phase sampled next already belongs to the walk
  // cycle.
  Run(2);
  ASSERT_EQ(anim->CurrentStateName(), "Walk");
  float phase0 = poser->WalkPhase();
  Run(15);  // a quarter second at 1.3 m/s over a 1.3 m stride: a quarter cycle
  // Adding a full turn before fmod copes with a phase that wrapped: from 6.0 to 1.29 the
  // difference is -4.71, plus 6.28 gives 1.57, a quarter turn.
  EXPECT_NEAR(std::fmod(poser->WalkPhase() - phase0 + 2 * kPi, 2 * kPi), 2 * kPi * 0.25f, 0.05f);
  float minL = 1e9f, maxL = -1e9f;
  // Sixty frames at 1.3 m/s cover 1.3 m, one whole stride, so both extremes of the swing are seen.
  for (int i = 0; i < 60; ++i) {
    Run(1);
    const HumanoidPose& p = poser->Current();
    minL = std::min(minL, p.HipL);
    maxL = std::max(maxL, p.HipL);
    // Near the crossing both angles are close to zero and their signs say little, so the product
    // is checked once the left hip is clearly swung.
    if (std::abs(p.HipL) > 5) {
      EXPECT_LT(p.HipL * p.HipR, 0) << "legs swing opposite";
    }
  }
  EXPECT_GT(maxL - minL, 30);
  // Standing still: the legs come together.
  anim->SetFloat("Speed", 0);
  Run(60);
  EXPECT_LT(std::abs(poser->Current().HipL), 2);
}

TEST_F(HumanoidTest, ReachingHighLiftsTheHandAboveTheHeadAndBendingKeepsFeetDown) {
  GameObject* go = Make("customer_animator.json");
  auto* anim = go->GetComponent<Animator>();
  auto* rig = go->GetComponent<HumanoidRig>();
  Run(1);
  float restHand = rig->Bones().HandR->Position().y;
  float headY = rig->Bones().Head->Position().y;
  anim->SetTrigger("PickUpProduct_High");
  // 0.45 s at 60 frames a second is 27 frames.
  Run(int(0.45f * 60));  // the moment the item is held
  EXPECT_GT(rig->Bones().HandR->Position().y, headY);
  EXPECT_GT(rig->Bones().HandR->Position().y, restHand + 0.8f);

  anim->SetTrigger("Finish Animation");
  // The reach has to end before the hip height is taken, as this is the standing height that both
  // the bend and the return are measured against.
  Run(30);
  float hips = rig->Bones().Hips->Position().y;
  anim->SetTrigger("Bend Down");
  Run(60);
  ASSERT_EQ(anim->CurrentStateName(), "Bent");
  EXPECT_LT(rig->Bones().Hips->Position().y, hips - 0.3f);
  EXPECT_NEAR(rig->Bones().FootL->Position().y, 0, 0.06f);
  anim->SetTrigger("Stand Up");
  Run(60);
  EXPECT_NEAR(rig->Bones().Hips->Position().y, hips, 0.03f);
}

TEST_F(HumanoidTest, CarryingABoxHoldsBothArmsForward) {
  GameObject* go = Make("restocker_animator.json");
  auto* anim = go->GetComponent<Animator>();
  auto* rig = go->GetComponent<HumanoidRig>();
  anim->SetBool("Carrying Box", true);
  anim->SetFloat("Speed", 1.5f);
  Run(60);
  EXPECT_EQ(anim->CurrentStateName(), "Carry Walk");
  // Forward is measured along world z, which works because the test never turns the character;
  // subtracting the root keeps any travel out of the reach.
  Vec3 root = go->GetTransform().Position();
  for (Transform* hand : {rig->Bones().HandL, rig->Bones().HandR}) {
    EXPECT_GT(hand->Position().z - root.z, 0.25f) << "hands out in front";
    EXPECT_GT(hand->Position().y, 0.9f);
  }
}

}  // namespace
