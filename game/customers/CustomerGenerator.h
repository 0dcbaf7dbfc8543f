#pragma once
// Makes customers: a random look from the templates, at one of the street points, taken from the
// pool under the generator and returned to it when they leave.
#include <string>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/runtime/Singleton.h"

namespace tw {
class FieldReader;
class Transform;
}  // namespace tw

namespace tillwick {

class Customer;

class CustomerGenerator : public tw::Singleton<CustomerGenerator> {
 public:
  std::vector<std::string> m_CustomerPrefabs;  // the templates: different looks, same behaviour
  std::vector<tw::Transform*> SpawningTransforms;  // street points, where customers come and go

  // A random template at a random street point, with its position and rotation.
  Customer* Spawn();
  // A random template at the point, facing the default direction.
  Customer* Spawn(tw::Vec3 position);
  void DeSpawn(Customer* customer);

  tw::Transform* RandomSpawningTransform() const;
  // Customers of this generator in the world now.
  int ActiveCount() const;

  void Configure(tw::FieldReader& fields);

 protected:
  bool WantsUpdates() const override { return false; }

 private:
  Customer* Make(tw::Vec3 position, tw::Quat rotation);
  bool CanSpawn();

  bool m_WarnedNothingToSpawn = false;
};

}  // namespace tillwick
