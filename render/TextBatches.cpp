/*
 * Turns world texts into glyph quads and draws them as instances, one batch for each font texture.
 * WorldTextLayout borrows osgText's glyph placement and copies the quads out in the text's own
 * plane; TextBatches stores those layouts under ids and writes them into instance slots. Add,
 * SetLayout and Remove only change which texts a batch holds and mark it for repacking, so nothing
 * they do reaches the mesh until Flush sorts and packs. Place is the shortcut: it rewrites slots
 * at once where the last packing still holds.
 */
#include "render/TextBatches.h"

#include <osg/BlendFunc>
#include <osg/Depth>
#include <osgText/Glyph>
#include <osgText/Text>
#include <algorithm>

#include "engine/ui/RichText.h"
#include "render/Shaders.h"

namespace tw::render {
namespace {

// A glyph is the unit quad (0..1 in x and y) stretched by its instance: World rows carry the
// quad's corner and its two sides in the world, the first normal row its texture rectangle.
const char* kGlyphVertex = R"(
out vec2 v_Uv;
out vec4 v_Color;
void main() {
  v_Uv = mix(tw_NormalRow0.xy, tw_NormalRow0.zw, tw_Uv);
  v_Color = tw_Color;
  gl_Position = osg_ModelViewProjectionMatrix * vec4(InstanceWorld(tw_Position), 1.0);
}
)";

// As the font's own text shader draws greyscale glyphs: the colour, with the glyph's coverage
// as alpha, and nothing where it covers nothing.
const char* kGlyphFragment = R"(#version 330
uniform sampler2D tw_Glyphs;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 FragColor;
void main() {
  float a = texture(tw_Glyphs, v_Uv).a;
  if (a == 0.0) discard;
  FragColor = vec4(v_Color.rgb, v_Color.a * a);
}
)";

// Built on first use and shared by the batches. The vertex source has no version line or
// declarations of its own, so the instance header has to stand in front of it.
osg::Program* GlyphProgram() {
  static osg::ref_ptr<osg::Program> p = [] {
    osg::ref_ptr<osg::Program> prog = BuildProgram("tw_glyphs", std::string(InstanceVertexHeader()) + kGlyphVertex, kGlyphFragment);
    BindInstanceAttributes(*prog);
    return prog;
  }();
  return p.get();
}

MeshData UnitQuad() {
  MeshData m;
  const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (Vec2 c : corners) {
    m.Positions.push_back({c.x, c.y, 0});
    m.Normals.push_back({0, 0, -1});
    m.Uvs.push_back(c);
  }
  m.Indices = {0, 1, 2, 0, 2, 3};
  return m;
}

}  // namespace

// ---- Layout ----

// The font's text, kept off the scene graph, for its glyph placement.
class WorldTextLayout::Layouter : public osgText::Text {
 public:
  // These arrays belong to osgText::Text and are refilled for each text, so LayOut copies what it
  // needs straight after update(). Either may be null.
  const osg::Vec3Array* Coords() const { return _coords.get(); }
  const osg::Vec2Array* TexCoords() const { return _texcoords.get(); }
};

WorldTextLayout::WorldTextLayout(osgText::Font* font) : m_Font(font), m_Text(new Layouter) {
  if (m_Font) m_Text->setFont(m_Font.get());
  m_Text->setAxisAlignment(osgText::TextBase::XY_PLANE);
  m_Text->setFontResolution(48, 48);
}

WorldTextLayout::~WorldTextLayout() = default;

// Adds to `out` instead of replacing it, which lets Layout gather several runs into one block,
// each shifted by `at`. The one Layouter is reused, so size, alignment and text are set afresh on
// each call. If the font yields no arrays, `out` stays as it was.
void WorldTextLayout::LayOut(const std::string& text, float size, int alignment, TextLayoutResult& out, osg::Vec2 at) {
  Layouter& t = *m_Text;
  t.setCharacterSize(size);
  t.setAlignment(osgText::TextBase::AlignmentType(alignment));
  t.setText(text, osgText::String::ENCODING_UTF8);
  t.update();
  const osg::Vec3Array* coords = t.Coords();
  const osg::Vec2Array* uvs = t.TexCoords();
  if (!coords || !uvs) return;
  const osg::Matrix& m = t.getMatrix();
  for (const auto& [texture, quads] : t.getTextureGlyphQuadMap()) {
    const osg::DrawElements* prims = quads._primitives.get();
    if (!prims) continue;
    // Two triangles a glyph; their corners span its quad, and the texture runs the same way up
    // and across as the quad.
    for (unsigned i = 0; i + 5 < prims->getNumIndices(); i += 6) {
      PlacedGlyph g;
      g.Texture = texture.get();
      bool first = true;
      for (unsigned k = 0; k < 6; ++k) {
        unsigned v = prims->index(i + k);
        if (v >= coords->size() || v >= uvs->size()) continue;
        osg::Vec3 p = (*coords)[v] * m;
        osg::Vec2 q(p.x() + at.x(), p.y() + at.y()), uv = (*uvs)[v];
        if (first) {
          g.Min = g.Max = q;
          g.UvMin = g.UvMax = uv;
          first = false;
        }
        g.Min.x() = std::min(g.Min.x(), q.x());
        g.Min.y() = std::min(g.Min.y(), q.y());
        g.Max.x() = std::max(g.Max.x(), q.x());
        g.Max.y() = std::max(g.Max.y(), q.y());
        g.UvMin.x() = std::min(g.UvMin.x(), uv.x());
        g.UvMin.y() = std::min(g.UvMin.y(), uv.y());
        g.UvMax.x() = std::max(g.UvMax.x(), uv.x());
        g.UvMax.y() = std::max(g.UvMax.y(), uv.y());
      }
      // None of the six indices pointed at a usable corner, so there is no quad to keep.
      if (first) continue;
      out.Glyphs.push_back(g);
    }
  }
  // The text's own box (the glyphs' outlines, without the texture's margin around each).
  osg::BoundingBox bb = t.getBoundingBox();
  if (bb.valid()) {
    out.Box.expandBy(bb._min + osg::Vec3(at, 0));
    out.Box.expandBy(bb._max + osg::Vec3(at, 0));
  }
}

float WorldTextLayout::Advance(const std::string& text, float size) {
  // How far the pen moves over the text: where a mark set after it starts, against where the
  // mark alone starts.
  TextLayoutResult with, alone;
  std::string marked;
  marked.reserve(text.size() + 1);
  marked.append(text);
  marked.push_back('|');
  LayOut(marked, size, osgText::TextBase::LEFT_BASE_LINE, with, {});
  LayOut("|", size, osgText::TextBase::LEFT_BASE_LINE, alone, {});
  if (with.Glyphs.empty() || alone.Glyphs.empty()) return 0;
  // Glyphs come out grouped by texture, not in reading order, so the mark is found as the quad
  // that starts furthest right. If it starts at 0.32 and the lone mark at 0.02, the advance is
  // 0.30. Spaces at the end count too, since the mark stands after them. This needs a text without
  // newlines, which is how Layout cuts its pieces.
  float mark = with.Glyphs[0].Min.x();
  for (const PlacedGlyph& g : with.Glyphs) mark = std::max(mark, g.Min.x());
  return mark - alone.Glyphs[0].Min.x();  // both quads carry the same margin
}

TextLayoutResult WorldTextLayout::Layout(const std::string& richText, float fontSize, TextAlign align) {
  // Indexed by int(align), so the order has to follow TextAlign.
  static const osgText::TextBase::AlignmentType kAlign[] = {osgText::TextBase::LEFT_CENTER, osgText::TextBase::CENTER_CENTER,
                                                           osgText::TextBase::RIGHT_CENTER};
  TextLayoutResult out;
  // The black is only a default for the parser: placed glyphs carry no colour, and the whole text
  // gets the one passed to Add or Place.
  std::vector<RichTextRun> runs = RichText::Parse(richText, fontSize, Color::Black());
  bool oneSize = std::all_of(runs.begin(), runs.end(), [&](const RichTextRun& r) { return r.FontSize == fontSize; });
  if (oneSize) {
    // One style: exactly as the font lays out the plain text.
    LayOut(RichText::StripTags(richText), fontSize, kAlign[int(align)], out, {});
    return out;
  }
  // Sizes: runs side by side on a baseline, lines one below the other, then the whole block
  // aligned as one text would be.
  TextLayoutResult block;
  // The pen outlives each run, so a run without a newline is continued by the next one on the same
  // line.
  float x = 0, baseline = 0, lineHeight = 0;
  for (const RichTextRun& r : runs) {
    if (r.SpriteIndex >= 0) continue;
    size_t start = 0;
    while (start <= r.Text.size()) {
      size_t nl = r.Text.find('\n', start);
      std::string piece = r.Text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      if (!piece.empty()) {
        LayOut(piece, r.FontSize, osgText::TextBase::LEFT_BASE_LINE, block, {x, baseline});
        x += Advance(piece, r.FontSize);
      }
      lineHeight = std::max(lineHeight, r.FontSize);
      if (nl == std::string::npos) break;
      // The drop is the largest font size on the line just ended: after runs of 0.2 and 0.1 the
      // next baseline lies 0.2 lower.
      baseline -= lineHeight;
      x = 0;
      lineHeight = 0;
      start = nl + 1;
    }
  }
  if (!block.Box.valid()) return out;
  // The block moves as a whole, so lines are not aligned one by one. For a box from x = 0 to 0.8
  // the shift is 0 for left, -0.8 for right and -0.4 for centre; vertically the middle goes to 0,
  // as with the *_CENTER alignments used for plain text.
  float dx = align == TextAlign::LEFT ? -block.Box.xMin()
             : align == TextAlign::RIGHT ? -block.Box.xMax()
                                         : -(block.Box.xMin() + block.Box.xMax()) * 0.5f;
  float dy = -(block.Box.yMin() + block.Box.yMax()) * 0.5f;
  for (PlacedGlyph& g : block.Glyphs) {
    g.Min += osg::Vec2(dx, dy);
    g.Max += osg::Vec2(dx, dy);
  }
  out.Glyphs = std::move(block.Glyphs);
  out.Box.expandBy(block.Box._min + osg::Vec3(dx, dy, 0));
  out.Box.expandBy(block.Box._max + osg::Vec3(dx, dy, 0));
  return out;
}

// ---- Batches ----

TextBatches::TextBatches(osg::ref_ptr<osg::Group> parent) : m_Parent(std::move(parent)) {}

TextBatches::~TextBatches() {
  for (auto& [texture, b] : m_Batches) m_Parent->removeChild(b->Mesh.get());
}

// Finds or makes the batch of a texture. Batches live behind unique_ptr and stay until the
// destructor, so the Batch pointers kept in Text::Slots remain valid. The state set also holds a
// reference to the texture, which keeps the map's key from being freed and its address reused.
TextBatches::Batch& TextBatches::BatchFor(osgText::GlyphTexture* texture) {
  std::unique_ptr<Batch>& slot = m_Batches[texture];
  if (slot) return *slot;
  slot = std::make_unique<Batch>();
  Batch& b = *slot;
  b.Texture = texture;
  b.Mesh = new InstancedMesh(UnitQuad());
  osg::StateSet* ss = b.Mesh->getOrCreateStateSet();
  ss->setAttributeAndModes(GlyphProgram());
  ss->setTextureAttributeAndModes(0, texture);
  ss->addUniform(new osg::Uniform("tw_Glyphs", 0));
  ss->setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
  // Tested against depth but not written to it, so a glyph's half-covered edge cannot hide what is
  // drawn after it.
  ss->setAttributeAndModes(new osg::Depth(osg::Depth::LEQUAL, 0, 1, false));
  ss->setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
  // Hidden until Pack finds glyphs to draw.
  b.Mesh->setNodeMask(0);
  m_Parent->addChild(b.Mesh);
  return b;
}

// Enters the text once in the batch of each texture its glyphs use, however many glyphs share it.
// It reads t.Layout, so the new layout must already be stored.
void TextBatches::Join(Id id) {
  Text& t = m_Texts[id];
  std::vector<osgText::GlyphTexture*> textures;
  for (const PlacedGlyph& g : t.Layout.Glyphs)
    if (std::find(textures.begin(), textures.end(), g.Texture) == textures.end()) textures.push_back(g.Texture);
  for (osgText::GlyphTexture* tex : textures) {
    Batch& b = BatchFor(tex);
    b.Texts.push_back(id);
    b.Repack = true;
  }
}

// Takes the text out of its batches and marks them, so the next Flush closes the gap. Clearing
// Slots matters: those slot numbers will soon belong to other texts, and Place would overwrite
// them.
void TextBatches::Leave(Id id) {
  Text& t = m_Texts[id];
  for (auto& [batch, first] : t.Slots) {
    std::erase(batch->Texts, id);
    batch->Repack = true;
  }
  // Joined since the last pack: not in Slots yet.
  for (auto& [texture, b] : m_Batches)
    if (std::find(b->Texts.begin(), b->Texts.end(), id) != b->Texts.end()) {
      std::erase(b->Texts, id);
      b->Repack = true;
    }
  t.Slots.clear();
}

// Ids are indices into m_Texts and freed ones are handed out again, last freed first, so a caller
// must forget an id once it has removed it.
TextBatches::Id TextBatches::Add(const TextLayoutResult& layout, const osg::Matrixf& world, const osg::Vec4& colour) {
  Id id;
  if (!m_Free.empty()) {
    id = m_Free.back();
    m_Free.pop_back();
  } else {
    id = Id(m_Texts.size());
    m_Texts.emplace_back();
  }
  Text& t = m_Texts[id];
  t.Slots.clear();
  t.Used = true;
  t.Layout = layout;
  t.World = world;
  t.Colour = colour;
  t.Centre = osg::Vec3(0, 0, 0) * world;
  Join(id);
  return id;
}

void TextBatches::SetLayout(Id id, const TextLayoutResult& layout) {
  if (id >= m_Texts.size() || !m_Texts[id].Used) return;
  Leave(id);
  m_Texts[id].Layout = layout;
  Join(id);
}

void TextBatches::Place(Id id, const osg::Matrixf& world, const osg::Vec4& colour) {
  // The range check also turns away kNone, and the Used check an id already removed.
  if (id >= m_Texts.size() || !m_Texts[id].Used) return;
  Text& t = m_Texts[id];
  t.World = world;
  t.Colour = colour;
  t.Centre = osg::Vec3(0, 0, 0) * world;
  for (auto& [batch, first] : t.Slots) {
    if (batch->Repack) continue;  // written when it is packed
    // Pack writes a text's glyphs for one batch side by side in layout order, so walking the
    // layout the same way from the first slot meets the same glyphs.
    uint32_t slot = first;
    for (const PlacedGlyph& g : t.Layout.Glyphs)
      if (g.Texture == batch->Texture) Write(*batch, slot++, t, g);
  }
}

void TextBatches::Remove(Id id) {
  // A second Remove stops here, which keeps the id from entering m_Free twice and being given to
  // two texts.
  if (id >= m_Texts.size() || !m_Texts[id].Used) return;
  Leave(id);
  Text& t = m_Texts[id];
  t.Used = false;
  t.Layout.Glyphs.clear();
  t.Layout.Box.init();
  m_Free.push_back(id);
}

// Stores the quad as a corner and two sides. With an identity world, a glyph from (1, 2) to (3, 5)
// has corner (1, 2, 0) and sides (2, 0, 0) and (0, 3, 0), so the unit quad's (1, 1) lands on (3,
// 5). The third column stays 0 because the unit quad is flat. The fields the glyph shader does not
// use are zeroed.
void TextBatches::Write(Batch& b, uint32_t slot, const Text& t, const PlacedGlyph& g) {
  InstanceGpu& out = b.Mesh->Edit(slot);
  const osg::Matrixf& m = t.World;
  osg::Vec3 o = osg::Vec3(g.Min.x(), g.Min.y(), 0) * m;
  osg::Vec3 u = osg::Vec3(g.Max.x(), g.Min.y(), 0) * m - o;
  osg::Vec3 v = osg::Vec3(g.Min.x(), g.Max.y(), 0) * m - o;
  for (int j = 0; j < 3; ++j) {
    out.World[j][0] = u[j];
    out.World[j][1] = v[j];
    out.World[j][2] = 0;
    out.World[j][3] = o[j];
  }
  out.Normal[0][0] = g.UvMin.x();
  out.Normal[0][1] = g.UvMin.y();
  out.Normal[0][2] = g.UvMax.x();
  out.Normal[0][3] = g.UvMax.y();
  for (int r = 1; r < 3; ++r)
    for (int i = 0; i < 4; ++i) out.Normal[r][i] = 0;
  for (int i = 0; i < 4; ++i) {
    out.Color[i] = t.Colour[i];
    out.Emissive[i] = 0;
  }
}

// Rewrites the whole batch in the order of Texts, which becomes the drawing order. Glyphs are
// counted first so the mesh has its final size before any slot is written. Each text's first slot
// is noted for Place: after a text with three glyphs here, the next one starts at slot 3.
void TextBatches::Pack(Batch& b) {
  b.Repack = false;
  size_t count = 0;
  for (Id id : b.Texts)
    for (const PlacedGlyph& g : m_Texts[id].Layout.Glyphs) count += g.Texture == b.Texture;
  b.Mesh->Resize(count);
  b.Mesh->MarkAllDirty();
  osg::BoundingBox box;
  uint32_t slot = 0;
  for (Id id : b.Texts) {
    Text& t = m_Texts[id];
    auto it = std::find_if(t.Slots.begin(), t.Slots.end(), [&](auto& s) { return s.first == &b; });
    if (it == t.Slots.end())
      t.Slots.emplace_back(&b, slot);
    else
      it->second = slot;
    for (const PlacedGlyph& g : t.Layout.Glyphs) {
      if (g.Texture != b.Texture) continue;
      Write(b, slot, t, g);
      const InstanceGpu& w = b.Mesh->At(slot);
      for (float x : {0.0f, 1.0f})
        for (float y : {0.0f, 1.0f})
          box.expandBy(osg::Vec3(w.World[0][3] + w.World[0][0] * x + w.World[0][1] * y,
                                 w.World[1][3] + w.World[1][0] * x + w.World[1][1] * y,
                                 w.World[2][3] + w.World[2][0] * x + w.World[2][1] * y));
      ++slot;
    }
  }
  b.Mesh->SetBounds(box);
  b.Mesh->setNodeMask(count > 0 ? ~0u : 0u);
}

// Call it after the frame's changes and before drawing. A new eye position alone costs a repack
// only where it changes the order of the texts.
void TextBatches::Flush(const osg::Vec3& eye) {
  for (auto& [texture, bp] : m_Batches) {
    Batch& b = *bp;
    // Far to near, so a glyph's soft edge blends over what lies behind it; looked at again only
    // when the eye or the batch moved.
    if (b.Repack || b.SortedFor != eye) {
      b.SortedFor = eye;
      for (Id id : b.Texts) m_Texts[id].Distance = (m_Texts[id].Centre - eye).length2();
      auto farther = [&](Id x, Id y) {
        // Equal distances fall back to the id, so the order is definite and such texts do not swap
        // from one sort to the next.
        return m_Texts[x].Distance != m_Texts[y].Distance ? m_Texts[x].Distance > m_Texts[y].Distance : x < y;
      };
      if (!std::is_sorted(b.Texts.begin(), b.Texts.end(), farther)) {
        std::sort(b.Texts.begin(), b.Texts.end(), farther);
        b.Repack = true;
      }
    }
    if (b.Repack) Pack(b);
  }
}

size_t TextBatches::TextCount() const {
  size_t n = 0;
  for (const Text& t : m_Texts) n += t.Used;
  return n;
}

// Counts the slots in the meshes, so changes since the last Flush do not show yet.
size_t TextBatches::GlyphCount() const {
  size_t n = 0;
  for (const auto& [texture, b] : m_Batches) n += b->Mesh->Size();
  return n;
}

size_t TextBatches::DrawCallCount() const {
  size_t n = 0;
  for (const auto& [texture, b] : m_Batches) n += b->Mesh->Size() > 0;
  return n;
}

}  // namespace tw::render
