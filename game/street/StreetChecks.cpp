/*
 * Checks authored street data at two moments. ReadSpawnCurve and CheckRange run while a
 * component's fields are read and fail the field at fault, whereas CheckWaypointNetwork needs all
 * waypoints and entrances to exist and only returns its findings as text for the caller to report.
 */
#include "game/street/StreetChecks.h"

#include <nlohmann/json.hpp>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Scene.h"
#include "game/street/BuildingEnterence.h"
#include "game/street/Waypoint.h"

namespace tillwick {

bool CurveStaysPositive(const tw::AnimationCurve& curve) {
  if (curve.Empty()) return false;
  for (const tw::Keyframe& k : curve.Keys())
    if (!(k.Value > 0)) return false;
  // Tangents may dip between keys.
  for (int i = 0; i <= 100; ++i)
    if (!(curve.Evaluate(float(i) / 100.0f) > 0)) return false;
  return true;
}

void ReadSpawnCurve(tw::FieldReader& f, const std::string& key, tw::AnimationCurve& out) {
  const nlohmann::json* raw = f.Raw(key);
  // A missing key is no fault: the caller's default curve stays. The result goes to out only after
  // both checks, so a refused curve is not copied over it.
  if (!raw) return;
  std::string error;
  tw::AnimationCurve curve;
  if (!tw::AnimationCurve::FromJson(*raw, curve, &error)) f.Fail(key, "is not a curve: " + error);
  if (!CurveStaysPositive(curve)) f.Fail(key, "must stay above 0 seconds over the whole day");
  out = curve;
}

void CheckRange(tw::FieldReader& f, const std::string& key, float low, float high) {
  if (!(low < high)) f.Fail(key, "must have x < y");
}

std::vector<std::string> CheckWaypointNetwork(const tw::Scene& scene) {
  std::vector<std::string> problems;
  auto name = [](const tw::Component* c) { return c->GetGameObject()->Name; };
  for (Waypoint* w : scene.FindObjectsOfType<Waypoint>(true)) {
    if (!w->m_NextWaypoint && !w->m_PreviousWaypoint)
      problems.push_back("waypoint " + name(w) + " has neither a next nor a previous waypoint");
    // Links must agree in both directions because walkers travel either way: if A names B as next,
    // B must name A as previous. Each side is tested from its own waypoint.
    if (w->m_NextWaypoint && w->m_NextWaypoint->m_PreviousWaypoint != w)
      problems.push_back("waypoint " + name(w) + ": its next waypoint " + name(w->m_NextWaypoint) +
                         " does not have it as previous");
    if (w->m_PreviousWaypoint && w->m_PreviousWaypoint->m_NextWaypoint != w)
      problems.push_back("waypoint " + name(w) + ": its previous waypoint " + name(w->m_PreviousWaypoint) +
                         " does not have it as next");
    if (!w->m_IsIntersection) continue;
    for (Waypoint* exit : w->m_IntersectionExits)
      if (exit && !exit->m_NextWaypoint)
        problems.push_back("waypoint " + name(exit) + ", an exit of crossing " + name(w) + ", has no next waypoint");
  }
  for (BuildingEnterence* e : scene.FindObjectsOfType<BuildingEnterence>(true)) {
    if (!e->m_NextWaypoint) problems.push_back("entrance " + name(e) + " names no next waypoint");
    if (!e->m_PreviousWaypoint) problems.push_back("entrance " + name(e) + " names no previous waypoint");
  }
  return problems;
}

}  // namespace tillwick
