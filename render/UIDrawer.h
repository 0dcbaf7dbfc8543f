#pragma once
// Draws the UI model (engine/ui) with ImGui draw lists. The model owns every state (pressed,
// focus, scroll, values); this only paints what DrawList() says, back to front, in window
// pixels (reference pixels times the canvas scale).
#include <functional>
#include <string>

#include "engine/runtime/Math.h"

struct ImDrawList;
struct ImFont;
namespace tw {
class UICanvas;
class UIElement;
}

namespace tw::render {

class Window;

// A sprite by name as a texture and its UV rect; false when unknown (a coloured quad is drawn).
struct SpriteImage {
  void* Texture = nullptr;
  Vec2 Uv0{0, 0}, Uv1{1, 1};
};
using SpriteLookup = std::function<bool(const std::string& sprite, SpriteImage& out)>;

// Turns the vertices added to the list from index `start` on by `degrees` counter-clockwise on
// screen (window pixels, y down) about `pivot`: how a UI element's Rotation is drawn.
void TurnVertices(ImDrawList* list, int start, Vec2 pivot, float degrees);

class UIDrawer {
 public:
  explicit UIDrawer(Window& window) : m_Window(window) {}

  // Draws the canvas as last laid out; `time` (seconds, real) blinks the caret.
  void Draw(const UICanvas& canvas, ImDrawList* list, double time);
  SpriteLookup Sprites;

 private:
  void DrawElement(const UIElement& e, float alpha, ImDrawList* dl, float scale, double time);
  Window& m_Window;
};

}  // namespace tw::render
