#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"

namespace tw {

const AnimatorStateDef* AnimatorController::FindState(const std::string& name) const {
  int i = StateIndex(name);
  return i < 0 ? nullptr : &States[size_t(i)];
}

int AnimatorController::StateIndex(const std::string& name) const {
  for (size_t i = 0; i < States.size(); ++i)
    if (States[i].Name == name) return int(i);
  return -1;
}

const AnimatorParameterDef* AnimatorController::FindParameter(const std::string& name) const {
  for (const auto& p : Parameters)
    if (p.Name == name) return &p;
  return nullptr;
}

namespace {

bool ParseType(const std::string& s, AnimatorParameterType& t) {
  static const std::map<std::string, AnimatorParameterType> k = {{"float", AnimatorParameterType::FLOAT},
                                                                 {"int", AnimatorParameterType::INT},
                                                                 {"bool", AnimatorParameterType::BOOL},
                                                                 {"trigger", AnimatorParameterType::TRIGGER}};
  auto it = k.find(s);
  if (it == k.end()) return false;
  t = it->second;
  return true;
}

bool ParseMode(const std::string& s, AnimatorConditionMode& m) {
  static const std::map<std::string, AnimatorConditionMode> k = {
      {"trigger", AnimatorConditionMode::TRIGGER}, {"if", AnimatorConditionMode::IF},
      {"ifNot", AnimatorConditionMode::IF_NOT},    {"greater", AnimatorConditionMode::GREATER},
      {"less", AnimatorConditionMode::LESS},       {"equals", AnimatorConditionMode::EQUALS},
      {"notEqual", AnimatorConditionMode::NOT_EQUAL}};
  auto it = k.find(s);
  if (it == k.end()) return false;
  m = it->second;
  return true;
}

// The parameter types a condition mode can test.
bool ModeFits(AnimatorConditionMode m, AnimatorParameterType t) {
  switch (m) {
    case AnimatorConditionMode::TRIGGER: return t == AnimatorParameterType::TRIGGER;
    case AnimatorConditionMode::IF:
    case AnimatorConditionMode::IF_NOT: return t == AnimatorParameterType::BOOL;
    case AnimatorConditionMode::GREATER:
    case AnimatorConditionMode::LESS: return t == AnimatorParameterType::FLOAT || t == AnimatorParameterType::INT;
    case AnimatorConditionMode::EQUALS:
    case AnimatorConditionMode::NOT_EQUAL: return t == AnimatorParameterType::INT;
  }
  return false;
}

}  // namespace

bool AnimatorController::FromJson(const nlohmann::json& j, AnimatorController& out, std::string& error) {
  out = {};
  try {
    out.Name = j.value("name", "");
    for (const auto& p : j.value("parameters", nlohmann::json::array())) {
      AnimatorParameterDef d;
      d.Name = p.at("name").get<std::string>();
      if (!ParseType(p.at("type").get<std::string>(), d.Type)) {
        error = "parameter " + d.Name + " has an unknown type";
        return false;
      }
      if (p.contains("default")) d.Default = p["default"].is_boolean() ? (p["default"].get<bool>() ? 1.0f : 0.0f)
                                                                        : p["default"].get<float>();
      if (out.FindParameter(d.Name)) {
        error = "parameter " + d.Name + " is declared twice";
        return false;
      }
      out.Parameters.push_back(d);
    }
    for (const auto& s : j.at("states")) {
      AnimatorStateDef d;
      d.Name = s.at("name").get<std::string>();
      d.Duration = s.value("duration", 1.0f);
      d.Loop = s.value("loop", false);
      d.Pose = s.value("pose", "");
      if (!(d.Duration > 0)) {
        error = "state " + d.Name + " needs a positive duration";
        return false;
      }
      for (const auto& e : s.value("events", nlohmann::json::array())) {
        AnimationEventDef ev{e.at("name").get<std::string>(), e.at("time").get<float>()};
        if (ev.Time < 0 || ev.Time > d.Duration) {
          error = "event " + ev.Name + " of state " + d.Name + " lies outside its clip";
          return false;
        }
        d.Events.push_back(ev);
      }
      std::stable_sort(d.Events.begin(), d.Events.end(),
                       [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.Time < b.Time; });
      if (out.FindState(d.Name)) {
        error = "state " + d.Name + " is declared twice";
        return false;
      }
      out.States.push_back(std::move(d));
    }
    if (out.States.empty()) {
      error = "no states";
      return false;
    }
    out.DefaultState = j.value("defaultState", out.States.front().Name);
    if (!out.FindState(out.DefaultState)) {
      error = "unknown default state " + out.DefaultState;
      return false;
    }
    for (const auto& t : j.value("transitions", nlohmann::json::array())) {
      AnimatorTransition d;
      if (t.contains("from")) {
        if (t["from"].is_array())
          d.From = t["from"].get<std::vector<std::string>>();
        else if (t["from"].get<std::string>() != "*")
          d.From = {t["from"].get<std::string>()};
      }
      d.To = t.at("to").get<std::string>();
      d.ExitTime = t.value("exitTime", -1.0f);
      d.Resets = t.value("resets", std::vector<std::string>{});
      for (const std::string& f : d.From)
        if (!out.FindState(f)) {
          error = "transition from unknown state " + f;
          return false;
        }
      if (!out.FindState(d.To)) {
        error = "transition to unknown state " + d.To;
        return false;
      }
      for (const auto& c : t.value("conditions", nlohmann::json::array())) {
        AnimatorCondition cd;
        cd.Parameter = c.at("parameter").get<std::string>();
        const AnimatorParameterDef* p = out.FindParameter(cd.Parameter);
        if (!p) {
          error = "condition on unknown parameter " + cd.Parameter;
          return false;
        }
        std::string mode = c.value("mode", p->Type == AnimatorParameterType::TRIGGER ? "trigger" : "if");
        if (!ParseMode(mode, cd.Mode) || !ModeFits(cd.Mode, p->Type)) {
          error = "condition mode " + mode + " does not fit parameter " + cd.Parameter;
          return false;
        }
        cd.Threshold = c.value("threshold", 0.0f);
        d.Conditions.push_back(cd);
      }
      for (const std::string& r : d.Resets) {
        const AnimatorParameterDef* p = out.FindParameter(r);
        if (!p || p->Type != AnimatorParameterType::TRIGGER) {
          error = "transition resets " + r + ", which is not a trigger";
          return false;
        }
      }
      if (d.Conditions.empty() && d.ExitTime < 0) {
        error = "transition to " + d.To + " has neither conditions nor an exit time";
        return false;
      }
      out.Transitions.push_back(std::move(d));
    }
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  std::ifstream in(path);
  if (!in) {
    Log::Error("Animator table not found: " + path);
    return nullptr;
  }
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    Log::Error("Animator table is not valid JSON: " + path);
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  std::string error;
  if (!FromJson(j, *c, error)) {
    Log::Error("Animator table " + path + ": " + error);
    return nullptr;
  }
  cache[path] = c;
  return c;
}

}  // namespace tw
