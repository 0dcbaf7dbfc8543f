#pragma once
// A small store built from shapes, for looking at the renderer and for its benchmark: floor,
// walls, shelves with products, a placing hologram, an outlined box, texts, sun and lamps.
#include "engine/runtime/Scene.h"

namespace tw::render::demo {

// Builds the store into the scene; productCount products stand on the shelves.
void BuildStore(Scene& scene, int productCount);
// Only a camera and a sun: the empty baseline of the benchmark.
void BuildEmpty(Scene& scene);
// Price labels on the front edges of the store's shelf boards, one per slot, as many as asked
// (each a money text with smaller cents on a white plate).
void AddPriceLabels(Scene& scene, int count);

}  // namespace tw::render::demo

namespace tw {
class UICanvas;
}
namespace tw::render::demo {
// A panel with one of each widget, in the states worth looking at.
void BuildUi(UICanvas& canvas);
}  // namespace tw::render::demo
