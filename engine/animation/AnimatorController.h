#pragma once
// The authored table of an animator: its parameters, states (clip length, loop, animation
// events) and transitions. Loaded from JSON in content/; one table per kind of character or
// fixture, shared by every animator of that kind.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tw {

enum class AnimatorParameterType { FLOAT = 0, INT = 1, BOOL = 2, TRIGGER = 3 };

struct AnimatorParameterDef {
  std::string Name;
  AnimatorParameterType Type = AnimatorParameterType::FLOAT;
  float Default = 0;  // bools and ints as numbers
};

struct AnimationEventDef {
  std::string Name;
  float Time = 0;  // seconds into the clip
};

struct AnimatorStateDef {
  std::string Name;
  float Duration = 1.0f;  // seconds
  bool Loop = false;
  // What a procedural poser shows in this state ("IDLE", "WALK", "REACH_HIGH", ...); free text.
  std::string Pose;
  std::vector<AnimationEventDef> Events;  // sorted by time when loaded
};

enum class AnimatorConditionMode { TRIGGER = 0, IF = 1, IF_NOT = 2, GREATER = 3, LESS = 4, EQUALS = 5, NOT_EQUAL = 6 };

struct AnimatorCondition {
  std::string Parameter;
  AnimatorConditionMode Mode = AnimatorConditionMode::TRIGGER;
  float Threshold = 0;
};

struct AnimatorTransition {
  std::vector<std::string> From;  // empty: from any state but the target
  std::string To;
  std::vector<AnimatorCondition> Conditions;  // all must hold
  // Negative: leave as soon as the conditions hold. Otherwise leave when the clip reaches this
  // fraction of its length (1 = its end), conditions permitting.
  float ExitTime = -1.0f;
  // Triggers cleared when the transition is taken, besides those in its conditions.
  std::vector<std::string> Resets;
};

struct AnimatorController {
  std::string Name;
  std::string DefaultState;
  std::vector<AnimatorParameterDef> Parameters;
  std::vector<AnimatorStateDef> States;
  std::vector<AnimatorTransition> Transitions;

  const AnimatorStateDef* FindState(const std::string& name) const;
  const AnimatorParameterDef* FindParameter(const std::string& name) const;
  int StateIndex(const std::string& name) const;

  // False with a reason when the table is malformed (unknown states or parameters, bad times,
  // a field of the wrong type or one no table has), naming the field: "states[2].duration".
  // `source` names the file in the reason.
  static bool FromJson(const nlohmann::json& json, AnimatorController& out, std::string& error,
                       const std::string& source = "");
  // Reads a file once and keeps it; null (logged) when missing or malformed.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path);
  // The same, with the reason given back instead of logged.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path, std::string& error);
  // Loads every table under the folder (files named "*_animator.json"), so a broken table stops
  // the game at start-up rather than when its character first appears. False with the reason.
  static bool CheckAll(const std::string& folder, std::string& error);
};

}  // namespace tw
