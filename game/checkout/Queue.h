#pragma once
// The standing places of a checkout's queue along a path: place 0 (the head) at the path's start,
// the last place at its end, evenly spread by the path's length in between.
#include <optional>

#include "engine/runtime/GameObject.h"
#include "game/core/SaveDataCommon.h"

namespace tw {
class SplinePath;
class FieldReader;
}  // namespace tw

namespace tillwick {

class Queue : public tw::Component {
 public:
  tw::SplinePath* m_Spline = nullptr;  // the one on this object when not set
  int m_QueueLength = 4;

  void Configure(tw::FieldReader& f);

  int Length() const { return m_QueueLength; }
  // The place's position and facing: the head takes the queue's own rotation, every other place
  // looks at the one ahead. None past the last place; none, with an error, for a negative index
  // or a queue without a path or places.
  std::optional<TransformData> GetQueuePosition(int queueIndex) const;

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
