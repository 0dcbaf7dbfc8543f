#pragma once
// Installs the engine systems every run needs, in their phase priorities, so the app, the
// window and the tests all get the same set.
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

namespace tw {

struct InputScriptEvent;

struct EngineSetupOptions {
  // Events of an input script to play (none: no script player).
  const std::vector<InputScriptEvent>* Script = nullptr;
  bool Physics = true;
  bool Navigation = true;
};

void InstallSystems(Engine& engine, const EngineSetupOptions& options = {});

// Registers the component types of every engine library for content files.
void RegisterAllEngineComponents();




}  // namespace tw
