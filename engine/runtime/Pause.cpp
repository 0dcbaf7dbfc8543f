/*
 * Keeps one list of pause reasons and derives Time's paused flag from whether that list is empty.
 * Hold and Release edit the list and then call Refresh, which drops entries whose owner's life no
 * longer allows them before setting the flag.
 */
#include "engine/runtime/Pause.h"

#include <algorithm>

#include "engine/runtime/Time.h"

namespace tw {

std::vector<Pause::Reason>& Pause::List() {
  static std::vector<Reason> reasons;
  return reasons;
}

void Pause::Hold(const Object& owner, const std::string& reason) {
  Refresh();
  if (IsHeld(owner, reason)) return;
  auto life = owner.Life();
  // The Returns count is copied now, so Refresh can later compare the owner's life with what it
  // was when the hold began.
  List().push_back({&owner, life, life->Returns, reason});
  Refresh();
}

void Pause::Release(const Object& owner, const std::string& reason) {
  // Matches owner and name together, so the same reason held by another owner stays.
  std::erase_if(List(), [&](const Reason& r) { return r.Owner == &owner && r.Name == reason; });
  Refresh();
}

bool Pause::IsHeld(const Object& owner, const std::string& reason) {
  for (const Reason& r : List())
    if (r.Owner == &owner && r.Name == reason && LifeAllows(r.Life, true, r.Returns)) return true;
  return false;
}

bool Pause::Paused() {
  Refresh();
  return !List().empty();
}

std::vector<std::string> Pause::Reasons() {
  Refresh();
  std::vector<std::string> out;
  // Two owners holding the same reason (the day clock and the statement both hold "statement")
  // are one reason to whoever reads the list.
  for (const Reason& r : List())
    if (std::find(out.begin(), out.end(), r.Name) == out.end()) out.push_back(r.Name);
  return out;
}

void Pause::Refresh() {
  std::erase_if(List(), [](const Reason& r) { return !LifeAllows(r.Life, true, r.Returns); });
  Time::SetPaused(!List().empty());
}

void Pause::Clear() {
  List().clear();
  Time::SetPaused(false);
}

}  // namespace tw
