// A window on the demo store, for the window smoke test and for looking at the renderer by hand:
// render_demo [--scene "Main Scene"] [--seconds S] [--screenshot FILE] [--products N]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "render/WindowApp.h"
#include "tests/render/DemoScene.h"

int main(int argc, char** argv) {
  int products = 600;
  std::vector<const char*> args{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--products" && i + 1 < argc)
      products = std::atoi(argv[++i]);
    else
      args.push_back(argv[i]);
  }
  tw::render::AppOptions options;
  std::string error;
  if (!tw::render::ParseAppOptions(int(args.size()), args.data(), options, error)) {
    std::fprintf(stderr, "render_demo: %s\n", error.c_str());
    return 2;
  }
  if (options.Scene.empty()) options.Scene = "Main Scene";
  tw::Engine engine;
  engine.SetSceneBuilder([products](tw::Scene& scene, const std::string& name) {
    if (name != "Main Scene") return false;
    tw::render::demo::BuildStore(scene, products);
    return true;
  });
  tw::render::WindowApp app(engine);
  if (!app.Start(options)) return 3;
  app.GetWindow().SetFrameTimeOverlay(true);
  return app.Run();
}
