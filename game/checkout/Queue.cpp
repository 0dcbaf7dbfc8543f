#include "game/checkout/Queue.h"

#include "engine/animation/SplinePath.h"
#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"

namespace tillwick {

void Queue::Configure(tw::FieldReader& f) {
  f.ReadComponent("m_Spline", m_Spline);
  f.Read("m_QueueLength", m_QueueLength);
  // Places are spread by index / (length - 1): one place has nowhere to spread.
  if (m_QueueLength < 2) f.Fail("m_QueueLength", "a queue needs at least 2 places");
}

void Queue::Awake() {
  if (!m_Spline) m_Spline = GetGameObject()->GetComponent<tw::SplinePath>();
}

std::optional<TransformData> Queue::GetQueuePosition(int queueIndex) const {
  if (queueIndex < 0 || !m_Spline || m_QueueLength <= 0) {
    tw::Log::Error("Invalid parameters or spline not assigned.");
    return std::nullopt;
  }
  if (queueIndex >= m_QueueLength) return std::nullopt;
  // One place has nowhere to spread: it stands at the head.
  auto at = [&](int i) { return m_Spline->Evaluate(m_QueueLength > 1 ? float(i) / float(m_QueueLength - 1) : 0.0f); };
  tw::Vec3 position = at(queueIndex);
  tw::Quat rotation = GetTransform().Rotation();
  if (queueIndex > 0) {
    tw::Vec3 ahead = at(queueIndex - 1) - position;
    ahead.y = 0;
    if (ahead.SqrLength() > 1e-8f) rotation = tw::Quat::LookRotation(ahead.Normalized(), tw::Vec3::Up());
  }
  return TransformData(position, rotation);
}

}  // namespace tillwick
