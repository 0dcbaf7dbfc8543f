// Holding and placing, played in "Main Scene" at 1/60 s with the test carrying mode and crate:
// picking up, the hologram over floors, walls and empty space, heading snaps, overlaps, dropping,
// throwing, cancelling, the bin and the rack, and the placing looks of boxes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TestCarrying.h"
#include "engine/console/CommandRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pause.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Tween.h"
#include "game/GameStart.h"
#include "game/player/BoxPlacingMode.h"
#include "game/player/FurnitureBoxPlacingMode.h"
#include "game/player/WarningSystem.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayManager.h"
#include "tests/support/LogWatch.h"

namespace tillwick::test {

using tw::KeyCode;
using tw::Vec3;

namespace {
// The length of each engine step in these tests. Durations become frame counts by dividing by it,
// so 0.3 s is 18 frames; the casts to int truncate, which is why most waits add a frame or two.
constexpr float kDt = 1.0f / 60.0f;

// The process id in the name keeps test processes that run at the same time out of each other's
// saves. Within one process the path is the same on every call, so the folder removed at the end
// is the one created at the start.
std::filesystem::path SaveFolder() {
  return std::filesystem::temp_directory_path() / ("tw_holding_saves_" + std::to_string(::getpid()));
}

// The shorter way round between two headings, never more than 180. The remainder drops whole
// turns, so 360 against 0 gives 0, and 359.99 against 0 gives 0.01 rather than nearly a full turn.
float AngleDiff(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}
}  // namespace

// Loads a fresh "Main Scene" for each test and drives it frame by frame through queued input, so
// the tests go through the same key and crosshair handling as play does. The usual course is
// Stand, PickUp, aim with AimAtPitch, then a key. Nothing advances unless a helper steps the
// engine, so a check always sees the state after a known number of frames.
class HoldingTest : public ::testing::Test {
 protected:
  // One folder serves the whole suite: it is made before the first engine starts and removed after
  // the last test. The tests therefore share it, although each has its own engine.
  static void SetUpTestSuite() { std::filesystem::create_directories(SaveFolder()); }
  static void TearDownTestSuite() { std::filesystem::remove_all(SaveFolder()); }

  // The order matters: the game starts first, the scene builder is installed before LoadScene
  // calls it, and the pointers are looked up once the scene exists. A failed ASSERT here leaves
  // SetUp at once; gtest then skips the test body but still runs TearDown.
  void SetUp() override {
    GameStartOptions options;
    options.ContentDir = TW_CONTENT_DIR;
    options.DataDir = SaveFolder().string();
    std::string error;
    ASSERT_TRUE(StartGame(engine, options, error)) << error;
    // The test mode joins the player before it wakes, as the modes of the prefab do.
    engine.SetSceneBuilder([this](tw::Scene& scene, const std::string& name) {
      std::string problem;
      scene.BeginBatch();
      bool ok = tw::ContentLibrary::Get().BuildScene(scene, name, problem);
      if (ok)
        if (tw::GameObject* p = scene.Find("Player")) mode = p->AddComponent<TestCarryMode>();
      scene.EndBatch();
      // ADD_FAILURE rather than an ASSERT, because this lambda returns a bool and gtest's fatal
      // checks need a function returning void. The false result passes the failure on to the
      // engine.
      if (!ok) ADD_FAILURE() << problem;
      return ok;
    });
    ASSERT_TRUE(engine.LoadScene("Main Scene"));
    // The builder sets this while the scene loads. It stays null if the scene has no object called
    // "Player", so the check also covers the lookups on player that follow.
    ASSERT_NE(mode, nullptr);
    player = engine.GetScene().Find("Player");
    fpc = player->GetComponent<FirstPersonController>();
    interaction = PlayerInteraction::Instance();
    holder = PlayerObjectHolder::Instance();
    input = tw::Input::Current();
    ASSERT_NE(holder, nullptr);
    // Both values are fixed here because the tests calculate with them: headings snap to quarter
    // turns, and the hologram covers a quarter of its gap in a frame.
    holder->m_AngleSnapValue = 90;
    holder->m_MovingObjectSmoothness = 0.25f;
    camera = &tw::Camera::Main(engine.GetScene())->GetTransform();
    Frames(3);
  }
  // A warning or error nobody announced with logWatch.Expect fails the test.
  void TearDown() override { logWatch.Check(); }

  void Frame() { engine.Step(kDt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Takes two frames, one with the key down and one with it released, so the same key can be
  // pressed afresh afterwards. A test that has to look right after the first of them queues the
  // key itself.
  void Press(KeyCode key) {
    input->QueueKey(key, true);
    Frame();
    input->QueueKey(key, false);
    Frame();
  }
  // Feet on the shop floor at (x, z), facing a heading (0 is +z, 90 is +x), looking down by
  // pitch degrees.
  void Stand(float x, float z, float heading, float pitch = 0) {
    player->GetTransform().SetPositionAndRotation({x, 0, z}, tw::Quat::Euler(0, heading, 0));
    // The heading is set on the player's transform but the pitch goes through the controller and
    // its input, so it needs frames to take effect before anything is aimed at.
    AimAtPitch(*fpc, *input, pitch);
    Frames(2);
  }
  // The pitch that looks at the floor `distance` ahead of the eye.
  float PitchToFloor(float distance) const { return std::atan2(camera->Position().y, distance) * tw::kRad2Deg; }
  // A crate on the floor in front of the player, picked up with E.
  tw::GameObject* PickUp(CrateOptions o = {}) {
    // The crate is placed relative to where the player stands now, so Stand has to come first and
    // the floor 1.2 m ahead has to be free.
    Vec3 feet = player->GetTransform().Position();
    Vec3 ahead = player->GetTransform().Forward();
    crate = BuildTestCrate(engine.GetScene(), feet + ahead * 1.2f, o);
    // The caller's pitch is kept and restored at the end, since picking up needs the view turned
    // down to the crate.
    float pitch = fpc->Pitch();
    AimAtPitch(*fpc, *input, PitchToFloor(1.2f) - 4);  // at the crate's side
    Frames(2);
    // EXPECT and not ASSERT, because this function returns a value. If the crosshair missed the
    // crate, the checks after the key press fail as well, and this one shows the cause.
    EXPECT_EQ(interaction->CurrentInteractable(), crate->GetComponent<TestCrate>());
    Press(KeyCode::E);
    EXPECT_TRUE(mode->Enabled());
    EXPECT_TRUE(holder->Carrying());
    AimAtPitch(*fpc, *input, pitch);
    // Waits out the trip into the hands, 18 frames plus two to spare, so that callers start with
    // the crate at its hold point.
    Frames(int(PlayerObjectHolder::kCarryDuration / kDt) + 2);
    return crate;
  }
  // The counterpart of PitchToFloor: with that pitch for the same distance, the view meets the
  // floor here. It starts from the eye but uses the player's forward, which stays level when the
  // camera looks down. The floor is taken to be at height 0.
  tw::Vec3 FloorPointAhead(float distance) const {
    Vec3 f = player->GetTransform().Forward();
    Vec3 e = camera->Position();
    return {e.x + f.x * distance, 0, e.z + f.z * distance};
  }
  // This and the two helpers below read crate on every call, so they follow the latest pick-up and
  // must not be used before there is one.
  tw::ShapeRenderer* BodyShape() const { return crate->GetComponent<tw::ShapeRenderer>(); }
  IPlacingMode* Placing() const { return crate->GetComponent<IPlacingMode>(); }
  tw::Vec3 HeldPosition() const {
    return holder->m_ObjectHolder->TransformPoint(crate->GetComponent<TestCrate>()->PositionOffset);
  }

  tw::test::LogWatch logWatch;  // before the engine: it watches the scene's whole life
  tw::Engine engine;
  // These pointers refer to objects in the engine's scene, not owned here. They are null until
  // SetUp fills them in.
  tw::GameObject* player = nullptr;
  FirstPersonController* fpc = nullptr;
  PlayerInteraction* interaction = nullptr;
  PlayerObjectHolder* holder = nullptr;
  TestCarryMode* mode = nullptr;
  tw::Input* input = nullptr;
  tw::Transform* camera = nullptr;
  // Set by PickUp, or by a test that builds its own crate. A second PickUp replaces it and does
  // not remove the earlier crate from the scene.
  tw::GameObject* crate = nullptr;
};

// The result is the angle divided by the step, rounded, times the step. Ties go to the even
// multiple: 45 / 90 = 0.5 gives 0, 135 / 90 = 1.5 gives 180, and 225 / 90 = 2.5 gives 180 again.
// Nothing is wrapped to one turn, so 315 gives 360 and not 0. The values just beside a tie or a
// multiple guard against float noise tipping the result.
TEST(HoldingSnap, NearestSnapAngleRoundsHalvesToEven) {
  PlayerObjectHolder holder;
  struct Case {
    float Step, Angle, Expected;
  } cases[] = {{90, 45, 0},     {90, 135, 180},  {90, 225, 180}, {90, 315, 360},  {90, -45, 0},
               {90, 44.9f, 0},  {90, 45.1f, 90}, {90, 400, 360}, {45, 22.5f, 0},  {45, 67.5f, 90},
               {45, 44.99998f, 45}, {90, 44.99998f, 0}, {90, 135.00002f, 180}, {30, 50, 60}};
  for (const Case& c : cases) {
    holder.m_AngleSnapValue = c.Step;
    EXPECT_FLOAT_EQ(holder.NearestSnapAngle(c.Angle), c.Expected) << c.Angle << " by " << c.Step;
  }
}

TEST_F(HoldingTest, PickingUpTakesTheCrateOutOfThePhysicsWorld) {
  // Inside, facing the store sign hanging behind the glass.
  Stand(2, 2.3f, 180, 0);
  tw::GameObject* sign = engine.GetScene().Find("Spots")->FindChild("StoreSign/Sign");
  ASSERT_NE(sign, nullptr);
  Vec3 board = sign->GetTransform().Position() + Vec3{0, 1.25f, 0};
  // Positive pitch looks down, so the board's height is subtracted from the eye's. The player
  // faces -z, which makes the camera's z minus the board's z the distance ahead.
  float pitch = std::atan2(camera->Position().y - board.y, camera->Position().z - board.z) * tw::kRad2Deg;
  // Built by hand instead of with PickUp, because the offset has to be set before the crate is
  // taken and the checks look at it halfway through its trip. Its z of 1.1 is PickUp's usual 1.2 m
  // ahead of the feet at 2.3.
  crate = BuildTestCrate(engine.GetScene(), {2, 0, 1.1f});
  crate->GetComponent<TestCrate>()->PositionOffset = {0, 0.05f, 0.35f};  // right in the crosshair
  AimAtPitch(*fpc, *input, PitchToFloor(1.2f) - 4);
  Frames(2);
  Press(KeyCode::E);
  ASSERT_TRUE(holder->Carrying());
  AimAtPitch(*fpc, *input, pitch);
  Frame();

  // On its way for 0.3 s, then exactly at the hold point plus its offset.
  Frames(int(0.15f / kDt) - 2);
  // Press and the single frame after it have used up to three of the trip's 18 frames, and the
  // wait above adds seven, so the crate is a little past halfway. The ten frames below take it
  // beyond the end.
  EXPECT_GT(tw::Distance(crate->GetTransform().Position(), HeldPosition()), 0.01f);
  Frames(int(0.15f / kDt) + 1);
  EXPECT_EQ(crate->GetTransform().Parent(), holder->m_ObjectHolder);
  EXPECT_LT(tw::Distance(crate->GetTransform().Position(), HeldPosition()), 1e-4f);
  EXPECT_LT(tw::Angle(crate->GetTransform().LocalRotation(), tw::Quat::Identity()), 0.01f);

  // Each object has its own layer, so moving the crate's alone would leave its children in the way
  // of the crosshair ray.
  for (const char* path : {"", "Tape", "Label", "PlacingVolume"}) {
    tw::GameObject* o = !*path ? crate : crate->FindChild(path);
    EXPECT_EQ(o->Layer, tw::Layers::IGNORE_RAYCAST) << path;
  }
  for (tw::Collider* c : crate->GetComponentsInChildren<tw::Collider>()) EXPECT_TRUE(c->IsTrigger);
  auto* body = crate->GetComponent<tw::Rigidbody>();
  EXPECT_TRUE(body->IsKinematic);
  EXPECT_FALSE(body->Interpolate);
  EXPECT_EQ(body->Velocity(), Vec3{});

  // The crosshair ray passes through the crate to the sign behind it.
  tw::RaycastHit hit;
  // Uses the interaction's own distance and layer mask, so the ray sees what the crosshair sees.
  // With the offset set above, the crate lies right in its path and would be hit first if it were
  // still on a layer in the mask.
  ASSERT_TRUE(tw::PhysicsWorld::Current()->Raycast(camera->Position(), camera->Forward(),
                                                   interaction->m_InteractionDistance,
                                                   interaction->m_InteractableLayer, true, hit));
  EXPECT_TRUE(hit.Object->GetTransform().IsChildOf(&sign->GetTransform())) << hit.Object->Name;
  EXPECT_LT(hit.Distance, tw::Distance(camera->Position(), board) + 0.1f);
}

TEST_F(HoldingTest, HologramEasesOntoTheFloorAndSnapsItsHeading) {
  struct Case {
    float Heading, Snapped;
  };
  // Both headings are exact ties between two snap angles, so they also show the rounding to even
  // on the way from the player's heading to the crate's.
  for (Case c : {Case{45, 0}, Case{135, 180}}) {
    SCOPED_TRACE(c.Heading);
    Stand(0, 3, c.Heading, 0);
    PickUp();
    AimAtPitch(*fpc, *input, PitchToFloor(2));
    Frame();
    // Start and goal are noted before T goes down, because the crate already moves in the frame
    // that reads the key.
    Vec3 before = crate->GetTransform().Position();
    Vec3 target = FloorPointAhead(2);
    // Queued by hand, since Press would run a second frame and the crate would be past the first
    // quarter when it is checked.
    input->QueueKey(KeyCode::T, true);
    Frame();
    input->QueueKey(KeyCode::T, false);
    ASSERT_TRUE(holder->PlacingModeOn());
    // Smoothing 0.25: a quarter of the way in the first frame.
    Vec3 quarter = tw::Lerp(before, target, 0.25f);
    EXPECT_LT(tw::Distance(crate->GetTransform().Position(), quarter), 0.01f);
    EXPECT_EQ(crate->GetTransform().Parent(), nullptr);
    // Twenty frames in all. If each closes a quarter of the gap, 0.75 to the power of 20, about
    // 0.003, is left: some 6 mm of a 2 m gap, within the 1 cm allowed.
    Frames(19);
    EXPECT_LT(tw::Distance(crate->GetTransform().Position(), target), 0.01f);
    EXPECT_LT(tw::Distance(crate->GetTransform().Up(), Vec3::Up()), 1e-3f);
    EXPECT_NEAR(holder->SurfaceAngle(), 0, 0.1f);
    EXPECT_LT(AngleDiff(crate->GetTransform().EulerAngles().y, c.Snapped), 0.01f);
    // Green, at the material's own opacity, in the transparent pass.
    EXPECT_EQ(Placing()->HologramColor(), IPlacingMode::kFree);
    tw::ShapeRenderer* s = BodyShape();
    EXPECT_EQ(s->BaseColor, (tw::Color{0, 1, 0, holder->m_HologramMaterial.BaseColor.a}));
    EXPECT_TRUE(s->Transparent());
    EXPECT_FALSE(s->CastShadows);
    EXPECT_EQ(s->Texture, holder->m_HologramMaterial.Texture);
    EXPECT_EQ(crate->FindChild("Label")->GetComponent<tw::ShapeRenderer>()->BaseColor, s->BaseColor);

    // N turns one step clockwise; scrolling turns alike, either way.
    Press(KeyCode::N);
    EXPECT_LT(AngleDiff(crate->GetTransform().EulerAngles().y, c.Snapped + 90), 0.01f);
    input->QueueScroll(1);
    Frame();
    // From the second case this is 180 + 180 = 360, which the transform may report as 0; AngleDiff
    // treats the two as equal.
    EXPECT_LT(AngleDiff(crate->GetTransform().EulerAngles().y, c.Snapped + 180), 0.01f);
    input->QueueScroll(-1);
    Frame();
    EXPECT_LT(AngleDiff(crate->GetTransform().EulerAngles().y, c.Snapped + 90), 0.01f);
    // Puts the crate down, so that the next round begins with empty hands. The crate stays in the
    // scene, and the next heading points away from it.
    Press(KeyCode::E);
    EXPECT_FALSE(mode->Enabled());
  }
}

TEST_F(HoldingTest, WallsAndEmptySpaceMoveTheHologramButDoNotTurnIt) {
  Stand(-6.5f, 8, -90, 0);  // facing the left wall, 1.5 m from it
  PickUp();
  // Aims 1.2 m ahead, short of the wall at 1.5 m, so the hologram first stands on the floor and
  // takes an upright rotation to compare with later.
  AimAtPitch(*fpc, *input, PitchToFloor(1.2f));
  Frame();
  Press(KeyCode::T);
  Frames(30);
  ASSERT_TRUE(holder->OnSurface());
  tw::Quat upright = crate->GetTransform().Rotation();

  // The wall: the crate goes to the point aimed at without lying against it.
  AimAtPitch(*fpc, *input, 0);
  Frames(40);
  // A level view meets the wall at eye height. The wall is at x = -8, which is 1.5 m from where
  // the player stands at -6.5.
  Vec3 wallPoint{-8.0f, camera->Position().y, 8};
  EXPECT_LT(tw::Distance(crate->GetTransform().Position(), wallPoint), 0.01f);
  // The surface angle is measured from level ground: 0 on the floor, 90 on a wall.
  EXPECT_NEAR(holder->SurfaceAngle(), 90, 0.5f);
  EXPECT_LT(tw::Angle(crate->GetTransform().Rotation(), upright), 0.01f);

  // Level down the shop, nothing within reach: back in the hands, hologram still out.
  player->GetTransform().SetRotation(tw::Quat::Euler(0, 0, 0));
  // The return to the hands takes as long as a pick-up, so the wait is the same as in PickUp.
  Frames(int(PlayerObjectHolder::kCarryDuration / kDt) + 2);
  EXPECT_EQ(crate->GetTransform().Parent(), holder->m_ObjectHolder);
  EXPECT_LT(tw::Distance(crate->GetTransform().Position(), HeldPosition()), 1e-3f);
  EXPECT_TRUE(holder->PlacingModeOn());
  EXPECT_FALSE(holder->OnSurface());
  EXPECT_FALSE(holder->DropObject());  // nothing to put down on

  // At the floor again: out again.
  AimAtPitch(*fpc, *input, PitchToFloor(1.5f));
  Frames(2);
  EXPECT_EQ(crate->GetTransform().Parent(), nullptr);
  EXPECT_TRUE(holder->OnSurface());
}

TEST_F(HoldingTest, GentleSlopesLayItFlatSteepOnesDoNot) {
  struct Case {
    float Tilt;
    bool LiesFlat;
  };
  // The cases place the limit between 29 and 40 degrees without fixing it more closely. A changed
  // limit within that range would still pass.
  for (Case c : {Case{20, true}, Case{29, true}, Case{40, false}}) {
    SCOPED_TRACE(c.Tilt);
    Stand(0, 3, 0, 0);
    PickUp();
    // A board tilted about x, rising away from the player, 1.6 m ahead.
    tw::GameObject* board = engine.GetScene().CreateObject("Board");
    // Its centre is 1.6 m ahead of the player at z = 3 and 0.4 m up. The pitch below is calculated
    // from the same two numbers, so a change here has to be made there too.
    board->GetTransform().SetPositionAndRotation({0, 0.4f, 4.6f}, tw::Quat::Euler(-c.Tilt, 0, 0));
    board->AddComponent<tw::BoxCollider>()->Size = {1.5f, 0.05f, 1.5f};
    Vec3 normal = board->GetTransform().Up();
    AimAtPitch(*fpc, *input, std::atan2(camera->Position().y - 0.4f, 1.6f) * tw::kRad2Deg);
    Frame();
    // The rotation in the hands serves as the reference for the steep case. The player's heading
    // of 0 is already a snap angle, so snapping adds no turn of its own.
    tw::Quat inHands = crate->GetTransform().Rotation();
    Press(KeyCode::T);
    Frames(30);
    ASSERT_TRUE(holder->OnSurface());
    EXPECT_NEAR(holder->SurfaceAngle(), c.Tilt, 0.5f);
    if (c.LiesFlat)
      EXPECT_LT(tw::Distance(crate->GetTransform().Up(), normal), 1e-3f);
    else
      EXPECT_LT(tw::Angle(crate->GetTransform().Rotation(), inHands), 0.01f);
    // Clears up for the next round: first the hologram goes, then the holder lets go of the crate,
    // then the interaction ends the carrying mode, and after that the objects are destroyed. The
    // holder is called directly, so the interaction has to be ended by hand.
    Press(KeyCode::ESCAPE);
    holder->ThrowObjectToBin();
    interaction->InteractionEnd(mode);
    engine.GetScene().Destroy(crate);
    engine.GetScene().Destroy(board);
    Frame();
  }
}

TEST_F(HoldingTest, TheStateReportSaysWhatIsCarriedAndHowItsHologramLooks) {
  // Asks for a new report on every call, so each check sees the state of that moment. The entry is
  // null while nothing is carried.
  auto carried = [] { return tw::CommandRegistry::Get().State()["player"]["carried"]; };
  Stand(-2, 4, 0, 0);
  EXPECT_TRUE(carried().is_null());
  PickUp();
  EXPECT_EQ(carried()["object"], "TestCrate");
  EXPECT_EQ(carried()["hologram"], "off");
  AimAtPitch(*fpc, *input, PitchToFloor(1.0f));
  Frame();
  Press(KeyCode::T);
  Frames(30);
  EXPECT_EQ(carried()["hologram"], "green");
  AimAtPitch(*fpc, *input, PitchToFloor(5.7f - camera->Position().z));  // into the shelf
  Frames(30);
  EXPECT_EQ(carried()["hologram"], "red");
  // Index 2 is z. The player faces +z, so the distance of 5.7 minus the camera's z, used for the
  // aim above, puts the crate at z = 5.7.
  EXPECT_NEAR(carried()["position"][2].get<double>(), 5.7, 0.02);
}

TEST_F(HoldingTest, AnOverlapTurnsItRedAndKeepsItOutUntilTheObstacleGoes) {
  // In front of the middle default shelf, aiming at the floor just short of it: its body, tags
  // and labels are all in the way.
  Stand(-2, 4, 0, 0);
  PickUp();
  ASSERT_NE(tillwick::DisplayManager::Instance(), nullptr);
  tw::GameObject* shelf = tillwick::DisplayManager::Instance()->Displays().at(1)->GetGameObject();
  std::vector<tw::Collider*> shelfColliders;
  for (tw::Collider* c : shelf->GetComponentsInChildren<tw::Collider>())
    if (!c->IsTrigger) shelfColliders.push_back(c);
  // Without a solid collider the overlap check below would have nothing to look for, and the
  // failure would say little about the hologram.
  ASSERT_FALSE(shelfColliders.empty());
  auto overlapsShelf = [&] {
    for (tw::Collider* c : shelfColliders)
      if (Placing()->Overlaps(c)) return true;
    return false;
  };
  AimAtPitch(*fpc, *input, PitchToFloor(5.65f - camera->Position().z));
  Frame();
  Press(KeyCode::T);
  Frames(30);
  ASSERT_TRUE(holder->OnSurface());
  // Asks about the shelf's own colliders, so red caused by some other object nearby would not
  // satisfy the test.
  EXPECT_TRUE(overlapsShelf());
  EXPECT_EQ(Placing()->HologramColor(), IPlacingMode::kBlocked);
  EXPECT_EQ(BodyShape()->BaseColor, (tw::Color{1, 0, 0, holder->m_HologramMaterial.BaseColor.a}));
  Press(KeyCode::E);
  EXPECT_TRUE(mode->Enabled());
  EXPECT_TRUE(holder->PlacingModeOn());
  EXPECT_FALSE(Placing()->AvailablePosition());

  // The slots' volumes stand inside the body; they go with it.
  for (tw::Collider* c : shelf->GetComponentsInChildren<tw::Collider>()) c->SetEnabled(false);
  // No frame runs between switching the colliders off and this key, so the overlap has to be gone
  // by the time the key is handled in the next frame.
  Press(KeyCode::E);
  EXPECT_FALSE(mode->Enabled());
  EXPECT_FALSE(holder->Carrying());
}

TEST_F(HoldingTest, ExcludedTagsAndThePlayersOwnCapsuleNeverCount) {
  Stand(0, 3, 0, 0);
  PickUp();
  // Right at the player's feet: the hologram overlaps the capsule and stays green.
  AimAtPitch(*fpc, *input, PitchToFloor(0.3f));
  Frame();
  Press(KeyCode::T);
  Frames(40);
  ASSERT_TRUE(holder->OnSurface());
  EXPECT_EQ(Placing()->HologramColor(), IPlacingMode::kFree);
  // A count of 0 shows that the capsule is left out entirely, not counted and then forgiven by the
  // colour.
  EXPECT_EQ(Placing()->OverlapCount(), 0);

  struct Case {
    const char* Tag;
    tw::Color Expected;
  };
  AimAtPitch(*fpc, *input, PitchToFloor(1.6f));
  Frames(40);
  // The same post stands in the same place both times and differs by its tag alone, so the tag
  // decides the colour.
  for (Case c : {Case{"Player", IPlacingMode::kFree}, Case{"Untagged", IPlacingMode::kBlocked}}) {
    SCOPED_TRACE(c.Tag);
    tw::GameObject* post = engine.GetScene().CreateObject("Post");
    post->Tag = c.Tag;
    // The post is 1 m tall and centred 0.5 m above the crate's origin, so it runs up through the
    // crate from its base.
    post->GetTransform().SetPosition(crate->GetTransform().Position() + Vec3{0, 0.5f, 0});
    post->AddComponent<tw::BoxCollider>()->Size = {0.1f, 1, 0.1f};
    Frames(3);
    EXPECT_EQ(Placing()->HologramColor(), c.Expected);
    engine.GetScene().Destroy(post);
    Frames(3);
    // Destroying an obstacle has to take it out of the count; otherwise the hologram would stay
    // red with nothing in the way.
    EXPECT_EQ(Placing()->HologramColor(), IPlacingMode::kFree);
  }
}

TEST_F(HoldingTest, DroppingLeavesItWhereTheHologramStoodWithEverythingBack) {
  Stand(0, 3, 0, 0);
  PickUp();
  // The objects come from different layers, and the label was on IGNORE_RAYCAST to begin with. One
  // common layer for all of them would fail; each needs its own back.
  std::vector<std::pair<std::string, int>> layers = {{"", tw::Layers::NameToLayer("Interactable")},
                                                     {"Tape", tw::Layers::DEFAULT},
                                                     {"Label", tw::Layers::IGNORE_RAYCAST},
                                                     {"PlacingVolume", tw::Layers::DEFAULT}};
  // Read while the crate is carried but before the hologram is out, so it is the crate's own
  // colour and not the green.
  tw::Color ownColour = BodyShape()->BaseColor;
  AimAtPitch(*fpc, *input, PitchToFloor(1.8f));
  Frame();
  Press(KeyCode::T);
  Frames(30);
  Press(KeyCode::N);
  Frame();
  // Noted after the last hologram frame. The key below then runs a single frame, so physics has
  // hardly moved the crate when the two positions are compared.
  Vec3 position = crate->GetTransform().Position();
  tw::Quat rotation = crate->GetTransform().Rotation();
  input->QueueKey(KeyCode::E, true);
  Frame();
  input->QueueKey(KeyCode::E, false);
  EXPECT_FALSE(holder->Carrying());
  EXPECT_FALSE(mode->Enabled());
  EXPECT_FALSE(interaction->InInteraction());
  EXPECT_EQ(holder->CurrentObject(), crate);  // kept until the next pick-up
  EXPECT_EQ(crate->GetTransform().Parent(), nullptr);
  EXPECT_LT(tw::Distance(crate->GetTransform().Position(), position), 1e-3f);
  EXPECT_LT(tw::Angle(crate->GetTransform().Rotation(), rotation), 0.05f);
  for (auto& [path, layer] : layers) {
    tw::GameObject* o = path.empty() ? crate : crate->FindChild(path);
    EXPECT_EQ(o->Layer, layer) << path;
  }
  EXPECT_FALSE(crate->GetComponent<tw::BoxCollider>()->IsTrigger);
  // This collider was a trigger before the pick-up. Making all colliders solid on a drop would be
  // wrong; each goes back to what it was.
  EXPECT_TRUE(crate->FindChild("PlacingVolume")->GetComponent<tw::BoxCollider>()->IsTrigger);
  auto* body = crate->GetComponent<tw::Rigidbody>();
  EXPECT_FALSE(body->IsKinematic);
  EXPECT_TRUE(body->Interpolate);
  EXPECT_EQ(BodyShape()->BaseColor, ownColour);
  EXPECT_EQ(BodyShape()->Texture, "cardboard");
  EXPECT_TRUE(BodyShape()->CastShadows);
  EXPECT_FALSE(Placing()->InPlacingMode());

  // It settles on the floor where it was put.
  Frames(60);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0, 0.01f);
  EXPECT_LT(tw::Distance(crate->GetTransform().Position(), position), 0.02f);
  EXPECT_LT(body->Velocity().Length(), 0.05f);
  // The crosshair finds it again.
  AimAtPitch(*fpc, *input, PitchToFloor(1.8f) - 3);
  Frames(2);
  EXPECT_EQ(interaction->CurrentInteractable(), crate->GetComponent<TestCrate>());
}

TEST_F(HoldingTest, ThrowingPushesItAlongTheViewAndUp) {
  Stand(0, 3, 30, 10);
  PickUp();
  Vec3 forward = camera->Forward();
  input->QueueKey(KeyCode::Y, true);
  Frame();
  input->QueueKey(KeyCode::Y, false);
  // Mass 2: the impulse of 6 forward and 2 up gives 3 and 1 m/s; gravity has had at most one
  // physics step at the vertical.
  auto* body = crate->GetComponent<tw::Rigidbody>();
  Vec3 v = body->Velocity();
  // With the view 10 degrees down, the 3 m/s forward split into about 2.95 level and 0.52
  // downward, so the crate leaves at about 0.48 m/s upward. The heading of 30 divides the level
  // part into about 1.48 along x and 2.56 along z.
  Vec3 expected = forward * 3 + Vec3::Up() * 1;
  EXPECT_NEAR(v.x, expected.x, 0.02f);
  EXPECT_NEAR(v.z, expected.z, 0.02f);
  EXPECT_NEAR(v.y, expected.y, 0.25f);
  EXPECT_FALSE(body->IsKinematic);
  EXPECT_FALSE(holder->Carrying());
  EXPECT_FALSE(mode->Enabled());
  EXPECT_EQ(crate->Layer, tw::Layers::NameToLayer("Interactable"));
  EXPECT_EQ(crate->FindChild("Label")->Layer, tw::Layers::IGNORE_RAYCAST);
  Frames(90);
  // Landed on the floor ahead, on whichever face.
  Vec3 centre = crate->GetTransform().TransformPoint({0, 0.15f, 0});
  // The centre is checked instead of the origin, which lies on the crate's base and ends up at
  // another height if the crate comes to rest on its side.
  EXPECT_NEAR(centre.y, 0.15f, 0.03f);
  EXPECT_GT(centre.z, 4.0f);
}

TEST_F(HoldingTest, RefusedThrowsKeepTheCrateInTheHands) {
  // Pushed into the left wall: the crate overlaps it.
  Stand(-6, 8, -90, 0);
  PickUp();
  // The axis keeps its value until it is set again, so the player walks for 40 frames and stops at
  // the 0 below.
  input->QueueAxis("Vertical", 1);
  Frames(40);
  input->QueueAxis("Vertical", 0);
  Frames(5);
  // No hologram is out here: overlaps are tracked in the hands too, and that is what a throw is
  // refused on.
  ASSERT_FALSE(Placing()->AvailablePosition());
  Press(KeyCode::Y);
  EXPECT_EQ(WarningSystem::Instance()->LastInteractionWarningText(), "<sprite=0> CANT THROW");
  EXPECT_TRUE(holder->Carrying());
  EXPECT_TRUE(mode->Enabled());
  // A refusal has to leave everything as it was; a crate with its layer or physics already
  // restored would no longer be properly carried.
  EXPECT_EQ(crate->GetTransform().Parent(), holder->m_ObjectHolder);
  EXPECT_TRUE(crate->GetComponent<tw::Rigidbody>()->IsKinematic);
  EXPECT_EQ(crate->Layer, tw::Layers::IGNORE_RAYCAST);
}

TEST_F(HoldingTest, CratesWithoutAThrowableOrAPlacingModeStayInTheHands) {
  struct Case {
    CrateOptions Options;
    const char* Message;
  };
  Stand(0, 3, 0, 0);
  for (Case c : {Case{{.Throwable = false}, "TestCrate can't be thrown"},
                 Case{{.Placing = false}, "TestCrate doesn't have IPlacingMode"}}) {
    SCOPED_TRACE(c.Message);
    // Announced before the key is pressed, because TearDown fails the test for a warning or error
    // that was not expected.
    logWatch.Expect(c.Message);
    tw::LogCapture log;
    PickUp(c.Options);
    Press(KeyCode::Y);
    EXPECT_TRUE(log.Contains(c.Message));
    EXPECT_TRUE(holder->Carrying());
    EXPECT_EQ(crate->GetTransform().Parent(), holder->m_ObjectHolder);
    EXPECT_TRUE(crate->GetComponent<tw::Rigidbody>()->IsKinematic);
    if (!c.Options.Placing) {
      // No hologram either: T only says why.
      log.Clear();
      // The log has just been cleared, so the message found below comes from T and not from the
      // throw before it.
      Press(KeyCode::T);
      EXPECT_FALSE(holder->PlacingModeOn());
      EXPECT_TRUE(log.Contains(c.Message));
    }
    holder->ThrowObjectToBin();
    interaction->InteractionEnd(mode);
    engine.GetScene().Destroy(crate);
    Frame();
  }
}

TEST_F(HoldingTest, EscapeTakesTheHologramBackIntoTheHands) {
  Stand(0, 3, 0, 0);
  PickUp();
  tw::Color ownColour = BodyShape()->BaseColor;
  AimAtPitch(*fpc, *input, PitchToFloor(1.6f));
  Frame();
  Press(KeyCode::T);
  Frames(20);
  ASSERT_TRUE(holder->OnSurface());
  Press(KeyCode::ESCAPE);
  EXPECT_FALSE(holder->PlacingModeOn());
  EXPECT_FALSE(Placing()->InPlacingMode());
  EXPECT_EQ(BodyShape()->BaseColor, ownColour);
  EXPECT_TRUE(mode->Enabled());
  // Press has already run two frames of the way back, so 18 - 1 more make 19, one beyond the 18 it
  // takes.
  Frames(int(PlayerObjectHolder::kCarryDuration / kDt) - 1);
  EXPECT_EQ(crate->GetTransform().Parent(), holder->m_ObjectHolder);
  EXPECT_LT(tw::Distance(crate->GetTransform().Position(), HeldPosition()), 1e-3f);
}

TEST_F(HoldingTest, AtTimeScaleZeroTheHologramStandsStill) {
  Stand(0, 3, 0, 0);
  PickUp();
  AimAtPitch(*fpc, *input, PitchToFloor(1.6f));
  Frame();
  Press(KeyCode::T);
  Frames(30);
  // The release below names the same object and the same reason as this hold.
  tw::Pause::Hold(*player, "test");
  Vec3 still = crate->GetTransform().Position();
  AimAtPitch(*fpc, *input, PitchToFloor(2.4f));
  Frames(10);
  // Compared exactly, with no tolerance: the aim has moved 0.8 m farther, so even one eased frame
  // would show.
  EXPECT_EQ(crate->GetTransform().Position(), still);
  tw::Pause::Release(*player, "test");
  Frames(10);
  // Ten frames at a quarter of the gap each cover about 94 percent of the 0.8 m, roughly 0.75 m,
  // well over the limit.
  EXPECT_GT(tw::Distance(crate->GetTransform().Position(), still), 0.5f);
}

TEST_F(HoldingTest, TheSceneBinTakesTheCrate) {
  // The bin stands in the back left corner; face it from a step away.
  tw::GameObject* spot = engine.GetScene().Find("Spots")->FindChild("TrashBin");
  ASSERT_NE(spot, nullptr);
  ASSERT_NE(spot->GetComponentInChildren<TrashBin>(), nullptr);
  Vec3 bin = spot->GetTransform().Position();
  // Diagonally off the bin but facing straight ahead, so that PickUp has its crate on the floor
  // beside the bin. The turn towards the bin follows once the crate is in the hands.
  Stand(bin.x + 1.5f, bin.z - 1.5f, 0, 0);
  PickUp();
  Vec3 top = bin + Vec3{0, 0.6f, 0};
  Vec3 to = top - camera->Position();
  // Heading 0 is +z, so x is the first argument of atan2. With the bin 1.5 m to the left and 1.5 m
  // ahead, this gives about -45.
  player->GetTransform().SetRotation(tw::Quat::Euler(0, std::atan2(to.x, to.z) * tw::kRad2Deg, 0));
  // The height difference is negated because positive pitch looks down, and it is set against the
  // level distance, not against z alone, since the bin is off to one side.
  AimAtPitch(*fpc, *input, std::atan2(-to.y, std::sqrt(to.x * to.x + to.z * to.z)) * tw::kRad2Deg);
  Frames(2);
  ASSERT_NE(mode->AimedBin(), nullptr);
  Press(KeyCode::E);
  EXPECT_EQ(mode->Binned, 1);
  EXPECT_FALSE(mode->Enabled());
  EXPECT_FALSE(holder->Carrying());
  Frame();
  EXPECT_EQ(holder->CurrentObject(), nullptr);  // gone with the pool
}

TEST_F(HoldingTest, BinAndRackPrepareTheCrateAsTheySay) {
  Stand(0, 3, 0, 0);
  int interactable = tw::Layers::NameToLayer("Interactable");
  // The bin: the crate's own layer back, its children stay out of the rays, still a trigger.
  PickUp();
  // Called on the holder without going through the carrying mode, so the mode is still on
  // afterwards and InteractionEnd has to switch it off before the next pick-up.
  holder->ThrowObjectToBin();
  EXPECT_FALSE(holder->Carrying());
  EXPECT_EQ(crate->Layer, interactable);
  for (const char* child : {"Tape", "Label", "PlacingVolume"}) EXPECT_EQ(crate->FindChild(child)->Layer, tw::Layers::IGNORE_RAYCAST);
  EXPECT_TRUE(crate->GetComponent<tw::BoxCollider>()->IsTrigger);
  interaction->InteractionEnd(mode);
  engine.GetScene().Destroy(crate);
  Frame();

  // The rack: the same layers, its colliders solid, the body left kinematic for the slot.
  PickUp();
  holder->PlaceBoxToRack();
  EXPECT_FALSE(holder->Carrying());
  EXPECT_EQ(crate->Layer, interactable);
  for (const char* child : {"Tape", "Label", "PlacingVolume"}) EXPECT_EQ(crate->FindChild(child)->Layer, tw::Layers::IGNORE_RAYCAST);
  EXPECT_FALSE(crate->GetComponent<tw::BoxCollider>()->IsTrigger);
  EXPECT_TRUE(crate->FindChild("PlacingVolume")->GetComponent<tw::BoxCollider>()->IsTrigger);
  EXPECT_TRUE(crate->GetComponent<tw::Rigidbody>()->IsKinematic);
}

TEST_F(HoldingTest, WithNothingCarriedEveryCallDoesNothing) {
  Stand(0, 3, 0, 0);
  // Run twice, because the two empty states differ. Before the first pick-up the holder has no
  // object at all; after a drop CurrentObject still points to the crate, so a check for null alone
  // would let these calls act on a crate lying on the floor.
  auto nothingHappens = [&](const char* when) {
    SCOPED_TRACE(when);
    holder->StartPlacingMode();
    EXPECT_FALSE(holder->PlacingModeOn());
    EXPECT_FALSE(holder->DropObject());
    EXPECT_FALSE(holder->ThrowObject());
    holder->Rotate(true);
    holder->CancelPlacingMode();
    holder->ThrowObjectToBin();
    holder->PlaceBoxToRack();
    EXPECT_FALSE(holder->Carrying());
  };
  nothingHappens("before any pick-up");
  PickUp();
  AimAtPitch(*fpc, *input, PitchToFloor(1.6f));
  Frame();
  Press(KeyCode::T);
  Frames(20);
  Press(KeyCode::E);
  ASSERT_FALSE(holder->Carrying());
  Frames(30);
  // Taken after the crate has had 30 frames to settle, so a later difference comes from the calls
  // and not from its fall.
  Vec3 resting = crate->GetTransform().Position();
  nothingHappens("after the drop");
  EXPECT_FALSE(Placing()->InPlacingMode());
  EXPECT_EQ(crate->Layer, tw::Layers::NameToLayer("Interactable"));
  EXPECT_FALSE(crate->GetComponent<tw::BoxCollider>()->IsTrigger);
  Frames(5);
  EXPECT_LT(tw::Distance(crate->GetTransform().Position(), resting), 0.01f);
}

TEST_F(HoldingTest, ThePlacingComponentResetsWhenSwitchedOffAndObeysTheOverride) {
  Stand(0, 3, 0, 0);
  PickUp();
  tw::Color ownColour = BodyShape()->BaseColor;
  AimAtPitch(*fpc, *input, PitchToFloor(1.6f));
  Frame();
  Press(KeyCode::T);
  Frames(20);
  IPlacingMode* placing = Placing();
  placing->SetOverrideAvailability(false);
  // The override changes the colour without a frame in between.
  EXPECT_EQ(placing->HologramColor(), IPlacingMode::kBlocked);
  EXPECT_TRUE(placing->AvailablePosition());  // nothing in the way; the override is the colour's
  tw::GameObject* post = engine.GetScene().CreateObject("Post");
  post->GetTransform().SetPosition(crate->GetTransform().Position() + Vec3{0, 0.5f, 0});
  post->AddComponent<tw::BoxCollider>()->Size = {0.1f, 1, 0.1f};
  Frames(3);
  // Makes sure there is an overlap to forget; otherwise the count of 0 after switching off would
  // prove nothing.
  ASSERT_EQ(placing->OverlapCount(), 1);

  placing->SetEnabled(false);
  EXPECT_EQ(placing->OverlapCount(), 0);
  EXPECT_FALSE(placing->InPlacingMode());
  // The override returns to true, so a component switched on again does not start out red.
  EXPECT_TRUE(placing->OverrideAvailability());
  EXPECT_EQ(BodyShape()->BaseColor, ownColour);
}

TEST_F(HoldingTest, BoxAndFurnitureBoxLooksFollowTheHologram) {
  tw::Scene& scene = engine.GetScene();
  // A local copy whose address is handed to PlacingMode, so it has to live as long as those calls
  // need it.
  HologramMaterial hologram = holder->m_HologramMaterial;
  // The batch holds back waking until the references to the products and icons are set, as with
  // the carrying mode in SetUp.
  scene.BeginBatch();
  tw::GameObject* box = scene.CreateObject("Box");
  box->AddComponent<tw::ShapeRenderer>();
  tw::GameObject* products = scene.CreateObject("Products", &box->GetTransform());
  tw::GameObject* icon = scene.CreateObject("Icon", &box->GetTransform());
  auto* boxMode = box->AddComponent<BoxPlacingMode>();
  boxMode->m_ProductsParent = products;
  boxMode->m_IconCanvas = icon;
  tw::GameObject* furniture = scene.CreateObject("FurnitureBox");
  tw::GameObject* furnitureIcon = scene.CreateObject("Icon", &furniture->GetTransform());
  auto* furnitureMode = furniture->AddComponent<FurnitureBoxPlacingMode>();
  furnitureMode->m_IconCanvas = furnitureIcon;
  scene.EndBatch();

  // The inputs are Closed, Holds and Out; the rest is what should be visible. Products show
  // whenever the hologram is not out. The box's icon also needs the box closed and holding a
  // product, so an open box with products shows them but no icon. The furniture box's icon depends
  // on Out alone.
  struct Case {
    bool Closed, Holds, Out;
    bool Products, Icon;
  } cases[] = {{true, true, false, true, true},   {true, true, true, false, false},
               {false, true, false, true, false}, {true, false, false, true, false},
               {false, false, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "closed " << c.Closed << " holds " << c.Holds << " out " << c.Out);
    boxMode->SetClosed(c.Closed);
    boxMode->SetHoldsProduct(c.Holds);
    boxMode->PlacingMode(c.Out, &hologram);
    EXPECT_EQ(products->ActiveSelf(), c.Products);
    EXPECT_EQ(icon->ActiveSelf(), c.Icon);
    furnitureMode->PlacingMode(c.Out, &hologram);
    EXPECT_EQ(furnitureIcon->ActiveSelf(), !c.Out);
  }

  // A racked box counts nothing that touches it.
  tw::GameObject* neighbour = scene.CreateObject("Neighbour");
  auto* collider = neighbour->AddComponent<tw::BoxCollider>();
  boxMode->SetRacked(true);
  // Calls the trigger handler directly and runs no frames, so physics adds no contacts of its own.
  // The same call is repeated below with the racked flag off, which leaves the flag as the one
  // difference.
  boxMode->TriggerEntered(collider);
  EXPECT_EQ(boxMode->OverlapCount(), 0);
  boxMode->SetRacked(false);
  boxMode->TriggerEntered(collider);
  EXPECT_EQ(boxMode->OverlapCount(), 1);
}

}  // namespace tillwick::test
