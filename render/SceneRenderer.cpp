/*
 * Builds an OSG graph of instanced shapes, outlines and glyphs once, then brings it up to date
 * from the registry's change lists. Each component maps to a record of batch ids, where kNone
 * means nothing is drawn for it, and the sync and drop methods add, update or remove the instances
 * behind those ids. Sync applies the changes, reads the camera, flushes the batches with the eye's
 * position and then sets the light uniforms. ApplyCamera uses the pose that Sync stored, so it
 * belongs after Sync in a frame. The passes work together through bin order, the depth buffer and
 * two stencil bits.
 */
#include "render/SceneRenderer.h"

#include <osg/BlendFunc>
#include <osg/ColorMask>
#include <osg/CullFace>
#include <osg/Depth>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Stencil>
#include <osgText/Font>
#include <algorithm>

#include "engine/graphics/ArtKit.h"
#include "engine/graphics/RenderRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RichText.h"
#include "render/CoordinateSystem.h"
#include "render/Fonts.h"
#include "render/KitMesh.h"
#include "render/KitTextures.h"
#include "render/LitShaders.h"
#include "render/SceneLighting.h"
#include "render/Shaders.h"
#include "render/ShapeMesh.h"

namespace tw::render {
namespace {

// Render bin order: opaque depth, opaque lit, sky (behind everything, so only where nothing was
// drawn), outline mask, outline shell, transparent shapes, texts.
enum Bin {
  // OSG draws bins in ascending number, so a pass that tests depth or stencil needs a higher
  // number than the pass that writes it: the mask at 5 comes before the shell at 6.
  DEPTH_PREPASS_BIN = -10,
  OPAQUE_BIN = 0,
  SKY_BIN = 2,
  OUTLINE_MASK_BIN = 5,
  OUTLINE_SHELL_BIN = 6,
  TRANSPARENT_BIN = 10,
  TEXT_BIN = 12
};

// Stencil bits: pixels already lit by the opaque pass, and pixels of outlined shapes.
constexpr int kLitStencil = 2;
// Must stay a different bit from kLitStencil, because the marks share one stencil buffer and each
// pass tests and writes through its own bit.
constexpr int kOutlineStencil = 1;

// Passes the channels on unconverted, unlike LinearOsg; the sky's top and horizon take this way,
// the ambient colours the other.
osg::Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }
osg::Vec3 LinearOsg(Color c) {
  Vec3 l = LinearRgb(c);
  return {l.x, l.y, l.z};
}
osg::Vec3 V(Vec3 v) { return {v.x, v.y, v.z}; }

// The corners (-1,-1), (3,-1) and (-1,3) enclose the whole square from -1 to 1: the long edge runs
// along x + y = 2 and just touches the corner (1,1).
osg::ref_ptr<osg::Geode> SkyTriangle() {
  auto* g = new osg::Geometry;
  auto* v = new osg::Vec3Array;
  v->push_back({-1, -1, 0});
  v->push_back({3, -1, 0});
  v->push_back({-1, 3, 0});
  g->setVertexArray(v);
  g->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
  g->setUseDisplayList(false);
  g->setUseVertexBufferObjects(true);
  // The vertices are not places in the world, so a bound made from them would let the sky vanish
  // whenever the view turned away from the origin. The geode needs the same switch.
  g->setCullingActive(false);
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(g);
  geode->setCullingActive(false);
  osg::StateSet* ss = geode->getOrCreateStateSet();
  ss->setAttributeAndModes(LitSkyProgram());
  // Tested but not written, so the outline and transparent bins still find the depth of the opaque
  // shapes.
  ss->setAttributeAndModes(new osg::Depth(osg::Depth::LEQUAL, 0, 1, false));
  ss->setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
  ss->setRenderBinDetails(SKY_BIN, "RenderBin");
  return geode;
}

template <class T>
bool Same(const T& a, const T& b) {
  return a == b;
}

}  // namespace

// The kit must exist before BuildGraph, which applies it to the root's state and notes its
// version.
SceneRenderer::SceneRenderer() : m_Kit(std::make_unique<KitTextures>()) { BuildGraph(); }
// Defined here because the header only declares KitTextures, and unique_ptr needs the complete
// type to delete it.
SceneRenderer::~SceneRenderer() = default;

// Runs once, from the constructor. State set on the root is inherited by every pass below it, and
// the groups must be made before the batches and the shadow that are given them.
void SceneRenderer::BuildGraph() {
  m_Root = new osg::Group;
  m_Root->setName("tw_scene");
  osg::StateSet* root = m_Root->getOrCreateStateSet();
  ApplyMirroredWinding(*root);
  root->setMode(GL_LIGHTING, osg::StateAttribute::OFF);

  // Keeps a handle to the uniform and hangs it on the root, so later frames only set values and
  // all programs below read the same one.
  auto uniform = [&](osg::ref_ptr<osg::Uniform>& u, osg::Uniform* made) {
    u = made;
    root->addUniform(u.get());
  };
  uniform(u_CameraPos, new osg::Uniform("tw_CameraPos", osg::Vec3()));
  uniform(u_SunDir, new osg::Uniform("tw_SunDir", osg::Vec3(0, -1, 0)));
  uniform(u_SunColor, new osg::Uniform("tw_SunColor", osg::Vec3()));
  uniform(u_AmbientSky, new osg::Uniform("tw_AmbientSky", osg::Vec3()));
  uniform(u_AmbientEquator, new osg::Uniform("tw_AmbientEquator", osg::Vec3()));
  uniform(u_AmbientGround, new osg::Uniform("tw_AmbientGround", osg::Vec3()));
  uniform(u_LightCount, new osg::Uniform("tw_LightCount", 0));
  uniform(u_LightPosRange, new osg::Uniform(osg::Uniform::FLOAT_VEC4, "tw_LightPosRange", kMaxPointLights));
  uniform(u_LightColor, new osg::Uniform(osg::Uniform::FLOAT_VEC4, "tw_LightColor", kMaxPointLights));
  uniform(u_LightSpot, new osg::Uniform(osg::Uniform::FLOAT_VEC4, "tw_LightSpot", kMaxPointLights));
  uniform(u_SkyTop, new osg::Uniform("tw_SkyTop", osg::Vec3()));
  uniform(u_SkyHorizon, new osg::Uniform("tw_SkyHorizon", osg::Vec3()));
  uniform(u_GroundColor, new osg::Uniform("tw_GroundColor", osg::Vec3()));
  uniform(u_SkyRotation, new osg::Uniform("tw_SkyRotation", 0.0f));
  uniform(u_InverseViewProjection, new osg::Uniform("tw_InverseViewProjection", osg::Matrixf()));
  uniform(u_OutlineWidth, new osg::Uniform("tw_OutlineWidth", OutlineWidth));
  uniform(u_ShadowsOn, new osg::Uniform("tw_ShadowsOn", 0));
  uniform(u_ShadowMatrix, new osg::Uniform("tw_ShadowMatrix", osg::Matrixf()));
  uniform(u_ShadowTexel, new osg::Uniform("tw_ShadowTexel", 0.05f));
  uniform(u_InteriorMin, new osg::Uniform("tw_InteriorMin", osg::Vec4()));
  uniform(u_InteriorMax, new osg::Uniform("tw_InteriorMax", osg::Vec4(0, 0, 0, 1)));
  uniform(u_Exposure, new osg::Uniform("tw_Exposure", 1.0f));
  m_Kit->ApplyTo(*root);
  m_KitVersion = m_Kit->Version();
  // The sampler holds a texture unit number; the shadow's depth texture is bound further down to
  // the same unit, and the two must agree.
  root->addUniform(new osg::Uniform("tw_ShadowMap", kShadowTextureUnit));
  // SyncLighting writes only the slots of the lights it gathered, so the rest keep what they held
  // before; zeros give them a defined start.
  for (int i = 0; i < kMaxPointLights; ++i) {
    u_LightPosRange->setElement(unsigned(i), osg::Vec4());
    u_LightColor->setElement(unsigned(i), osg::Vec4());
    u_LightSpot->setElement(unsigned(i), osg::Vec4());
  }

  // Makes one pass: a group under the root with its own bin and program. OVERRIDE keeps the pass's
  // program in force over one set further down, so the same batch can hang under several passes
  // and be drawn differently in each.
  auto group = [&](const char* name, int bin, osg::Program* program, int outlinePass) {
    osg::ref_ptr<osg::Group> g = new osg::Group;
    g->setName(name);
    osg::StateSet* ss = g->getOrCreateStateSet();
    ss->setAttributeAndModes(program, osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE);
    ss->addUniform(new osg::Uniform("tw_OutlinePass", outlinePass));
    ss->setAttributeAndModes(new osg::CullFace(osg::CullFace::BACK));
    ss->setRenderBinDetails(bin, "RenderBin");
    m_Root->addChild(g);
    return g;
  };
  // Opaque shapes: their depth first, then lit where they are what is seen, so a pixel is lit
  // once however many surfaces lie behind it. Each batch culls its own faces (planes keep both).
  m_DepthPrepass = group("tw_depth_prepass", DEPTH_PREPASS_BIN, ShapeDepthProgram(), 0);
  // Lays down depth alone; the opaque group later compares its own surfaces with it.
  m_DepthPrepass->getOrCreateStateSet()->setAttributeAndModes(new osg::ColorMask(false, false, false, false));
  m_Opaque = group("tw_opaque", OPAQUE_BIN, LitShapeProgram(), 0);
  {
    osg::StateSet* ss = m_Opaque->getOrCreateStateSet();
    // The nearest surface comes back at exactly the depth the pre-pass stored, so the test must
    // accept equality; LESS would reject every pixel. Nothing is written, as the depth is already
    // there.
    ss->setAttributeAndModes(new osg::Depth(osg::Depth::LEQUAL, 0, 1, false));
    // Of surfaces at the same depth (faces that lie in one plane) the first drawn is lit and the
    // rest are not, as a single depth-tested pass would have it.
    auto* st = new osg::Stencil;
    // Passes while bit 2 is unset. The first fragment finds 0, is lit and stores 2; a second one
    // at the same depth finds 2 and is dropped.
    st->setFunction(osg::Stencil::NOTEQUAL, kLitStencil, kLitStencil);
    st->setOperation(osg::Stencil::KEEP, osg::Stencil::KEEP, osg::Stencil::REPLACE);
    st->setWriteMask(kLitStencil);
    ss->setAttributeAndModes(st);
  }
  m_Root->addChild(SkyTriangle());

  // Outline: the outlined shapes again, marking in the stencil buffer every pixel they cover, then
  // grown shells painted only where the mark is not. The mask ignores depth: a shell stands a
  // width in front of its shape, so whatever lies within that width in front (a box's printed
  // label, a price tag, units on a shelf), outlined or not, must be marked by the shape behind it
  // or the shell paints over it. What hides the shape still hides the ring, by the shell's depth.
  m_OutlineMask = group("tw_outline_mask", OUTLINE_MASK_BIN, ShapeDepthProgram(), 0);
  {
    osg::StateSet* ss = m_OutlineMask->getOrCreateStateSet();
    auto* st = new osg::Stencil;
    st->setFunction(osg::Stencil::ALWAYS, kOutlineStencil, kOutlineStencil);
    st->setOperation(osg::Stencil::KEEP, osg::Stencil::KEEP, osg::Stencil::REPLACE);
    // Only bit 1 is touched, so a lit pixel holding 2 becomes 3 and keeps its lit mark.
    st->setWriteMask(kOutlineStencil);
    ss->setAttributeAndModes(st);
    ss->setAttributeAndModes(new osg::ColorMask(false, false, false, false));
    ss->setAttributeAndModes(new osg::Depth(osg::Depth::ALWAYS, 0, 1, false));
  }
  m_OutlineShell = group("tw_outline_shell", OUTLINE_SHELL_BIN, OutlineProgram(), 1);
  {
    osg::StateSet* ss = m_OutlineShell->getOrCreateStateSet();
    auto* st = new osg::Stencil;
    // Only bit 1 is compared: a marked pixel holding 3 fails, a lit but unmarked one holding 2
    // passes.
    st->setFunction(osg::Stencil::NOTEQUAL, kOutlineStencil, kOutlineStencil);
    st->setOperation(osg::Stencil::KEEP, osg::Stencil::KEEP, osg::Stencil::KEEP);
    // The shells leave no mark of their own, so the shell of one shape does not block that of
    // another.
    st->setWriteMask(0);
    ss->setAttributeAndModes(st);
    ss->setAttributeAndModes(new osg::Depth(osg::Depth::LEQUAL, 0, 1, false));
    // OVERRIDE is needed because the batches set face culling for themselves further down the
    // graph.
    ss->setMode(GL_CULL_FACE, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
  }

  m_Transparent = group("tw_transparent", TRANSPARENT_BIN, LitShapeProgram(), 0);
  {
    osg::StateSet* ss = m_Transparent->getOrCreateStateSet();
    ss->setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
    // Depth is not written, so a transparent shape cannot hide another one that is drawn after it.
    ss->setAttributeAndModes(new osg::Depth(osg::Depth::LEQUAL, 0, 1, false));
  }

  // World texts: glyph batches, drawn far to near by text, after everything else.
  m_Texts = new osg::Group;
  m_Texts->setName("tw_texts");
  m_Texts->getOrCreateStateSet()->setRenderBinDetails(TEXT_BIN, "RenderBin");
  m_Root->addChild(m_Texts);
  m_Glyphs = std::make_unique<TextBatches>(m_Texts);
  m_TextLayout = std::make_unique<WorldTextLayout>(osgText::readRefFontFile(kFontRegularPath).get());

  // One set of batches feeds both the pre-pass and the lit pass, so both draw the same instances;
  // the equal-depth test relies on that.
  m_Shapes = std::make_unique<ShapeBatches>(std::vector<osg::ref_ptr<osg::Group>>{m_DepthPrepass, m_Opaque},
                                            m_Transparent, true);

  // The sun's depth pass draws the opaque batches' depth before the view does.
  m_Shadow = std::make_unique<SunShadow>(m_DepthPrepass.get());
  m_Root->addChild(m_Shadow->Camera());
  root->setTextureAttributeAndModes(kShadowTextureUnit, m_Shadow->Depth());
  // There is no transparent group here, so outline keys must say opaque, as SyncShape makes them.
  m_Outlines = std::make_unique<ShapeBatches>(std::vector<osg::ref_ptr<osg::Group>>{m_OutlineMask, m_OutlineShell}, nullptr);
}

// Instances are removed through the records' ids before the records go, since nothing else here
// remembers those ids. The flushes then pass the removals on without waiting for the next Sync.
void SceneRenderer::Clear() {
  m_ExposureSettled = false;
  for (auto& [ptr, rec] : m_ShapeRecords) DropShape(rec);
  m_ShapeRecords.clear();
  for (auto& [ptr, rec] : m_TextRecords) DropText(rec);
  m_TextRecords.clear();
  m_FacingTexts.clear();
  m_Shapes->Flush(V(m_Eye));
  m_Outlines->Flush(V(m_Eye));
  m_Glyphs->Flush(V(m_Eye));
  // Makes the next Sync see a different serial and rebuild from the registry's full lists.
  m_Registry = 0;
}

// The order matters: records first, then the camera, labels and eye-facing texts, because these
// may still change instances, then the flush, and lighting last.
void SceneRenderer::Sync(Scene& scene) {
  ++m_Frame;
  RenderRegistry& reg = RenderRegistry::Of(scene);
  // A new scene can be allocated at the address of a destroyed one, so the serial is compared as
  // well as the pointer.
  if (reg.Serial() != m_Registry || &scene != m_Scene) {
    // Another scene (or the first): every record afresh, from the registry's lists.
    Clear();
    reg.Adopt();
    m_Registry = reg.Serial();
    m_Scene = &scene;
    reg.TakeGone(m_Gone);
    // Pending changes are discarded because the full lists below cover them; left waiting, they
    // would be synced again next frame.
    reg.ShapeChanges().Drain([](Component*) {});
    reg.TextChanges().Drain([](Component*) {});
    for (ShapeRenderer* r : reg.Shapes()) SyncShape(*r);
    for (WorldText* w : reg.Texts()) SyncText(*w);
  } else {
    // Only what left, came or changed since the last frame.
    reg.TakeGone(m_Gone);
    // Must come before the changes are read: a new component may have the address of a gone one,
    // and forgetting afterwards would erase the newcomer's record.
    for (const Component* c : m_Gone) Forget(c);
    // The unchecked cast relies on this list holding nothing but ShapeRenderers, and the next one
    // nothing but WorldTexts.
    reg.ShapeChanges().Drain([this](Component* c) { SyncShape(*static_cast<ShapeRenderer*>(c)); });
    reg.TextChanges().Drain([this](Component* c) { SyncText(*static_cast<WorldText*>(c)); });
  }
  // Without a main camera the last pose and lens stay in use, or the header's defaults if there
  // has been none yet.
  if (Camera* cam = Camera::Main(scene)) {
    const Transform& t = cam->GetTransform();
    m_Eye = t.Position();
    m_EyeRotation = t.Rotation();
    m_FieldOfView = cam->FieldOfView;
    m_Near = cam->NearClip;
    m_Far = cam->FarClip;
    m_ClearColor = cam->ClearColor;
  }
  m_Kit->Refresh();
  if (m_Kit->Version() != m_KitVersion) {
    // New labels: shapes wearing one pick up its layer.
    m_KitVersion = m_Kit->Version();
    // Record keys are base pointers, so the registry's list supplies the typed ones; a full
    // SyncShape then looks the layer up again.
    std::vector<const ShapeRenderer*> labelled;
    for (const ShapeRenderer* r : RenderRegistry::Of(scene).Shapes())
      if (auto it = m_ShapeRecords.find(r); it != m_ShapeRecords.end() && it->second.WearsLabel) labelled.push_back(r);
    for (const ShapeRenderer* r : labelled) SyncShape(*r);
  }
  // Texts that turn to the eye follow it.
  if (m_Eye != m_FacedEye) {
    // Texts synced above were placed with the previous eye, as the camera is read after them. If
    // the eye moved they are put right here; if not, that eye was still correct. The start value
    // of 1e30 sends the first Sync through here.
    m_FacedEye = m_Eye;
    // The lookup finds an existing record: SyncText lists a text only after making its record, and
    // Forget and Clear remove both.
    for (const Component* c : m_FacingTexts) PlaceText(*static_cast<const WorldText*>(c), m_TextRecords[c]);
  }
  // Text plates live among the shapes, so this must follow the placing of texts above.
  m_Shapes->Flush(V(m_Eye));
  m_Outlines->Flush(V(m_Eye));
  m_Glyphs->Flush(V(m_Eye));
  // Lights are ranked by distance to the eye, so the camera must have been read by now.
  SyncLighting(reg);
  m_Stats.Shapes = m_Shapes->InstanceCount();
  m_Stats.Batches = m_Shapes->BatchCount() + m_Outlines->BatchCount();
  m_Stats.Texts = m_Glyphs->TextCount();
  // The 1 is the sky's triangle. Glyph calls are part of this total, so TextDrawCalls must not be
  // added to it again.
  m_Stats.DrawCalls = 1 + m_Shapes->DrawCallCount() + m_Outlines->DrawCallCount() + m_Glyphs->DrawCallCount();
  m_Stats.TextDrawCalls = m_Glyphs->DrawCallCount();
  m_Stats.InstanceBytesSent = m_Shapes->UploadedBytes() + m_Outlines->UploadedBytes();
}

// The list of gone components does not say which kind each was, so both maps are tried; one
// without a record passes through untouched.
void SceneRenderer::Forget(const Component* c) {
  // The component is gone: its address is a key, never followed.
  if (auto it = m_ShapeRecords.find(c); it != m_ShapeRecords.end()) {
    DropShape(it->second);
    m_ShapeRecords.erase(it);
  }
  if (auto it = m_TextRecords.find(c); it != m_TextRecords.end()) {
    DropText(it->second);
    // Left in the list, the address would be cast and read at the next eye move, after the
    // component is destroyed.
    std::erase(m_FacingTexts, c);
    m_TextRecords.erase(it);
  }
}

// Brings one shape's main and outline instances in line with the component, whatever changed in
// it. Called for new and changed shapes alike, since an empty record simply leads to Add.
void SceneRenderer::SyncShape(const ShapeRenderer& r) {
  ShapeRecord& rec = m_ShapeRecords[&r];
  if (!r.Visible) {
    // The hidden shape keeps its record with both ids at kNone, so it is added afresh when it
    // shows again.
    DropShape(rec);
    return;
  }
  const Transform& t = r.GetTransform();
  int meshKey = MeshKeyOf(r);
  // OSG multiplies row vectors from the left, so the left matrix acts first: size, rotation and
  // offset within the component, then the component's own transform.
  osg::Matrixf world = WorldMatrix(r.Offset, r.Rotation, ShapeScale(r.Kind, r.Size)) *
                       WorldMatrix(t.Position(), t.Rotation(), t.LossyScale());
  BatchKey key{r.Kind, meshKey, r.Transparent()};
  osg::Vec4 emissive = ToOsg(r.EmissiveColor);
  // The fourth component carries the texture's layer and scale, so the emissive colour's own alpha
  // is not used.
  emissive.w() = TextureCode(m_Kit->Layer(r.Texture), r.TextureScale);
  InstanceData data{world, ToOsg(r.BaseColor), emissive};
  rec.WearsLabel = kit::IsLabelTexture(r.Texture);

  // Update takes no key, so a shape whose kind, mesh or transparency changed must leave its batch
  // and join another. A box turning from opaque to transparent keeps its first two key fields but
  // still moves.
  if (rec.Main != ShapeBatches::kNone && !(m_Shapes->KeyOf(rec.Main) == key)) {
    m_Shapes->Remove(rec.Main);
    rec.Main = ShapeBatches::kNone;
  }
  if (rec.Main == ShapeBatches::kNone)
    rec.Main = m_Shapes->Add(key, data);
  else
    m_Shapes->Update(rec.Main, data);

  // Opaque even for a transparent shape, as m_Outlines has no transparent group.
  BatchKey outlineKey{key.Kind, key.CapsuleKey, false};
  if (r.Outlined) {
    // The matrix is the shape's own, not a grown one: the mask pass needs the true size, and the
    // shell's shader does the growing.
    InstanceData od{world, ToOsg(r.OutlineColor), osg::Vec4(0, 0, 0, 1)};
    if (rec.Outline != ShapeBatches::kNone && !(m_Outlines->KeyOf(rec.Outline) == outlineKey)) {
      m_Outlines->Remove(rec.Outline);
      rec.Outline = ShapeBatches::kNone;
    }
    if (rec.Outline == ShapeBatches::kNone)
      rec.Outline = m_Outlines->Add(outlineKey, od);
    else
      m_Outlines->Update(rec.Outline, od);
  } else if (rec.Outline != ShapeBatches::kNone) {
    m_Outlines->Remove(rec.Outline);
    rec.Outline = ShapeBatches::kNone;
  }
}

// Resetting the ids makes a second call harmless; the record itself stays in the map for the
// caller to erase or reuse.
void SceneRenderer::DropShape(ShapeRecord& rec) {
  if (rec.Main != ShapeBatches::kNone) m_Shapes->Remove(rec.Main);
  if (rec.Outline != ShapeBatches::kNone) m_Outlines->Remove(rec.Outline);
  rec.Main = rec.Outline = ShapeBatches::kNone;
}

void SceneRenderer::SyncText(const WorldText& w) {
  TextRecord& rec = m_TextRecords[&w];
  if (!w.Visible || w.Text->empty()) {
    // Leaves Glyphs at kNone, which forces a new layout when the text shows again, even if its
    // words are the same.
    DropText(rec);
    std::erase(m_FacingTexts, static_cast<const Component*>(&w));
    return;
  }
  // Laid out again only when what it says or how changed; a move only places it.
  if (rec.Glyphs == TextBatches::kNone || rec.Text != w.Text.Get() || rec.FontSize != w.FontSize || rec.Align != w.Align) {
    rec.Text = w.Text;
    rec.FontSize = w.FontSize;
    rec.Align = w.Align;
    // The layout is kept in the record because PlaceText needs its box for the plate on later
    // moves.
    rec.Layout = m_TextLayout->Layout(rec.Text, rec.FontSize, rec.Align);
    // A new entry starts with an identity matrix, which PlaceText replaces below before the
    // batches are flushed.
    if (rec.Glyphs == TextBatches::kNone)
      rec.Glyphs = m_Glyphs->Add(rec.Layout, osg::Matrixf(), ToOsg(w.TextColor));
    else
      m_Glyphs->SetLayout(rec.Glyphs, rec.Layout);
  }
  bool facing = w.FaceCamera;
  const Component* key = &w;
  // The search keeps a text in the list once, however often it is synced, so an eye move places it
  // once.
  bool listed = std::find(m_FacingTexts.begin(), m_FacingTexts.end(), key) != m_FacingTexts.end();
  if (facing && !listed) m_FacingTexts.push_back(key);
  if (!facing && listed) std::erase(m_FacingTexts, key);
  PlaceText(w, rec);
}

// Shared by SyncText and by the eye-move pass in Sync. It also sends the text colour, so a change
// of colour needs no new layout.
void SceneRenderer::PlaceText(const WorldText& w, TextRecord& rec) {
  if (rec.Glyphs == TextBatches::kNone) return;
  const Transform& t = w.GetTransform();
  Vec3 position = t.TransformPoint(w.Offset);
  Quat rotation = t.Rotation() * w.Rotation;
  // Text reads from its back: facing the camera means pointing the way the camera looks.
  if (w.FaceCamera) rotation = Quat::LookRotation(position - m_Eye);
  osg::Matrixf world = WorldMatrix(position, rotation, t.LossyScale());
  m_Glyphs->Place(rec.Glyphs, world, ToOsg(w.TextColor));
  // The plate: the text's box with a margin, a hair behind the glyphs, lit by its own colour.
  Color bg = w.BackgroundColor;
  // No plate for a background that is all but invisible, or for a layout whose box is invalid and
  // so has no extent to frame.
  if (bg.a > 0.001f && rec.Layout.Box.valid()) {
    const osg::BoundingBox& bb = rec.Layout.Box;
    // With a font size of 0.5 the margin is 0.1, so a text box of 2 by 0.5 gets a plate of 2.2 by
    // 0.7. It is 0.01 thick and centred at z 0.015, so it spans 0.01 to 0.02 and stays off the
    // plane z = 0.
    float margin = w.FontSize * 0.2f;
    Vec3 size{bb.xMax() - bb.xMin() + 2 * margin, bb.yMax() - bb.yMin() + 2 * margin, w.FontSize * 0.02f};
    Vec3 centre{bb.center().x(), bb.center().y(), w.FontSize * 0.03f};
    // Sized in the text's own space and then carried by the text's matrix, so the plate turns and
    // scales with it.
    osg::Matrixf plate = WorldMatrix(centre, Quat(), size) * world;
    // The base colour is black and the background goes in as emission; its alpha still travels in
    // the base colour.
    InstanceData data{plate, osg::Vec4(0, 0, 0, bg.a), osg::Vec4(bg.r, bg.g, bg.b, 0)};
    // An alpha of 0.5 makes a transparent plate and 1 an opaque one; crossing 0.999 changes the
    // key, so the plate changes batch below.
    BatchKey key{ShapeKind::BOX, 0, bg.a < 0.999f};
    if (rec.Plate != ShapeBatches::kNone && !(m_Shapes->KeyOf(rec.Plate) == key)) {
      m_Shapes->Remove(rec.Plate);
      rec.Plate = ShapeBatches::kNone;
    }
    if (rec.Plate == ShapeBatches::kNone)
      rec.Plate = m_Shapes->Add(key, data);
    else
      m_Shapes->Update(rec.Plate, data);
  } else if (rec.Plate != ShapeBatches::kNone) {
    m_Shapes->Remove(rec.Plate);
    rec.Plate = ShapeBatches::kNone;
  }
}

// Does not touch m_FacingTexts; the callers take the text out of that list themselves.
void SceneRenderer::DropText(TextRecord& rec) {
  if (rec.Glyphs != TextBatches::kNone) m_Glyphs->Remove(rec.Glyphs);
  if (rec.Plate != ShapeBatches::kNone) m_Shapes->Remove(rec.Plate);
  rec.Glyphs = TextBatches::kNone;
  rec.Plate = ShapeBatches::kNone;
}

void SceneRenderer::SyncLighting(RenderRegistry& reg) {
  const RenderQualityLevel& quality = RenderQuality::Current();
  // kMaxPointLights is the size of the uniform arrays, so going above it would write past their
  // end. With MaxLights at 8, a quality value of 4 allows at most 4, and a negative one counts as
  // 0.
  int maxLights = std::min({MaxLights, kMaxPointLights, std::max(0, quality.LightsPerPixel)});
  FrameLighting l = GatherLighting(reg.Lights(), m_Eye, maxLights);
  u_CameraPos->set(V(m_Eye));
  // A zero vector has no direction to normalise, so straight down stands in for it.
  u_SunDir->set(V(l.SunDirection.SqrLength() > 0 ? l.SunDirection : Vec3{0, -1, 0}));
  u_SunColor->set(V(l.SunColor));
  u_LightCount->set(int(l.Lights.size()));
  for (size_t i = 0; i < l.Lights.size(); ++i) {
    const PointLightData& p = l.Lights[i];
    u_LightPosRange->setElement(unsigned(i), osg::Vec4(V(p.Position), p.Range));
    // The fourth component tells the shader the kind of light: 1 for a point light, 2 for a spot.
    u_LightColor->setElement(unsigned(i), osg::Vec4(V(p.Color), p.Spot ? 2.0f : 1.0f));
    u_LightSpot->setElement(unsigned(i), osg::Vec4(V(p.Direction), p.CosHalfAngle));
  }
  // Each lit batch takes of these the lights that reach it.
  m_Shapes->Light(l);
  m_Stats.Lights = l.Lights.size();
  const RenderSettings& s = RenderSettings::Get();
  u_AmbientSky->set(LinearOsg(s.AmbientSky));
  u_AmbientEquator->set(LinearOsg(s.AmbientEquator));
  u_AmbientGround->set(LinearOsg(s.AmbientGround));
  SkyColors sky = BlendedSky(s);
  u_SkyTop->set(Rgb(sky.Top));
  u_SkyHorizon->set(Rgb(sky.Horizon));
  u_GroundColor->set(LinearOsg(s.AmbientGround));
  u_SkyRotation->set(s.SkyRotation * kDeg2Rad);
  u_OutlineWidth->set(OutlineWidth);
  SyncShadowAndExposure(reg, l);
}

void SceneRenderer::ApplyCamera(osg::Camera& camera, int width, int height) {
  // A height of 0, as a minimised window can have, would divide by zero, so the aspect falls back
  // to 1; 1920 by 1080 gives about 1.78.
  double aspect = height > 0 ? double(width) / double(height) : 1.0;
  osg::Matrixd view = ViewMatrix(m_Eye, m_EyeRotation);
  osg::Matrixd projection = osg::Matrixd::perspective(m_FieldOfView, aspect, m_Near, m_Far);
  camera.setViewMatrix(view);
  camera.setProjectionMatrix(projection);
  // Otherwise OSG would fit its own near and far planes while culling, and the inverse matrix set
  // below would no longer match the projection in use.
  camera.setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  camera.setClearColor(ToOsg(m_ClearColor));
  // The stencil must be cleared each frame: a lit bit left from the last one would make the opaque
  // pass skip that pixel.
  camera.setClearMask(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  camera.setClearStencil(0);
  // OSG applies the left matrix first, so this product goes from world to clip space and its
  // inverse leads back. It is worked out in doubles and only then narrowed to float.
  u_InverseViewProjection->set(osg::Matrixf(osg::Matrixd::inverse(view * projection)));
}

}  // namespace tw::render
