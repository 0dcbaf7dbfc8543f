#include "engine/console/ConsoleSettings.h"

#include <cmath>

namespace tw {

double ConsoleSettings::Limit(const std::string& name, double fallback) const {
  auto it = Limits.find(name);
  return it == Limits.end() ? fallback : it->second;
}

ConsoleSettings& ConsoleSettings::Current() {
  static ConsoleSettings settings;
  return settings;
}

bool ConsoleSettings::FromJson(const nlohmann::json& json, ConsoleSettings& out, std::string& error) {
  if (!json.is_object()) {
    error = "the console settings are not an object";
    return false;
  }
  ConsoleSettings s;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = *it;
    auto bad = [&](const std::string& what) {
      error = "field \"" + key + "\" " + what;
      return false;
    };
    if (key == "comment") continue;
    if (key == "Enabled") {
      if (!v.is_boolean()) return bad("must be true or false");
      s.Enabled = v.get<bool>();
    } else if (key == "Layout") {
      if (!v.is_string() || v.get<std::string>().empty()) return bad("must name a layout file");
      s.Layout = v.get<std::string>();
    } else if (key == "ScrollBack") {
      if (!v.is_number_integer() || v.get<long long>() < kMinScrollBack || v.get<long long>() > 100000)
        return bad("must be a whole number of lines from " + std::to_string(kMinScrollBack) + " to 100000");
      s.ScrollBack = v.get<int>();
    } else if (key == "History") {
      if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 10000)
        return bad("must be a whole number of lines from 1 to 10000");
      s.History = v.get<int>();
    } else if (key == "Limits") {
      if (!v.is_object()) return bad("must be an object of command names and numbers");
      for (auto l = v.begin(); l != v.end(); ++l) {
        if (!l->is_number() || !std::isfinite(l->get<double>()) || l->get<double>() <= 0) {
          error = "field \"Limits\" member \"" + l.key() + "\" must be a number above 0";
          return false;
        }
        s.Limits[l.key()] = l->get<double>();
      }
    } else {
      return bad("is not a console setting");
    }
  }
  out = std::move(s);
  return true;
}

}  // namespace tw
