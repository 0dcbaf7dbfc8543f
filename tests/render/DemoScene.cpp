/*
 * Builds fixed scenes from simple shapes, lights and world text for the renderer to draw. Nothing
 * is random, so the same counts give the same scene. The two scene builders share one camera and
 * sun, and each public function makes its objects inside one batch. The price labels are a
 * separate pass that adds no camera or shelves; it repeats the shelf grid's numbers, so a change
 * to the spacing has to be made in both places.
 */
#include "tests/render/DemoScene.h"

#include <cmath>
#include <cstdio>

#include "engine/graphics/Renderables.h"

namespace tw::render::demo {
namespace {

// The size goes to the renderer and leaves the transform's scale alone. The position is local, so
// it is relative to the parent when one is given. The scene creates the object; the pointer is for
// further changes.
GameObject* Shape(Scene& s, const char* name, ShapeKind kind, Vec3 pos, Vec3 size, Color color, Transform* parent = nullptr) {
  GameObject* o = s.CreateObject(name, parent);
  o->GetTransform().SetLocalPosition(pos);
  auto* r = o->AddComponent<ShapeRenderer>();
  r->Kind = kind;
  r->Size = size;
  r->BaseColor = color;
  return o;
}

void CameraAndSun(Scene& s) {
  GameObject* cam = s.CreateObject("Main Camera");
  cam->Tag = "MainCamera";
  // The camera stands in front of the store at about eye height and is tilted 12 degrees; the
  // shelves begin at z = 3.
  cam->GetTransform().SetPosition({0, 1.7f, -6});
  cam->GetTransform().SetEulerAngles({12, 0, 0});
  cam->AddComponent<Camera>();
  GameObject* sun = s.CreateObject("Sun");
  sun->GetTransform().SetEulerAngles({50, 30, 0});
  auto* l = sun->AddComponent<Light>();
  l->Type = LightType::DIRECTIONAL;
  l->IsSun = true;
  l->UseColorTemperature = true;
  l->ColorTemperature = 5200;
  l->Intensity = 0.9f;
}

}  // namespace

void BuildEmpty(Scene& s) {
  s.BeginBatch();
  CameraAndSun(s);
  s.EndBatch();
}

// Makes only as many shelves as the products need, up to 160 on each; a count of 0 or less gives
// the room and the loose objects without shelves.
void BuildStore(Scene& s, int productCount) {
  s.BeginBatch();
  CameraAndSun(s);
  Shape(s, "Floor", ShapeKind::PLANE, {0, 0, 2}, {14, 1, 18}, {0.62f, 0.6f, 0.56f});
  Shape(s, "Back Wall", ShapeKind::BOX, {0, 1.5f, 11}, {14, 3, 0.2f}, {0.85f, 0.82f, 0.74f});
  Shape(s, "Left Wall", ShapeKind::BOX, {-7, 1.5f, 4}, {0.2f, 3, 14}, {0.8f, 0.78f, 0.72f});
  const Color palette[] = {{0.9f, 0.2f, 0.2f}, {0.2f, 0.6f, 0.9f}, {0.95f, 0.8f, 0.2f}, {0.3f, 0.75f, 0.35f}, {0.9f, 0.5f, 0.15f}};
  // Shelves in rows, four levels each, products in a grid on every level.
  int placed = 0;
  const int perLevel = 40, levels = 4;
  for (int shelf = 0; placed < productCount; ++shelf) {
    // Six shelves to a row, 2 apart, with rows 1.5 apart: shelf 7 stands at x = -3, z = 4.5. Six
    // rows, or 5760 products, fit in front of the back wall at z = 11.
    float x = -5.0f + float(shelf % 6) * 2.0f;
    float z = 3.0f + float(shelf / 6) * 1.5f;
    GameObject* unit = Shape(s, "Shelf", ShapeKind::BOX, {x, 0.9f, z}, {1.8f, 1.8f, 0.05f}, {0.5f, 0.5f, 0.55f});
    for (int level = 0; level < levels && placed < productCount; ++level) {
      float y = 0.2f + float(level) * 0.45f;
      Shape(s, "Board", ShapeKind::BOX, {x, y - 0.02f, z - 0.25f}, {1.8f, 0.03f, 0.5f}, {0.7f, 0.7f, 0.72f});
      // The count can run out in the middle of a board: 50 products fill the first with 40 and
      // leave 10 on the second.
      for (int i = 0; i < perLevel && placed < productCount; ++i, ++placed) {
        // Ten columns by four rows: product 23 is in column 3, row 2, at x - 0.266 and z - 0.21.
        float px = x - 0.8f + float(i % 10) * 0.178f;
        float pz = z - 0.45f + float(i / 10) * 0.12f;
        ShapeKind kind = (shelf % 3 == 1) ? ShapeKind::CYLINDER : ShapeKind::BOX;
        // Shapes are placed by their centre, so half the height of 0.18 is added to stand the
        // product on its board. A level has one colour, and the next level takes the next in the
        // palette.
        Shape(s, "Product", kind, {px, y + 0.09f, pz}, {0.1f, 0.18f, 0.08f}, palette[(shelf + level) % 5]);
      }
    }
    (void)unit;
  }
  // The placing hologram, a picked box with its outline, a few other kinds.
  Shape(s, "Hologram", ShapeKind::BOX, {1.2f, 0.5f, 0.2f}, {1, 1, 0.6f}, {0.2f, 1, 0.3f, 0.35f});
  GameObject* box = Shape(s, "Box", ShapeKind::BOX, {-1.3f, 0.3f, 0.0f}, {0.6f, 0.6f, 0.6f}, {0.72f, 0.55f, 0.35f});
  box->GetTransform().SetEulerAngles({0, 25, 0});
  box->GetComponent<ShapeRenderer>()->Outlined = true;
  Shape(s, "Ball", ShapeKind::SPHERE, {-0.2f, 0.25f, -1}, {0.5f, 0.5f, 0.5f}, {0.9f, 0.9f, 0.95f});
  Shape(s, "Customer", ShapeKind::CAPSULE, {2.8f, 0.9f, 1}, {0.5f, 1.8f, 0.5f}, {0.3f, 0.35f, 0.7f});
  Shape(s, "Cone", ShapeKind::CONE, {0.5f, 0.3f, -1.6f}, {0.4f, 0.6f, 0.4f}, {1, 0.5f, 0.1f});
  GameObject* lamp = Shape(s, "Lamp", ShapeKind::SPHERE, {0, 2.7f, 2}, {0.2f, 0.2f, 0.2f}, {1, 1, 0.9f});
  // The glow only makes the sphere itself look lit; the point light added to the same object
  // lights what is around it.
  lamp->GetComponent<ShapeRenderer>()->EmissiveColor = {1, 0.95f, 0.8f};
  auto* light = lamp->AddComponent<Light>();
  light->Type = LightType::POINT;
  light->Range = 6;
  light->Intensity = 1.2f;
  light->LightColor = {1, 0.9f, 0.7f};
  GameObject* tag = s.CreateObject("Price Tag");
  tag->GetTransform().SetPosition({-1.3f, 0.75f, -0.31f});
  auto* text = tag->AddComponent<WorldText>();
  text->Text = "<b>$12</b><size=70%>.50</size>";
  text->FontSize = 0.14f;
  text->BackgroundColor = {1, 1, 1, 0.9f};
  GameObject* bubble = s.CreateObject("Speech");
  bubble->GetTransform().SetPosition({2.8f, 2.1f, 1});
  auto* speech = bubble->AddComponent<WorldText>();
  speech->Text = "Too expensive! €";
  speech->FontSize = 0.18f;
  speech->FaceCamera = true;
  speech->TextColor = {0.1f, 0.1f, 0.1f};
  speech->BackgroundColor = {1, 0.97f, 0.85f, 1};
  s.EndBatch();
}

void AddPriceLabels(Scene& s, int count) {
  s.BeginBatch();
  for (int i = 0; i < count; ++i) {
    // The shelf rows of BuildStore: six shelves a row, four boards each, five slots a board.
    int slot = i % 5, level = (i / 5) % 4, shelf = i / 20;
    // Label 47 is slot 2 on level 1 of shelf 2, which gives x = -1, y = 0.6, z = 2.48. The last
    // offset puts it 0.02 in front of the board's edge.
    float x = -5.0f + float(shelf % 6) * 2.0f - 0.72f + float(slot) * 0.36f;
    float z = 3.0f + float(shelf / 6) * 1.5f - 0.52f;
    float y = 0.2f + float(level) * 0.45f - 0.05f;
    GameObject* o = s.CreateObject("Price Label");
    o->GetTransform().SetPosition({x, y, z});
    auto* text = o->AddComponent<WorldText>();
    // The multipliers spread the prices without chance: label 47 costs $8.39. Dollars stay within
    // 1 to 23 and cents within 0 to 99, so the text fits the buffer easily.
    int dollars = 1 + (i * 7) % 23, cents = (i * 37) % 100;
    char buf[48];
    std::snprintf(buf, sizeof buf, "$%d.<size=0.032>%02d", dollars, cents);
    text->Text = buf;
    text->FontSize = 0.04f;
    text->BackgroundColor = {1, 1, 1, 1};
  }
  s.EndBatch();
}

}  // namespace tw::render::demo
