/*
 * Picks a template and a place, takes an object from the current pool and hands back its Customer,
 * placed but not yet sent anywhere. Both Spawn calls pass CanSpawn first and then share Make,
 * which relies on that check for a pool and at least one template. Callers must expect null when
 * nothing can be spawned.
 */
#include "game/customers/CustomerGenerator.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldReader.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Random.h"
#include "game/customers/Customer.h"

namespace tillwick {

void CustomerGenerator::Configure(tw::FieldReader& f) {
  f.Read("m_CustomerPrefabs", m_CustomerPrefabs);
  std::vector<tw::GameObject*> points;
  f.Read("SpawningTransforms", points);
  // Cleared first, so reading the fields again replaces the points instead of adding to them.
  SpawningTransforms.clear();
  for (tw::GameObject* point : points) SpawningTransforms.push_back(&point->GetTransform());
  for (const std::string& name : m_CustomerPrefabs)
    if (!tw::ContentLibrary::Get().HasPrefab(name)) f.Fail("m_CustomerPrefabs", "names an unknown prefab \"" + name + "\"");
}

bool CustomerGenerator::CanSpawn() {
  if (!m_CustomerPrefabs.empty() && !SpawningTransforms.empty() && tw::ObjectPool::Current()) return true;
  if (!m_WarnedNothingToSpawn)
    tw::Log::Warning(m_CustomerPrefabs.empty() ? "CustomerGenerator: no customer templates; no customers spawn"
                                               : "CustomerGenerator: no street points; no customers spawn");
  // Set on the first failure, so repeated spawn attempts do not fill the log.
  m_WarnedNothingToSpawn = true;
  return false;
}

tw::Transform* CustomerGenerator::RandomSpawningTransform() const {
  // An empty list has no entry to draw, so callers get null.
  if (SpawningTransforms.empty()) return nullptr;
  return SpawningTransforms[size_t(tw::Random::Index(int(SpawningTransforms.size())))];
}

Customer* CustomerGenerator::Spawn() {
  if (!CanSpawn()) return nullptr;
  tw::Transform* point = RandomSpawningTransform();
  return Make(point->Position(), point->Rotation());
}

Customer* CustomerGenerator::Spawn(tw::Vec3 position) {
  if (!CanSpawn()) return nullptr;
  return Make(position, tw::Quat::Identity());
}

Customer* CustomerGenerator::Make(tw::Vec3 position, tw::Quat rotation) {
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  const std::string& prefab = m_CustomerPrefabs[size_t(tw::Random::Index(int(m_CustomerPrefabs.size())))];
  tw::GameObject* object = pool->Get(prefab, &GetTransform(), position, rotation);
  if (!object) return nullptr;
  auto* customer = object->GetComponent<Customer>();
  if (!customer) {
    tw::Log::Error("CustomerGenerator: template " + prefab + " has no Customer");
    // The object has already left the pool, so it must go back before the call gives up.
    pool->Return(object);
    return nullptr;
  }
  // Moves the agent itself to the spawn point as well, not just the object.
  if (customer->m_Agent) customer->m_Agent->Warp(position);
  return customer;
}

void CustomerGenerator::DeSpawn(Customer* customer) {
  if (!customer) return;
  if (tw::ObjectPool* pool = tw::ObjectPool::Current())
    pool->Return(customer->GetGameObject());
  else
    customer->GetGameObject()->SetActive(false);
}

int CustomerGenerator::ActiveCount() const {
  int n = 0;
  // Relies on customers staying children of the generator, the parent Make gives them; inactive
  // ones are not counted.
  for (tw::Transform* child : GetTransform().Children())
    if (child->GetGameObject()->ActiveSelf() && child->GetGameObject()->GetComponent<Customer>()) ++n;
  return n;
}

}  // namespace tillwick
