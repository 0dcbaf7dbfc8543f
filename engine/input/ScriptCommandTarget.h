#pragma once
// What input scripts need to run a console command, without the input model knowing the
// console: the console implements it, and the script player finds it among the engine's systems.
#include <string>

namespace tw {

class ScriptCommandTarget {
 public:
  virtual ~ScriptCommandTarget() = default;
  // Runs one command line of the script at `scriptLine`; the console reports and logs the answer.
  virtual void RunScriptCommand(const std::string& line, int scriptLine) = 0;
};

}  // namespace tw
