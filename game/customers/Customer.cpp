#include "game/customers/Customer.h"

#include <algorithm>
#include <cstdio>

#include "engine/animation/Animator.h"
#include "engine/animation/CharacterPalette.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/content/FieldReader.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/customers/CustomerGenerator.h"
#include "game/customers/CustomerManager.h"
#include "game/days/StoreStatus.h"

namespace tillwick {

namespace {
std::string At(tw::Vec3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", double(p.x), double(p.y), double(p.z));
  return text;
}

tw::Vec3 Flat(tw::Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

const char* Customer::StepName(TripStep step) {
  switch (step) {
    case TripStep::IDLE: return "idle";
    case TripStep::GOING_TO_STORE: return "going_to_store";
    case TripStep::SHOPPING: return "shopping";
    case TripStep::LEAVING: return "leaving";
  }
  return "idle";
}

void Customer::Configure(tw::FieldReader& f) {
  // Listed after its agent, whose fields are read first: an agent that must come within 0 m of
  // its goal never arrives.
  auto* agent = f.Self() ? f.Self()->GetComponent<tw::NavMeshAgent>() : nullptr;
  if (!agent) f.Fail("type", "needs a NavMeshAgent on its object, listed before it");
  if (!(agent->StoppingDistance > 0)) f.Fail("type", "needs its NavMeshAgent's StoppingDistance above 0");
}

void Customer::Awake() {
  if (!m_Animator) m_Animator = GetGameObject()->GetComponentInChildren<tw::Animator>(true);
  if (!m_Agent) m_Agent = GetComponent<tw::NavMeshAgent>();
}

void Customer::OnEnable() {
  // A customer back from the pool is someone else: new colours and height.
  if (auto* rig = GetComponent<tw::HumanoidRig>(); rig && rig->Built() && rig->RandomizeAppearance) {
    rig->Randomize(tw::CharacterPalette::Default());
    rig->ApplyColors();
  }
}

void Customer::OnDisable() {
  m_ShoppingList = ItemQuantity();
  m_Step = TripStep::IDLE;
  m_WalkFailed = false;
}

void Customer::Update() {
  if (m_Animator && m_Agent) m_Animator->SetFloat("Speed", m_Agent->Velocity().Length());
}

void Customer::GoToStore(tw::Vec3 doorPosition) {
  StopAllRoutines();
  m_Step = TripStep::GOING_TO_STORE;
  StartRoutine(GoToDoor(doorPosition));
}

tw::Routine Customer::GoToDoor(tw::Vec3 door) {
  co_await MoveTo(door, "the store door");
  StoreStatus* status = StoreStatus::Instance();
  if (!m_WalkFailed && status && status->IsOpen())
    StartShopping();
  else
    ExitStore();
}

void Customer::StartShopping() {
  m_Step = TripStep::SHOPPING;
  if (CustomerManager* manager = CustomerManager::Instance()) m_ShoppingList = manager->CreateShoppingList();
  // The aisles come with the customers' shopping trips; until then the list is taken and kept.
  ExitStore();
}

void Customer::ExitStore() {
  StopAllRoutines();
  m_Step = TripStep::LEAVING;
  StartRoutine(Leave());
}

tw::Routine Customer::Leave() {
  CustomerGenerator* generator = CustomerGenerator::Instance();
  tw::Transform* exit = generator ? generator->RandomSpawningTransform() : nullptr;
  if (exit) co_await MoveTo(exit->Position(), "its street point");
  // A customer that cannot reach the street leaves the world where it stands.
  ReturnToPool();
}

void Customer::ReturnToPool() {
  if (CustomerGenerator* generator = CustomerGenerator::Instance())
    generator->DeSpawn(this);
  else
    GetGameObject()->SetActive(false);
}

tw::Routine Customer::MoveTo(tw::Vec3 target, const char* what) {
  m_WalkFailed = false;
  if (!m_Agent) {
    m_WalkFailed = true;
    co_return;
  }
  // A customer just taken from the pool may need a frame or two to be placed on the mesh.
  for (int tries = 0; !m_Agent->SetDestination(target); ++tries) {
    if (tries >= kPlacementFrames) {
      tw::Log::Warning("Customer " + GetGameObject()->Name + " cannot walk to " + what + " " + At(target) +
                       ": it is off the walkable area (at " + At(GetTransform().Position()) + ")");
      m_WalkFailed = true;
      co_return;
    }
    co_await tw::NextFrame();
  }
  // Headway is measured along the path: walking round a fixture may take a customer away from
  // its goal as the crow flies.
  float best = m_Agent->RemainingDistance();
  float stalled = 0;
  tw::Vec3 stallStart = GetTransform().Position();
  bool sidestepped = false;
  while (true) {
    if (m_Agent->HasArrived()) co_return;
    co_await tw::NextFrame();
    if (m_Agent->HasArrived()) co_return;
    // Dodging round others on the way is getting somewhere too.
    float distance = m_Agent->RemainingDistance();
    tw::Vec3 here = GetTransform().Position();
    if (distance < best - kStallHeadway || tw::Distance(Flat(here), Flat(stallStart)) >= kStallRoam) {
      best = std::min(best, distance);
      stalled = 0;
      sidestepped = false;
      stallStart = here;
    } else {
      stalled += tw::Time::DeltaTime();
    }
    // Two walkers that meet head on, or one held up by another who stands still, can block each
    // other: a step aside (the other way if that side is not walkable), then on again.
    if (stalled >= kStallSeconds / 2 && !sidestepped) {
      sidestepped = true;
      tw::Vec3 ahead = Flat(target - here);
      tw::Vec3 side = ahead.Length() > 1e-3f ? tw::Vec3{ahead.z, 0, -ahead.x} * (kSideStep / ahead.Length()) : tw::Vec3{kSideStep, 0, 0};
      if (tw::Random::Value() < 0.5f) side = side * -1.0f;
      if (m_Agent->SetDestination(here + side) || m_Agent->SetDestination(here - side)) {
        co_await tw::WaitForSeconds(kSideStepSeconds);
        if (!m_Agent->SetDestination(target)) {
          m_WalkFailed = true;
          co_return;
        }
      }
    }
    if (stalled >= kStallSeconds) {
      tw::Log::Warning("Customer " + GetGameObject()->Name + " gives up walking to " + what + " " + At(target) +
                       ": no headway for " + std::to_string(int(kStallSeconds)) + " s (at " +
                       At(GetTransform().Position()) + ")");
      m_WalkFailed = true;
      co_return;
    }
  }
}

}  // namespace tillwick
