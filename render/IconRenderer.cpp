/*
 * Draws small pictures of prefabs for the UI. The first Lookup of an "icon:" name collects the
 * prefab's shapes and sets up a camera that renders them into a texture; that call and later ones
 * return false until AfterFrame finds the texture in the graphics context. AfterFrame then drops
 * the camera and the shapes and keeps the texture, so an icon costs drawing time only until it is
 * ready. For this the group from Root must be in the drawn scene graph, and AfterFrame must be
 * called after frames with the context they were drawn in.
 */
#include "render/IconRenderer.h"

#include "render/KitMesh.h"
#include "render/KitTextures.h"
#include "render/LitShaders.h"

#include <osg/CullFace>
#include <osg/Uniform>
#include <algorithm>

#include "engine/content/ContentLibrary.h"
#include "engine/runtime/Scene.h"
#include "render/CoordinateSystem.h"
#include "render/Shaders.h"
#include "render/ShapeMesh.h"

namespace tw::render {

// Appends to out one entry for each visible ShapeRenderer under the prefab's root. The values are
// copied, because the scratch scene and its objects end with this function.
bool ContentIconShapes(const std::string& prefab, std::vector<IconShape>& out) {
  ContentLibrary& content = ContentLibrary::Get();
  if (!content.HasPrefab(prefab)) return false;
  Scene scratch{"Icon"};
  // An open batch keeps the copy asleep: no component of it runs or registers anywhere.
  scratch.BeginBatch();
  GameObject* root = content.Instantiate(prefab, scratch);
  if (root) {
    for (ShapeRenderer* r : root->GetComponentsInChildren<ShapeRenderer>(true)) {
      if (!r->Visible) continue;
      const Transform& t = r->GetTransform();
      IconShape s;
      s.Kind = r->Kind;
      s.Size = r->Size;
      s.MeshKey = MeshKeyOf(*r);
      s.Texture = r->Texture;
      s.TextureScale = r->TextureScale;
      // Row-vector order: the shape's own offset, rotation and scale apply first, then its
      // object's pose in the scratch scene. Swapping the factors would move shapes that sit on
      // rotated or scaled objects.
      s.World = WorldMatrix(r->Offset, r->Rotation, ShapeScale(r->Kind, r->Size)) *
                WorldMatrix(t.Position(), t.Rotation(), t.LossyScale());
      s.BaseColor = r->BaseColor;
      s.EmissiveColor = r->EmissiveColor;
      out.push_back(s);
    }
  }
  return !out.empty();
}

IconRenderer::IconRenderer(IconShapeSource source, int size) : m_Source(std::move(source)), m_Size(size) {
  m_Root = new osg::Group;
  m_Root->setName("tw_icons");
}

// Creates the map entry before asking the source, so a prefab without shapes is remembered as
// Empty and not asked for again. The returned reference stays valid as more icons are added, since
// std::map does not move its elements.
IconRenderer::Icon& IconRenderer::Make(const std::string& prefab) {
  Icon& icon = m_Icons[prefab];
  std::vector<IconShape> shapes;
  if (!m_Source || !m_Source(prefab, shapes)) {
    icon.Empty = true;
    return icon;
  }
  icon.Texture = new osg::Texture2D;
  icon.Texture->setTextureSize(m_Size, m_Size);
  icon.Texture->setInternalFormat(GL_RGBA8);
  icon.Texture->setSourceFormat(GL_RGBA);
  icon.Texture->setSourceType(GL_UNSIGNED_BYTE);
  icon.Texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::LINEAR);
  icon.Texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::LINEAR);
  icon.Texture->setResizeNonPowerOfTwoHint(false);

  osg::ref_ptr<osg::Camera> cam = new osg::Camera;
  cam->setRenderOrder(osg::Camera::PRE_RENDER);
  cam->setRenderTargetImplementation(osg::Camera::FRAME_BUFFER_OBJECT);
  cam->attach(osg::Camera::COLOR_BUFFER, icon.Texture.get());
  cam->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
  cam->setViewport(0, 0, m_Size, m_Size);
  // Alpha is cleared to zero, so the texture stays transparent wherever no shape is drawn.
  cam->setClearColor(osg::Vec4(0, 0, 0, 0));
  cam->setClearMask(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The near and far planes are set by hand below; OSG must not replace them with its own.
  cam->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);

  // Frame the shapes from the front, a little from above and the left, as on a shop's shelf.
  osg::BoundingBox box;
  // Measures all eight corners of each shape's box after its world matrix, so rotated shapes are
  // framed in full.
  for (const IconShape& s : shapes)
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) {
          // The kit's real-size meshes carry their size in the mesh, not the matrix.
          Vec3 k = IsKitMeshKind(s.Kind) ? s.Size : Vec3{1, 1, 1};
          box.expandBy(osg::Vec3(x * k.x, y * k.y, z * k.z) * s.World);
        }
  osg::Vec3 c = box.center();
  // The floor keeps the projection from collapsing to zero width for shapes without extent.
  float radius = std::max(1e-3f, box.radius());
  Vec3 centre{c.x(), c.y(), c.z()};
  Vec3 from = Vec3{-0.55f, 0.5f, -1.0f}.Normalized();
  Vec3 eye = centre + from * (radius * 3.0f);
  cam->setViewMatrix(ViewMatrix(eye, Quat::LookRotation(centre - eye)));
  // The eye is three radii from the centre, so the bounding sphere lies between two and four radii
  // away, well inside the planes at 0.5 and 6. For a unit cube the radius is about 0.87, the eye
  // 2.6 away and the planes at 0.43 and 5.2.
  cam->setProjectionMatrixAsOrtho(-radius, radius, -radius, radius, radius * 0.5, radius * 6.0);

  osg::StateSet* ss = cam->getOrCreateStateSet();
  ApplyMirroredWinding(*ss);
  // The scene's own lit program and kit textures, so a product's icon wears its label.
  ss->setAttributeAndModes(LitShapeProgram());
  if (m_Kit) m_Kit->ApplyTo(*ss);
  ss->setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
  ss->addUniform(new osg::Uniform("tw_OutlinePass", 0));
  ss->addUniform(new osg::Uniform("tw_CameraPos", osg::Vec3(eye.x, eye.y, eye.z)));
  ss->addUniform(new osg::Uniform("tw_SunDir", osg::Vec3(0.35f, -0.75f, 0.55f)));
  ss->addUniform(new osg::Uniform("tw_SunColor", osg::Vec3(0.85f, 0.82f, 0.78f)));
  ss->addUniform(new osg::Uniform("tw_AmbientSky", osg::Vec3(0.55f, 0.57f, 0.62f)));
  ss->addUniform(new osg::Uniform("tw_AmbientEquator", osg::Vec3(0.45f, 0.45f, 0.45f)));
  ss->addUniform(new osg::Uniform("tw_AmbientGround", osg::Vec3(0.3f, 0.28f, 0.26f)));
  ss->addUniform(new osg::Uniform("tw_LightCount", 0));
  // The program is the scene's: every uniform it reads is set here, or the scene's last values
  // (its shadow map, its exposure, the building's box) would carry over.
  ss->addUniform(new osg::Uniform("tw_ShadowsOn", 0));
  ss->addUniform(new osg::Uniform("tw_Exposure", 1.1f));
  ss->addUniform(new osg::Uniform("tw_InteriorMin", osg::Vec4(0, 0, 0, 0)));
  ss->addUniform(new osg::Uniform("tw_InteriorMax", osg::Vec4(0, 0, 0, 1)));
  ss->addUniform(new osg::Uniform("tw_OutlineWidth", 0.0f));

  osg::ref_ptr<osg::Group> group = new osg::Group;
  cam->addChild(group);
  icon.Shapes = std::make_unique<ShapeBatches>(std::vector<osg::ref_ptr<osg::Group>>{group}, group);
  for (const IconShape& s : shapes) {
    BatchKey key{s.Kind, s.MeshKey, false};
    osg::Vec4 emissive = ToOsg(s.EmissiveColor);
    // The alpha of the emissive colour carries the texture code to the shader, not an opacity.
    // Without a kit it is zero.
    emissive.w() = m_Kit ? TextureCode(m_Kit->Layer(s.Texture), s.TextureScale) : 0.0f;
    icon.Shapes->Add(key, {s.World, ToOsg(s.BaseColor), emissive});
  }
  icon.Shapes->Flush(osg::Vec3(eye.x, eye.y, eye.z));
  icon.Camera = cam;
  m_Root->addChild(cam);
  return icon;
}

void IconRenderer::AfterFrame(unsigned contextId) {
  for (auto& [name, icon] : m_Icons) {
    if (icon.Empty || icon.TextureId || !icon.Camera) continue;
    if (++icon.FramesDrawn < 1) continue;
    // OSG creates the texture object only once the texture is used in this context. Until then the
    // icon stays pending and its camera stays in the graph.
    if (osg::Texture::TextureObject* to = icon.Texture->getTextureObject(contextId)) {
      icon.TextureId = to->id();
      // Drawn once: the camera goes; the texture stays.
      m_Root->removeChild(icon.Camera);
      icon.Camera = nullptr;
      icon.Shapes.reset();
    }
  }
}

// Names without the prefix are refused at once, so the caller can try other sources. A true result
// fills the texture and its coordinates; on false, out is left untouched.
bool IconRenderer::Lookup(const std::string& sprite, SpriteImage& out) {
  if (sprite.rfind(kPrefix, 0) != 0) return false;
  std::string prefab = sprite.substr(std::char_traits<char>::length(kPrefix));
  auto it = m_Icons.find(prefab);
  Icon& icon = it != m_Icons.end() ? it->second : Make(prefab);
  if (icon.Empty || !icon.TextureId) return false;
  // The UI takes a texture as an opaque pointer; this is the OpenGL texture number cast to one,
  // not an address.
  out.Texture = reinterpret_cast<void*>(static_cast<intptr_t>(icon.TextureId));
  // Render targets start at the bottom row.
  out.Uv0 = {0, 1};
  out.Uv1 = {1, 0};
  return true;
}

// Counts icons that have shapes but no finished texture yet; Empty ones are left out, or the count
// could never reach zero.
size_t IconRenderer::PendingCount() const {
  return size_t(std::count_if(m_Icons.begin(), m_Icons.end(), [](const auto& p) { return !p.second.Empty && !p.second.TextureId; }));
}

}  // namespace tw::render
