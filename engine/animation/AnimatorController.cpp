/*
 * Reads animator tables from JSON into controllers, checks them, and shares the results by path.
 * Load looks in its cache first, then parses the file and hands the JSON to FromJson, which fills
 * the controller section by section and refuses the table at the first problem. Parameters and
 * states are read before transitions, because transitions are checked against both. CheckAll runs
 * Load over a folder tree, so the tables it accepts are also cached.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/json/JsonFields.h"
#include "engine/runtime/Log.h"

namespace tw {

// The pointer leads into States, so it is valid only while that vector is neither grown nor
// cleared.
const AnimatorStateDef* AnimatorController::FindState(const std::string& name) const {
  int i = StateIndex(name);
  return i < 0 ? nullptr : &States[size_t(i)];
}

// A linear search by exact name, giving -1 when nothing matches. Names are unique in a table
// accepted by FromJson, so the first match is the only one.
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

const EnumNames<AnimatorParameterType> kTypes = {{"float", AnimatorParameterType::FLOAT},
                                                 {"int", AnimatorParameterType::INT},
                                                 {"bool", AnimatorParameterType::BOOL},
                                                 {"trigger", AnimatorParameterType::TRIGGER}};
const EnumNames<AnimatorConditionMode> kModes = {
    {"trigger", AnimatorConditionMode::TRIGGER}, {"if", AnimatorConditionMode::IF},
    {"ifNot", AnimatorConditionMode::IF_NOT},    {"greater", AnimatorConditionMode::GREATER},
    {"less", AnimatorConditionMode::LESS},       {"equals", AnimatorConditionMode::EQUALS},
    {"notEqual", AnimatorConditionMode::NOT_EQUAL}};

// A list member's elements, each an object read under the same rules.
template <class F>
void ForEach(JsonFields& f, const std::string& key, F&& each) {
  // An absent key counts as an empty list, so callers that require the list must check for it
  // themselves, as FromJson does for states.
  const nlohmann::json* list = f.Take(key);
  if (!list) return;
  if (!list->is_array()) f.Fail(key, "must be a list");
  for (size_t i = 0; i < list->size(); ++i) {
    // The element's path carries its index, so a problem in the third state is reported under a
    // path ending in "states[2]".
    JsonFields e = f.Nested((*list)[i], f.PathOf(key) + "[" + std::to_string(i) + "]");
    each(e);
    e.Finish();
  }
}

// The parameter types a condition mode can test.
bool ModeFits(AnimatorConditionMode m, AnimatorParameterType t) {
  switch (m) {
    case AnimatorConditionMode::TRIGGER: return t == AnimatorParameterType::TRIGGER;
    case AnimatorConditionMode::IF:
    case AnimatorConditionMode::IF_NOT: return t == AnimatorParameterType::BOOL;
    case AnimatorConditionMode::GREATER:
    case AnimatorConditionMode::LESS: return t == AnimatorParameterType::FLOAT || t == AnimatorParameterType::INT;
    // Equality is limited to integers; a float parameter can only be tested with greater or less.
    case AnimatorConditionMode::EQUALS:
    case AnimatorConditionMode::NOT_EQUAL: return t == AnimatorParameterType::INT;
  }
  return false;
}

}  // namespace

bool AnimatorController::FromJson(const nlohmann::json& j, AnimatorController& out, std::string& error,
                                  const std::string& source) {
  // Clears whatever the caller passed in, so the duplicate checks below see only this table's
  // entries.
  out = {};
  // Each check names the field it refuses; the table's own rules name the states and parameters.
  auto refuse = [&](const std::string& field, const std::string& message) {
    throw FieldError(FieldProblem{source, "", field, message});
  };
  try {
    JsonFields f(j, {source, ""});
    f.Opt("name", out.Name);
    // The order of these sections is fixed by the code, not by the file: conditions and resets
    // look up parameters, and transitions look up states.
    ForEach(f, "parameters", [&](JsonFields& p) {
      AnimatorParameterDef d;
      p.Req("name", d.Name);
      p.ReqEnum("type", d.Type, kTypes);
      // Bools and ints default as numbers; a bool may be written as true or false.
      if (const nlohmann::json* v = p.Take("default")) {
        if (v->is_boolean()) d.Default = v->get<bool>() ? 1.0f : 0.0f;
        else ReadValue(*v, d.Default, p, p.PathOf("default"));
      }
      if (out.FindParameter(d.Name)) refuse(p.PathOf("name"), "declares parameter " + d.Name + " twice");
      out.Parameters.push_back(d);
    });
    if (!f.Has("states")) refuse("states", "is missing (a table has no states)");
    ForEach(f, "states", [&](JsonFields& s) {
      AnimatorStateDef d;
      s.Req("name", d.Name);
      s.Opt("duration", d.Duration);
      s.Opt("loop", d.Loop);
      s.Opt("pose", d.Pose);
      // Written as a negated comparison so that NaN is refused along with zero and negative
      // durations.
      if (!(d.Duration > 0)) refuse(s.PathOf("duration"), "state " + d.Name + " needs a positive duration");
      ForEach(s, "events", [&](JsonFields& e) {
        AnimationEventDef ev;
        e.Req("name", ev.Name);
        e.Req("time", ev.Time);
        // Event times share the duration's unit and both ends are allowed: with a duration of 2,
        // times 0 and 2 pass while 2.1 is refused.
        if (ev.Time < 0 || ev.Time > d.Duration)
          refuse(e.PathOf("time"), "event " + ev.Name + " of state " + d.Name + " lies outside its clip");
        d.Events.push_back(ev);
      });
      // Events may be listed in any order in the table. The stable sort puts them in time order
      // and keeps the written order for equal times.
      std::stable_sort(d.Events.begin(), d.Events.end(),
                       [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.Time < b.Time; });
      if (out.FindState(d.Name)) refuse(s.PathOf("name"), "declares state " + d.Name + " twice");
      out.States.push_back(std::move(d));
    });
    if (out.States.empty()) refuse("states", "has no states");
    // The first listed state is the default unless the table names another. The emptiness check
    // above must come first, since front() on an empty vector is undefined.
    out.DefaultState = out.States.front().Name;
    f.Opt("defaultState", out.DefaultState);
    if (!out.FindState(out.DefaultState)) refuse("defaultState", "names an unknown default state " + out.DefaultState);
    ForEach(f, "transitions", [&](JsonFields& t) {
      AnimatorTransition d;
      if (const nlohmann::json* from = t.Take("from")) {
        if (from->is_array()) ReadValue(*from, d.From, t, t.PathOf("from"));
        else {
          std::string one;
          ReadValue(*from, one, t, t.PathOf("from"));
          // A lone "*" leaves From empty, just as omitting the field does, while "Idle" becomes a
          // list of one. Inside an array "*" has no special meaning and is looked up as a state
          // name.
          if (one != "*") d.From = {one};
        }
      }
      t.Req("to", d.To);
      t.Opt("exitTime", d.ExitTime);
      t.Opt("resets", d.Resets);
      for (const std::string& s : d.From)
        if (!out.FindState(s)) refuse(t.PathOf("from"), "names a transition from unknown state " + s);
      if (!out.FindState(d.To)) refuse(t.PathOf("to"), "names a transition to unknown state " + d.To);
      ForEach(t, "conditions", [&](JsonFields& c) {
        AnimatorCondition cd;
        c.Req("parameter", cd.Parameter);
        const AnimatorParameterDef* p = out.FindParameter(cd.Parameter);
        if (!p) refuse(c.PathOf("parameter"), "names a condition on unknown parameter " + cd.Parameter);
        // The default mode suits triggers and bools. A float or int parameter also starts at IF,
        // which ModeFits rejects, so numeric conditions must name their mode.
        cd.Mode = p->Type == AnimatorParameterType::TRIGGER ? AnimatorConditionMode::TRIGGER : AnimatorConditionMode::IF;
        c.OptEnum("mode", cd.Mode, kModes);
        if (!ModeFits(cd.Mode, p->Type)) refuse(c.PathOf("mode"), "does not fit parameter " + cd.Parameter);
        c.Opt("threshold", cd.Threshold);
        d.Conditions.push_back(cd);
      });
      for (const std::string& r : d.Resets) {
        const AnimatorParameterDef* p = out.FindParameter(r);
        if (!p || p->Type != AnimatorParameterType::TRIGGER)
          refuse(t.PathOf("resets"), "resets " + r + ", which is not a trigger");
      }
      // A negative exit time counts as none, so such a transition needs at least one condition.
      if (d.Conditions.empty() && d.ExitTime < 0)
        refuse(t.PathOf("to"), "transition to " + d.To + " has neither conditions nor an exit time");
      out.Transitions.push_back(std::move(d));
    });
    f.Finish("an animator table");
  } catch (const FieldError& e) {
    error = e.what();
    // Discards the half-read table so the caller gets an empty controller with the error. Only
    // FieldError becomes a false result; other exceptions pass through.
    out = {};
    return false;
  }
  return true;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
  std::string error;
  auto c = Load(path, error);
  if (!c) Log::Error(error);
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path, std::string& error) {
  // Entries are keyed by the path as spelled and stay for the life of the process, so later edits
  // to a file are not picked up. Failures are not stored, and the next call tries again.
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  std::ifstream in(path);
  // Opening a directory as a stream can succeed on some platforms, hence the separate test.
  if (!in || std::filesystem::is_directory(path)) {
    error = "Animator table not found: " + path;
    return nullptr;
  }
  // The false argument turns off parse exceptions; bad input yields a discarded value instead,
  // tested next.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    error = path + ": is not valid JSON";
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  if (!FromJson(j, *c, error, path)) return nullptr;
  cache[path] = c;
  return c;
}

bool AnimatorController::CheckAll(const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  // A missing folder passes, as there is nothing to check.
  if (!fs::is_directory(folder)) return true;
  std::vector<fs::path> tables;
  for (auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    const std::string suffix = "_animator.json";
    // The name must be longer than the suffix, so "customer_animator.json" matches but a bare
    // "_animator.json" is skipped. The size test also keeps the subtraction from wrapping below
    // zero.
    if (e.is_regular_file() && name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      tables.push_back(e.path());
  }
  // Directory iteration order is unspecified. Sorting makes the first table reported as broken the
  // same on each run, since checking stops there.
  std::sort(tables.begin(), tables.end());
  for (auto& t : tables)
    if (!Load(t.string(), error)) return false;
  return true;
}

}  // namespace tw
