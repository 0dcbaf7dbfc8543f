#pragma once
// Icons of products and furniture, rendered from their shapes into small textures the first time
// a UI image asks for "icon:<prefab name>". Each icon is drawn once by a pre-render camera into
// its own texture; until it is ready (and for prefabs without shapes) the UI shows a plain quad.
#include <osg/Camera>
#include <osg/Group>
#include <osg/Texture2D>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/ShapeBatches.h"
#include "render/UIDrawer.h"

namespace tw::render {

class KitTextures;

struct IconShape {
  ShapeKind Kind = ShapeKind::BOX;
  Vec3 Size{1, 1, 1};
  osg::Matrixf World;  // relative to the prefab's root
  Color BaseColor = Color::White();
  Color EmissiveColor = Color::Black();
  int MeshKey = 0;  // see MeshKeyOf
  std::string Texture;  // a kit texture or label, as ShapeRenderer's
  float TextureScale = 0;
};

// The shapes of a prefab; false when it has none or is unknown.
using IconShapeSource = std::function<bool(const std::string& prefab, std::vector<IconShape>& out)>;
// Reads a prefab of the content library by building it into a scratch scene that never wakes.
bool ContentIconShapes(const std::string& prefab, std::vector<IconShape>& out);

class IconRenderer {
 public:
  static constexpr const char* kPrefix = "icon:";
  explicit IconRenderer(IconShapeSource source = ContentIconShapes, int size = 128);

  // The scene's kit textures, for icons that wear them (none: plain colours).
  void SetKit(KitTextures* kit) { m_Kit = kit; }
  // Where shapes come from (the content library by default); icons made so far stay.
  void SetSource(IconShapeSource source) { m_Source = std::move(source); }
  // The group of icon cameras; goes into the drawn scene graph.
  osg::Group* Root() { return m_Root.get(); }
  // After a frame: icons drawn in it stop drawing; their textures are ready from then on.
  void AfterFrame(unsigned contextId);
  // For the UI: the texture of "icon:<prefab>", asking for it on first use.
  bool Lookup(const std::string& sprite, SpriteImage& out);
  size_t PendingCount() const;

 private:
  struct Icon {
    osg::ref_ptr<osg::Camera> Camera;
    osg::ref_ptr<osg::Texture2D> Texture;
    std::unique_ptr<ShapeBatches> Shapes;
    unsigned TextureId = 0;
    int FramesDrawn = 0;
    bool Empty = false;
  };
  Icon& Make(const std::string& prefab);

  IconShapeSource m_Source;
  int m_Size;
  osg::ref_ptr<osg::Group> m_Root;
  KitTextures* m_Kit = nullptr;
  std::map<std::string, Icon> m_Icons;
};

}  // namespace tw::render
