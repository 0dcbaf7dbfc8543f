/*
 * Puts a pooled cash pack or card under a customer's hand. Both kinds go through InHand, which
 * places and outlines the object; cash then also gets its value.
 */
#include "game/checkout/MoneyGenerator.h"

#include "engine/content/FieldReader.h"
#include "engine/runtime/Pool.h"
#include "game/player/Highlightable.h"

namespace tillwick {

namespace {
// Null without a pool, a hand or an object from the pool. Position and rotation are set on every
// call because a reused object keeps those of its last use; the outline is optional.
tw::GameObject* InHand(const std::string& prefab, tw::Transform* hand, tw::Vec3 offset) {
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  if (!pool || !hand) return nullptr;
  tw::GameObject* object = pool->Get(prefab, hand);
  if (!object) return nullptr;
  object->GetTransform().SetLocalPosition(offset);
  object->GetTransform().SetLocalRotation(tw::Quat::Identity());
  if (auto* outline = object->GetComponent<Highlightable>()) outline->ForceHighlight();
  return object;
}
}  // namespace

void MoneyGenerator::Configure(tw::FieldReader& f) {
  f.Read("m_CustomerPaymentPrefab", m_CustomerPaymentPrefab);
  f.Read("m_CreditCardPrefab", m_CreditCardPrefab);
  f.Read("m_PositionOffset", m_PositionOffset);
}

tw::GameObject* MoneyGenerator::SpawnCustomerPayment(tw::Transform* rightHand, float value) {
  tw::GameObject* cash = InHand(m_CustomerPaymentPrefab, rightHand, m_PositionOffset);
  // Written at every spawn, since a reused pack still holds its former value. An object without
  // the pack component is returned all the same.
  if (cash)
    if (auto* pack = cash->GetComponent<CustomerPaymentPack>()) pack->Value = value;
  return cash;
}

tw::GameObject* MoneyGenerator::SpawnCreditCard(tw::Transform* rightHand) {
  return InHand(m_CreditCardPrefab, rightHand, m_PositionOffset);
}

}  // namespace tillwick
