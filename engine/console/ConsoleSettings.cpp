/*
 * Loads the console's settings from console.json and holds the one copy the process uses.
 * LoadFromContent reads the file into a temporary through FromJson, has ConsoleView check the
 * overlay's layout, and then replaces Current(). Until that succeeds, readers of Current() see the
 * defaults or the last good settings.
 */
#include "engine/console/ConsoleSettings.h"

#include <filesystem>

#include "engine/console/ConsoleView.h"
#include "engine/content/ContentLibrary.h"
#include "engine/json/JsonFields.h"

namespace tw {

double ConsoleSettings::Limit(const std::string& name, double fallback) const {
  auto it = Limits.find(name);
  return it == Limits.end() ? fallback : it->second;
}

ConsoleSettings& ConsoleSettings::Current() {
  static ConsoleSettings settings;
  return settings;
}

bool ConsoleSettings::LoadFromContent(std::string& error) {
  const ContentLibrary& content = ContentLibrary::Get();
  // A missing console.json is not an error: whatever Current() holds stays in force.
  if (!std::filesystem::exists(content.Root() + "/console.json")) return true;
  try {
    ConsoleSettings settings;
    if (!FromJson(content.ReadJson("console.json"), settings, error)) return false;
    // The layout is read and checked only for an enabled console, so content that switches it off
    // may leave the layout file out.
    if (settings.Enabled && !ConsoleView::Check(content.ReadJson(settings.Layout), settings.Layout, error)) return false;
    Current() = std::move(settings);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool ConsoleSettings::FromJson(const nlohmann::json& json, ConsoleSettings& out, std::string& error) {
  try {
    JsonFields f(json, {"console.json", ""}, FieldRules::StrictRules());
    ConsoleSettings s;
    f.Opt("Enabled", s.Enabled);
    if (f.Opt("Layout", s.Layout) && s.Layout.empty()) f.Fail("Layout", "must name a layout file");
    if (f.Opt("ScrollBack", s.ScrollBack) && (s.ScrollBack < kMinScrollBack || s.ScrollBack > 100000))
      f.Fail("ScrollBack", "must be from " + std::to_string(kMinScrollBack) + " to 100000 lines");
    if (f.Opt("History", s.History) && (s.History < 1 || s.History > 10000)) f.Fail("History", "must be from 1 to 10000 lines");
    if (const nlohmann::json* limits = f.Take("Limits")) {
      if (!limits->is_object()) f.Fail("Limits", "must be an object of command names and numbers");
      for (auto it = limits->begin(); it != limits->end(); ++it) {
        double v = 0;
        const std::string path = f.PathOf("Limits." + it.key());
        if (ReadValue(*it, v, f, path) && !(v > 0)) f.Report(path, "must be above 0");
        s.Limits[it.key()] = v;
      }
    }
    f.Finish("the console settings");
    // Assigned after Finish has accepted the whole document, so a failed read leaves the caller's
    // settings untouched.
    out = std::move(s);
    return true;
  } catch (const FieldError& e) {
    error = e.what();
    return false;
  }
}

}  // namespace tw
