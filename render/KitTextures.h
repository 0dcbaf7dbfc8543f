#pragma once
// The art kit's procedural textures (floor tiles, wood, brushed metal, cardboard with tape,
// plaster, glass, ...) and printed product labels, drawn on the CPU at start-up and kept as the
// layers of one texture array, so every shape stays in its instanced batch whatever it wears.
// Texels hold half the colour (the shader doubles them), so a detail map can brighten as well as
// darken the shape's own colour.
#include <osg/StateSet>
#include <osg/Texture2DArray>
#include <osg/Uniform>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/graphics/ArtKit.h"

namespace tw::render {

constexpr int kKitTextureSize = 256;

struct TexelImage {
  int Width = kKitTextureSize, Height = kKitTextureSize;
  std::vector<uint8_t> Rgba;  // row 0 at the bottom (GL's order)
  // Linear colour of a texel (already doubled back), for tests.
  Color At(int x, int y) const;
};

// One kit texture by name; empty pixels for an unknown name.
TexelImage GenerateKitTexture(const std::string& name);
// A label: the band's colour across the top, the name printed dark on cream, the price below.
TexelImage PrintLabel(const kit::Label& label);

// The texture array: layer 0 plain, then the kit textures in kit::Textures() order, then the
// labels. Layer() gives the layer of a texture name (0 for none or unknown).
class KitTextures {
 public:
  KitTextures();
  osg::Texture2DArray* Texture() { return m_Texture.get(); }
  // Puts the array, its sampler and the tiling table on a state set the lit program draws under.
  void ApplyTo(osg::StateSet& state);
  // Prints labels registered since the last call; true when the array changed.
  bool Refresh();
  // Counts changes of the array's layers, for renderers that must pick up new labels.
  unsigned long Version() const { return m_Version; }
  int Layer(const std::string& texture) const;
  int LayerCount() const { return m_Layers; }

 private:
  void SetLayer(int layer, const TexelImage& image);
  osg::ref_ptr<osg::Texture2DArray> m_Texture;
  std::map<std::string, int> m_LabelLayers;
  unsigned long m_LabelsVersion = ~0ul;
  int m_Layers = 0;
  unsigned long m_Version = 0;
  osg::ref_ptr<osg::Uniform> m_LayersUniform;
};

}  // namespace tw::render
