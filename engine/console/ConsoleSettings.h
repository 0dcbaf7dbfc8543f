#pragma once
// The console's content setting (content/console.json): whether the console is there at all (a
// build shipped to players switches it off), the overlay's layout, how much it keeps, and the
// limits commands put on what they accept.
//
//   { "Enabled": true, "Layout": "ui/console.json", "ScrollBack": 500, "History": 100,
//     "Limits": { "money.add": 1000000, "time.scale": 100 } }
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace tw {

struct ConsoleSettings {
  bool Enabled = true;
  std::string Layout = "ui/console.json";  // relative to the content folder
  int ScrollBack = 500;                    // lines the overlay keeps (at least 200)
  int History = 100;                       // command lines Up and Down go back through
  std::map<std::string, double> Limits;

  static constexpr int kMinScrollBack = 200;

  // A command's limit by its name, or the fallback when content sets none.
  double Limit(const std::string& name, double fallback) const;

  // The settings of the process (defaults until the game loads its content).
  static ConsoleSettings& Current();
  // Reads console.json of the content library's folder, when there is one, into Current() and
  // checks the overlay's layout with it, so a broken overlay stops the game at start like every
  // other screen. False with one line naming the file and the field.
  static bool LoadFromContent(std::string& error);
  // False with a message naming the file and the field for a value of the wrong type or range,
  // or a field no setting has.
  static bool FromJson(const nlohmann::json& json, ConsoleSettings& out, std::string& error);
};

}  // namespace tw
