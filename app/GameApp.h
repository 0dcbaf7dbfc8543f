#pragma once
#include "app/CommandLine.h"

namespace tillwick {
// Runs the game as the command line says; returns the process exit status.
int RunGame(const CommandLine& cl);
}  // namespace tillwick
