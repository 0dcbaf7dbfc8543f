#pragma once
// The street's content checks: authored ranges and curves when a component's fields are read,
// and the links of the waypoint network once the whole scene exists.
#include <string>
#include <vector>

#include "engine/runtime/Curve.h"

namespace tw {
class FieldReader;
class Scene;
}  // namespace tw

namespace tillwick {

// Reads a curve of seconds to wait; fails the field unless it stays above 0 over 0..1.
void ReadSpawnCurve(tw::FieldReader& fields, const std::string& key, tw::AnimationCurve& out);
// Fails the field unless low < high.
void CheckRange(tw::FieldReader& fields, const std::string& key, float low, float high);
// True when the curve stays above 0 at every key and over 0..1.
bool CurveStaysPositive(const tw::AnimationCurve& curve);
// One line per fault: a crossing exit without a forward neighbour, an entrance that does not
// name both of its waypoints, a waypoint without neighbours, a link that does not lead back.
std::vector<std::string> CheckWaypointNetwork(const tw::Scene& scene);

}  // namespace tillwick
