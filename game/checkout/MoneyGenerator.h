#pragma once
// Makes what customers pay with: a pooled pack of banknotes of a value, or a card, held in the
// customer's hand and outlined so the player sees what to take.
#include <string>

#include "engine/runtime/Singleton.h"

namespace tw {
class FieldReader;
class Transform;
}  // namespace tw

namespace tillwick {

class MoneyGenerator : public tw::Singleton<MoneyGenerator> {
 public:
  std::string m_CustomerPaymentPrefab = "CustomerPayment";
  std::string m_CreditCardPrefab = "CreditCard";
  tw::Vec3 m_PositionOffset{0, -0.08f, 0.05f};

  // The cash object under the hand with its value; null without a pool.
  tw::GameObject* SpawnCustomerPayment(tw::Transform* rightHand, float value);
  tw::GameObject* SpawnCreditCard(tw::Transform* rightHand);

  void Configure(tw::FieldReader& fields);

 protected:
  bool WantsUpdates() const override { return false; }
};

// The value a cash object stands for.
class CustomerPaymentPack : public tw::Component {
 public:
  float Value = 0;

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
