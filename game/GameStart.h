#pragma once
// The one start-up of the game, shared by the executable, the benchmarks and the tests: every
// component type registered, the content read and checked as a whole (prefabs, scenes, UI
// layouts, animator tables, the character palette, the catalogue), the engine's systems, the
// save folder and the scene builder, then the first scene. A content error stops it with one
// line naming the file, the object and the field.
#include <string>
#include <vector>

namespace tw {
class Engine;
struct InputScriptEvent;
}  // namespace tw

namespace tillwick {

struct GameStartOptions {
  std::string ContentDir;  // the content folder (content/ of the source tree, or --content)
  std::string DataDir;     // the save folder; empty leaves it as it is
  // Events of an input script to play (none: no script player).
  const std::vector<tw::InputScriptEvent>* Script = nullptr;
  bool Physics = true;
  bool Navigation = true;
  bool Touch = false;  // start with the touch layout
  // The first scene, loaded last; empty loads none (the caller adds a window first, say).
  std::string Scene;
};

// Registers every component type and reads and checks the content folder, once per process and
// folder (later calls for the same folder return at once). The catalogue becomes IDManager's
// default. False with one line naming the first problem's file, object and field.
bool LoadGameContent(const std::string& contentDir, std::string& error);

// A ready game in `engine`: the content as above, the engine's systems, the save folder and the
// scene builder, and `options.Scene` if one is named. False with one line.
bool StartGame(tw::Engine& engine, const GameStartOptions& options, std::string& error);

}  // namespace tillwick
