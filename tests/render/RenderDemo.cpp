// A window on the demo store, for looking at the renderer by hand. It takes the game's command
// line (--seconds, --fixed-dt, --fps, --size, --fullscreen, --screenshot, ...) and its own
// --products N and --no-ui:
//   render_demo [--seconds S] [--screenshot FILE] [--products N] [--no-ui]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "app/CommandLine.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/ui/UICanvas.h"
#include "engine/runtime/Log.h"
#include "render/CoordinateSystem.h"
#include "render/WindowApp.h"
#include "tests/render/DemoScene.h"

int main(int argc, char** argv) {
  int products = 600;
  bool ui = true;
  std::vector<const char*> args{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--products" && i + 1 < argc)
      products = std::atoi(argv[++i]);
    else if (std::string(argv[i]) == "--no-ui")
      ui = false;
    else
      args.push_back(argv[i]);
  }
  tillwick::CommandLine cl;
  std::string error;
  if (!tillwick::CommandLine::Parse(int(args.size()), args.data(), cl, error)) {
    std::fprintf(stderr, "render_demo: %s\n", error.c_str());
    return 2;
  }
  tw::Engine engine;
  engine.SetSceneBuilder([products](tw::Scene& scene, const std::string& name) {
    if (name != "Main Scene") return false;
    tw::render::demo::BuildStore(scene, products);
    return true;
  });
  engine.AddSystem(std::make_unique<tw::Input>(), tw::kInputPriority);
  auto canvas = std::make_unique<tw::UICanvas>();
  if (ui) tw::render::demo::BuildUi(*canvas);
  engine.AddSystem(std::move(canvas));
  tw::render::WindowApp app(engine);
  tw::render::AppOptions options;
  options.Window.Width = cl.Width;
  options.Window.Height = cl.Height;
  options.Window.Fullscreen = cl.Fullscreen;
  if (!app.Start(options)) return 3;
  // The demo has no content library: every icon is a cereal box with a can beside it.
  app.Render()->Icons().SetSource([](const std::string&, std::vector<tw::render::IconShape>& out) {
    out.push_back({tw::ShapeKind::BOX, {0.3f, 0.4f, 0.1f}, tw::render::WorldMatrix({-0.05f, 0, 0}, {}, {0.3f, 0.4f, 0.1f}), {0.9f, 0.35f, 0.2f}, tw::Color::Black(), 0, "", 0});
    out.push_back({tw::ShapeKind::CYLINDER, {0.12f, 0.18f, 0.12f}, tw::render::WorldMatrix({0.18f, -0.11f, -0.08f}, {}, {0.12f, 0.18f, 0.12f}), {0.2f, 0.5f, 0.9f}, tw::Color::Black(), 0, "", 0});
    return true;
  });
  app.GetWindow().SetFrameTimeOverlay(true);
  if (!engine.LoadScene("Main Scene")) return 3;
  tw::FrameLoopOptions loop;
  loop.Seconds = cl.Seconds;
  loop.Frames = cl.Frames;
  loop.FixedDt = cl.FixedDt;
  loop.FrameRateLimit = cl.FrameRateLimit;
  tw::RunFrames(engine, loop, [&app] { return app.PumpEvents(); });
  if (!cl.Screenshot.empty() && !app.SaveScreenshot(cl.Screenshot)) return 1;
  return 0;
}
