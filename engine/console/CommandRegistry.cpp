/*
 * Keeps the console's commands and state reporters, and turns a typed line into a checked handler
 * call. Execute splits the line into tokens, finds the command, checks the argument count and then
 * each value, and only then runs the handler; any failure comes back as a result with one reason.
 * The command list stays sorted by name because lookup is a binary search, while state members
 * keep the order they were added in. Help, completion and usage texts are derived from the same
 * command descriptions that the checks use.
 */
#include "engine/console/CommandRegistry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/console/JsonText.h"

namespace tw {

namespace {

struct Token {
  std::string Text;
  bool Quoted = false;
};

// Words and quoted texts; false with a reason for an unterminated quote.
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    Token t;
    // A quote opens a quoted text only at the start of a token; inside a bare word it is an
    // ordinary character, so ab"c stays one word.
    if (c == '"') {
      t.Quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        // A backslash takes the next character literally, whatever it is: \" gives a quote and \n
        // gives the letter n.
        if (d == '\\' && i < line.size()) {
          t.Text += line[i++];
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          t.Text += d;
        }
      }
      if (!closed) {
        error = "a quoted text has no closing quote";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n') t.Text += line[i++];
    }
    // An empty pair of quotes still makes a token, so an empty text can be passed as an argument.
    out.push_back(std::move(t));
  }
  return true;
}

const char* TypeName(CommandArgType t) {
  switch (t) {
    case CommandArgType::INTEGER: return "a whole number";
    case CommandArgType::NUMBER: return "a number";
    case CommandArgType::WORD: return "a word";
    case CommandArgType::TEXT: return "a text (in quotes when it has spaces)";
  }
  return "a word";
}

// Three words come out as "a, b or c", two as "a or b".
std::string JoinOr(const std::vector<std::string>& words) {
  std::string s;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) s += i + 1 == words.size() ? " or " : ", ";
    s += words[i];
  }
  return s;
}

// Checks one argument; empty on success, else the reason (without the command's name).
std::string Check(const CommandArg& arg, const Token& token, CommandArgs::Value& value) {
  value.Text = token.Text;
  const std::string& s = token.Text;
  const std::string quoted = "'" + s + "'";
  switch (arg.Type) {
    case CommandArgType::INTEGER: {
      const char* b = s.data();
      const char* e = b + s.size();
      // std::from_chars does not accept a leading plus, so it is skipped here to let +5 through.
      if (b != e && *b == '+') ++b;
      auto r = std::from_chars(b, e, value.Integer);
      if (r.ec == std::errc::result_out_of_range) return quoted + " is out of range";
      // The whole token must be consumed; without the end check 12abc would pass as 12.
      if (s.empty() || r.ec != std::errc() || r.ptr != e) return quoted + " is not a whole number";
      // Fills both fields, so a handler may read a whole number through Number as well.
      value.Number = double(value.Integer);
      return {};
    }
    case CommandArgType::NUMBER: {
      const char* b = s.data();
      const char* e = b + s.size();
      if (b != e && *b == '+') ++b;
      auto r = std::from_chars(b, e, value.Number);
      if (r.ec == std::errc::result_out_of_range && r.ptr == e) return quoted + " is out of range";
      if (s.empty() || r.ec != std::errc() || r.ptr != e) return quoted + " is not a number";
      // std::from_chars also parses inf and nan, which must not reach a handler.
      if (!std::isfinite(value.Number)) return quoted + " is not a finite number";
      return {};
    }
    case CommandArgType::WORD:
      // A quoted token can be empty or hold spaces, so a word still has to be checked: "Main
      // Scene" is refused here.
      if (s.empty() || s.find_first_of(" \t") != std::string::npos) return quoted + " is not one word";
      if (!arg.Choices.empty() && std::find(arg.Choices.begin(), arg.Choices.end(), s) == arg.Choices.end())
        return quoted + " is not " + JoinOr(arg.Choices);
      return {};
    case CommandArgType::TEXT:
      return {};
  }
  return {};
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

// Appended piece by piece: GCC 12 warns wrongly about concatenated temporaries in release builds.
std::string Command::Usage() const {
  std::string u = Name;
  for (const CommandArg& a : Args) {
    u += ' ';
    if (a.Optional) u += '[';
    if (a.Choices.empty()) {
      u += a.Name;
    } else {
      for (size_t i = 0; i < a.Choices.size(); ++i) {
        if (i) u += '|';
        u += a.Choices[i];
      }
    }
    if (a.Optional) u += ']';
  }
  return u;
}

CommandRegistry::CommandRegistry() {
  Register("help", "lists the commands; help NAME tells about one, help PREFIX lists a group",
           {CommandArg::Word("NAME", true)}, [this](const CommandArgs& a) { return Help(a); });
  Register("state", "prints the game's state as JSON; state KEY prints one member",
           {CommandArg::Word("KEY", true)}, [this](const CommandArgs& a) { return StateCommand(a); });
}

CommandRegistry& CommandRegistry::Get() {
  // Created on the first call, so the built-in commands are in place before a caller can register
  // its own.
  static CommandRegistry registry;
  return registry;
}

// Inserts at the sorted position, which Find and Names rely on. Inserting can move the stored
// commands, so a pointer from Find should not be kept across a Register call.
void CommandRegistry::Register(Command command) {
  auto it = std::lower_bound(m_Commands.begin(), m_Commands.end(), command.Name,
                             [](const Command& c, const std::string& n) { return c.Name < n; });
  if (it != m_Commands.end() && it->Name == command.Name)
    *it = std::move(command);
  else
    m_Commands.insert(it, std::move(command));
}

void CommandRegistry::Register(std::string name, std::string help, std::vector<CommandArg> args, Command::Handler run) {
  Register(Command{std::move(name), std::move(help), std::move(args), std::move(run)});
}

const Command* CommandRegistry::Find(const std::string& name) const {
  auto it = std::lower_bound(m_Commands.begin(), m_Commands.end(), name,
                             [](const Command& c, const std::string& n) { return c.Name < n; });
  // The search returns the first name not less than the wanted one, which may be a different name,
  // hence the comparison.
  return it != m_Commands.end() && it->Name == name ? &*it : nullptr;
}

std::vector<std::string> CommandRegistry::Names() const {
  std::vector<std::string> names;
  for (const Command& c : m_Commands) names.push_back(c.Name);
  return names;
}

void CommandRegistry::AddStateMember(const std::string& key, StateReporter reporter) {
  // A plain search rather than a sorted list, because the order of this list is the order of the
  // report.
  for (auto& [k, r] : m_State)
    if (k == key) {
      r = std::move(reporter);
      return;
    }
  m_State.emplace_back(key, std::move(reporter));
}

std::vector<std::string> CommandRegistry::StateKeys() const {
  std::vector<std::string> keys;
  for (auto& [k, r] : m_State) keys.push_back(k);
  return keys;
}

nlohmann::ordered_json CommandRegistry::State() const {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  for (auto& [key, reporter] : m_State) {
    try {
      state[key] = reporter ? reporter() : nullptr;
    } catch (const std::exception&) {
      state[key] = nullptr;  // a broken member must not hide the rest of the report
    }
  }
  return state;
}

CommandResult CommandRegistry::Execute(const std::string& line) const {
  std::vector<Token> tokens;
  std::string error;
  // No command name is known yet, so this reason goes out without the prefix that fail adds.
  if (!Tokenize(line, tokens, error)) return CommandResult::Fail(error);
  if (tokens.empty()) return CommandResult::Done();
  const std::string& name = tokens[0].Text;
  const Command* command = Find(name);
  if (!command) return CommandResult::Fail("unknown command '" + name + "'; try help");
  auto fail = [&](const std::string& reason) { return CommandResult::Fail(name + ": " + reason); };

  const auto& params = command->Args;
  size_t given = tokens.size() - 1;
  // Comparing counts is enough only because optional arguments come last; a required one after an
  // optional one would be matched to the wrong position.
  size_t required = size_t(std::count_if(params.begin(), params.end(), [](const CommandArg& a) { return !a.Optional; }));
  if (given < required) {
    std::string missing;
    // Starts at the first position not filled: with two required arguments and one given, only the
    // second is named.
    for (size_t i = given; i < params.size(); ++i)
      if (!params[i].Optional) missing += (missing.empty() ? "" : " ") + params[i].Name;
    return fail("needs " + missing + " (usage: " + command->Usage() + ")");
  }
  if (given > params.size()) {
    if (params.empty()) return fail("takes no arguments");
    std::string hint;
    // An unquoted Main Scene arrives as two tokens, a likely cause of the surplus when the last
    // argument is a text.
    if (params.back().Type == CommandArgType::TEXT) hint = "; put a text with spaces in quotes";
    return fail("too many arguments (usage: " + command->Usage() + ")" + hint);
  }
  CommandArgs args;
  for (size_t i = 0; i < given; ++i) {
    CommandArgs::Value v;
    std::string reason = Check(params[i], tokens[i + 1], v);
    if (!reason.empty()) return fail(reason);
    // Omitted optional arguments are not added, so a handler must ask Has(i) before reading one.
    args.Add(std::move(v));
  }
  // Calling an empty std::function would throw std::bad_function_call; this gives a plain answer
  // instead.
  if (!command->Run) return fail("does nothing in this build");
  CommandResult result;
  // Exceptions derived from std::exception become a failed result; other thrown types pass on to
  // the caller.
  try {
    result = command->Run(args);
  } catch (const std::exception& e) {
    return fail(std::string("failed: ") + e.what());
  }
  if (!result.Ok) {
    if (result.Lines.empty()) result.Lines.push_back("failed");
    // A failure is exactly one line: further lines from the handler are dropped, and an empty
    // answer has just been given a default reason.
    result.Lines.resize(1);
    result.Lines[0] = name + ": " + result.Lines[0];
  }
  return result;
}

CommandResult CommandRegistry::Help(const CommandArgs& args) const {
  // Not padded into columns: the overlay's letters are not all of one width.
  auto listing = [](const std::vector<const Command*>& commands) {
    std::vector<std::string> lines;
    for (const Command* c : commands) lines.push_back(c->Usage() + " \u2014 " + c->Help);
    return lines;
  };
  if (!args.Has(0)) {
    std::vector<const Command*> all;
    for (const Command& c : m_Commands) all.push_back(&c);
    return CommandResult::Done(listing(all));
  }
  const std::string& name = args.Text(0);
  // An exact name wins over a group: if both day and day.finish exist, "help day" describes only
  // day.
  if (const Command* c = Find(name)) {
    std::vector<std::string> lines{c->Usage(), "  " + c->Help};
    for (const CommandArg& a : c->Args) {
      std::string what = a.Choices.empty() ? TypeName(a.Type) : JoinOr(a.Choices);
      lines.push_back("  " + a.Name + ": " + what + (a.Optional ? ", optional" : ""));
    }
    return CommandResult::Done(std::move(lines));
  }
  // A group: "help day" lists day.finish and day.next.
  std::vector<const Command*> group;
  // The added dot keeps "help day" from matching a name such as daylight.on.
  for (const Command& c : m_Commands)
    if (StartsWith(c.Name, name + ".")) group.push_back(&c);
  if (!group.empty()) return CommandResult::Done(listing(group));
  return CommandResult::Fail("unknown command '" + name + "'; try help");
}

CommandResult CommandRegistry::StateCommand(const CommandArgs& args) const {
  if (!args.Has(0)) return CommandResult::Done(JsonLines(State()));
  const std::string& key = args.Text(0);
  for (auto& [k, reporter] : m_State) {
    if (k != key) continue;
    nlohmann::ordered_json member = nlohmann::ordered_json::object();
    // Not guarded as in State: an exception from the reporter reaches Execute, which reports it as
    // a failure of the state command.
    member[k] = reporter ? reporter() : nullptr;
    return CommandResult::Done(JsonLines(member, false));
  }
  std::string keys;
  for (auto& [k, r] : m_State) keys += (keys.empty() ? "" : ", ") + k;
  return CommandResult::Fail("no member '" + key + "'; the members are " + keys);
}

// Splits on blanks only and does not interpret quotes, so a quoted text with spaces counts as
// several words.
std::vector<std::string> CommandRegistry::Complete(const std::string& line) const {
  // The words typed so far; a line ending in a space starts a new, empty word.
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  // Added even when empty: "help " becomes the words help and an empty one, and an empty prefix
  // matches every candidate.
  words.push_back(word);
  const std::string& last = words.back();
  std::vector<std::string> pool;
  if (words.size() == 1) {
    pool = Names();
  } else if (const Command* c = Find(words[0])) {
    // Position of the argument being typed: "lights o" has two words, so it is argument 0.
    size_t arg = words.size() - 2;
    // The built-in commands declare no fixed choices, since their candidates grow with what is
    // registered; they are looked up at the time of the call.
    if (c->Name == "help" && arg == 0) pool = Names();
    else if (c->Name == "state" && arg == 0) pool = StateKeys();
    else if (arg < c->Args.size()) pool = c->Args[arg].Choices;
  }
  std::vector<std::string> out;
  for (const std::string& p : pool)
    if (StartsWith(p, last)) out.push_back(p);
  // Fixed choices and state keys come in their own order, so the result is sorted here for all
  // sources.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace tw
