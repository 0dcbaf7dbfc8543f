// Tillwick: the executable. Parses the command line, loads and checks the content, builds the
// first scene and runs frames, in a window or headless through the same frame loop.
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  tillwick::CommandLine cl;
  std::string error;
  if (!tillwick::CommandLine::Parse(argc, argv, cl, error)) {
    std::cerr << "tillwick: " << error << "\n";
    return 2;
  }
  if (cl.Help) {
    std::cout << tillwick::CommandLine::Usage();
    return 0;
  }
  return tillwick::RunGame(cl);
}
