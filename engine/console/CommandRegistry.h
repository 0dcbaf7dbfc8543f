#pragma once
// The commands of the game console and the members of its state report. Each subsystem registers
// its own commands and state members at start-up (the game does it once, with its component
// types); a command finds the objects it works on when it runs, so one registry serves every
// scene. Two commands are built in: `help [NAME]` and `state [KEY]`.
//
// A command line is the name followed by its arguments, separated by spaces; a quoted argument
// may hold spaces ("Main Scene"), with \" and \\ as escapes. An unknown command or a bad
// argument gives one line that says what is wrong, and nothing runs.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/console/Command.h"

namespace tw {

class CommandRegistry {
 public:
  using StateReporter = std::function<nlohmann::ordered_json()>;

  CommandRegistry();
  // The built-in commands hold on to this registry.
  CommandRegistry(const CommandRegistry&) = delete;
  CommandRegistry& operator=(const CommandRegistry&) = delete;

  // The registry of the process, filled by the game at start-up.
  static CommandRegistry& Get();

  // Adds a command, or replaces one of the same name (a later subsystem may take a name over).
  void Register(Command command);
  void Register(std::string name, std::string help, std::vector<CommandArg> args, Command::Handler run);
  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  const Command* Find(const std::string& name) const;
  // Every name, sorted.
  std::vector<std::string> Names() const;

  // A member of the state report. Members keep the order they were first added in; adding a key
  // again replaces its reporter in place. A reporter whose subsystem is not in the scene answers
  // null, so the report always has the same keys.
  void AddStateMember(const std::string& key, StateReporter reporter);
  std::vector<std::string> StateKeys() const;
  nlohmann::ordered_json State() const;

  // Parses, checks and runs one command line. An empty line does nothing and succeeds.
  CommandResult Execute(const std::string& line) const;

  // Candidates for the last word of a partly typed line: command names for the first word, and
  // for the arguments of help, state and commands with fixed choices, their names.
  std::vector<std::string> Complete(const std::string& line) const;

 private:
  CommandResult Help(const CommandArgs& args) const;
  CommandResult StateCommand(const CommandArgs& args) const;

  std::vector<Command> m_Commands;  // sorted by name
  std::vector<std::pair<std::string, StateReporter>> m_State;
};

}  // namespace tw
