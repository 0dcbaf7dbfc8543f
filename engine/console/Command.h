#pragma once
// One console command: a dotted name ("store.open"), a one-line help text, typed arguments and a
// handler that answers with lines of text or fails with a reason. The registry checks the
// arguments before the handler runs, so a handler only sees values of the types it asked for.
#include <functional>
#include <string>
#include <vector>

namespace tw {

enum class CommandArgType {
  INTEGER,  // a whole number: 3, -12
  NUMBER,   // a finite number: 2.5, -1e3
  WORD,     // one word without spaces: on, 08:30
  TEXT,     // a word or a quoted text with spaces: "Main Scene"
};

struct CommandArg {
  std::string Name;  // as the usage shows it: AMOUNT, HH:MM
  CommandArgType Type = CommandArgType::WORD;
  bool Optional = false;  // optional arguments come last
  // A word that must be one of these (on, off); shown in the usage as on|off.
  std::vector<std::string> Choices;

  static CommandArg Integer(std::string name, bool optional = false) { return {std::move(name), CommandArgType::INTEGER, optional, {}}; }
  static CommandArg Number(std::string name, bool optional = false) { return {std::move(name), CommandArgType::NUMBER, optional, {}}; }
  static CommandArg Word(std::string name, bool optional = false) { return {std::move(name), CommandArgType::WORD, optional, {}}; }
  static CommandArg Text(std::string name, bool optional = false) { return {std::move(name), CommandArgType::TEXT, optional, {}}; }
  static CommandArg OneOf(std::string name, std::vector<std::string> choices, bool optional = false) {
    return {std::move(name), CommandArgType::WORD, optional, std::move(choices)};
  }
};

// The checked arguments of one call, by position.
class CommandArgs {
 public:
  struct Value {
    std::string Text;
    long long Integer = 0;
    double Number = 0;
  };

  size_t Count() const { return m_Values.size(); }
  bool Has(size_t i) const { return i < m_Values.size(); }
  long long Integer(size_t i) const { return m_Values.at(i).Integer; }
  double Number(size_t i) const { return m_Values.at(i).Number; }
  const std::string& Text(size_t i) const { return m_Values.at(i).Text; }

  void Add(Value v) { m_Values.push_back(std::move(v)); }

 private:
  std::vector<Value> m_Values;
};

struct CommandResult {
  bool Ok = true;
  // The answer; when failed, one line with the reason (the registry puts the command's name in
  // front of a handler's reason).
  std::vector<std::string> Lines;

  static CommandResult Done(std::vector<std::string> lines = {}) { return {true, std::move(lines)}; }
  static CommandResult Fail(std::string reason) { return {false, {std::move(reason)}}; }
  const std::string& Error() const {
    static const std::string none;
    return Ok || Lines.empty() ? none : Lines.front();
  }
};

struct Command {
  using Handler = std::function<CommandResult(const CommandArgs&)>;

  std::string Name;
  std::string Help;
  std::vector<CommandArg> Args;
  Handler Run;

  // "money.add AMOUNT", "lights on|off", "day.finish [force]".
  std::string Usage() const;
};

}  // namespace tw
