#pragma once
// World texts drawn as glyphs in shared batches: every glyph of every text that uses one font
// texture is an instance of one quad (InstancedMesh), so five hundred price labels are a draw
// call or two, not five hundred. Texts are laid out by the font as before; a money text's
// smaller cents (<size=...>, in metres or a percentage of the text's size) keep their own size.
// Blended glyphs are drawn far to near, text by text; a text that only moves or recolours
// rewrites its own slots.
#include <osg/BoundingBox>
#include <osg/Group>
#include <osg/Matrixf>
#include <osgText/Font>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Renderables.h"
#include "render/InstancedMesh.h"

namespace osgText {
class GlyphTexture;
}

namespace tw::render {

// One glyph of a laid-out text: its quad in the text's plane (metres, x right, y up) and where
// it sits in its font texture.
struct PlacedGlyph {
  osgText::GlyphTexture* Texture = nullptr;
  osg::Vec2 Min, Max;      // quad corners
  osg::Vec2 UvMin, UvMax;  // texture coordinates at those corners
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> Glyphs;
  osg::BoundingBox Box;  // of the glyphs, in the text's plane
};

// Lays a world text out as the font does: one run of the text's size aligned as asked, or, for
// rich text with sizes, runs of each size side by side on one baseline per line. Tags other than
// sizes are dropped, as before.
class WorldTextLayout {
 public:
  explicit WorldTextLayout(osgText::Font* font);
  ~WorldTextLayout();
  TextLayoutResult Layout(const std::string& richText, float fontSize, TextAlign align);

 private:
  class Layouter;
  void LayOut(const std::string& text, float size, int alignment, TextLayoutResult& out, osg::Vec2 at);
  float Advance(const std::string& text, float size);
  osg::ref_ptr<osgText::Font> m_Font;
  osg::ref_ptr<Layouter> m_Text;
};

class TextBatches {
 public:
  using Id = uint32_t;
  static constexpr Id kNone = ~Id(0);

  explicit TextBatches(osg::ref_ptr<osg::Group> parent);
  ~TextBatches();
  TextBatches(const TextBatches&) = delete;
  TextBatches& operator=(const TextBatches&) = delete;

  // A text's glyphs (laid out in its own plane), placed by `world`, in one colour.
  Id Add(const TextLayoutResult& layout, const osg::Matrixf& world, const osg::Vec4& colour);
  // New glyphs (the text or its size changed).
  void SetLayout(Id id, const TextLayoutResult& layout);
  // Moved or recoloured: only its own slots are written again.
  void Place(Id id, const osg::Matrixf& world, const osg::Vec4& colour);
  void Remove(Id id);

  // Far to near for this eye, counts and bounds for drawing.
  void Flush(const osg::Vec3& eye);

  size_t TextCount() const;
  size_t GlyphCount() const;
  size_t DrawCallCount() const;  // batches with glyphs

 private:
  struct Batch;
  struct Text {
    bool Used = false;
    TextLayoutResult Layout;
    osg::Matrixf World;
    osg::Vec4 Colour;
    osg::Vec3 Centre;
    float Distance = 0;
    // Where its glyphs sit: the batch and the first slot, as last packed.
    std::vector<std::pair<Batch*, uint32_t>> Slots;
  };
  struct Batch {
    osgText::GlyphTexture* Texture = nullptr;
    osg::ref_ptr<InstancedMesh> Mesh;
    std::vector<Id> Texts;          // in drawing order (far to near)
    bool Repack = true;
    osg::Vec3 SortedFor{1e30f, 1e30f, 1e30f};
    std::vector<Id> Scratch;
  };
  Batch& BatchFor(osgText::GlyphTexture* texture);
  void Join(Id id);
  void Leave(Id id);
  void Write(Batch& b, uint32_t slot, const Text& t, const PlacedGlyph& g);
  void Pack(Batch& b);

  osg::ref_ptr<osg::Group> m_Parent;
  std::vector<Text> m_Texts;
  std::vector<Id> m_Free;
  std::map<osgText::GlyphTexture*, std::unique_ptr<Batch>> m_Batches;
};

}  // namespace tw::render
