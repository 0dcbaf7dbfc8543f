#pragma once
// Pausing by reasons. Whatever stops the game (the day's statement, the pause menu, a screen that
// pauses) holds a named reason while it is shown and releases it when it goes; game time stands
// still while any reason is held and runs at the base time scale (Time::BaseTimeScale) otherwise,
// so closing the pause menu over the statement leaves the game paused for the statement. A reason
// also ends with its owner: a destroyed or pooled-away owner cannot leave the game frozen.
#include <string>
#include <vector>

#include "engine/runtime/Handle.h"

namespace tw {

class Pause {
 public:
  // Holding a reason the owner already holds changes nothing.
  static void Hold(const Object& owner, const std::string& reason);
  static void Release(const Object& owner, const std::string& reason);
  static bool IsHeld(const Object& owner, const std::string& reason);
  // True while any reason is held.
  static bool Paused();
  // The held reasons, oldest first, each name once (for the console's state report).
  static std::vector<std::string> Reasons();

  // Drops the reasons of owners that are gone and sets Time's paused flag; the frame calls it
  // before time advances, Hold and Release call it at once.
  static void Refresh();
  // Forgets every reason (a fresh engine).
  static void Clear();

 private:
  struct Reason {
    const Object* Owner;
    std::weak_ptr<const LifeState> Life;
    unsigned Returns;
    std::string Name;
  };
  static std::vector<Reason>& List();
};

}  // namespace tw
