/*
 * Paints small square textures on the CPU and files them as the layers of one OSG texture array. A
 * painter is a plain function from (u, v) to a linear colour; Paint samples it across the image,
 * and for labels PrintLine then blends FreeType glyphs over the painted background. KitTextures
 * hands out the layer numbers: its constructor stores the plain and kit layers first, and Refresh
 * appends label layers after them. A label keeps its number once given, so a number obtained from
 * Layer stays valid while more labels arrive. The text functions share one font face, whose pixel
 * size must be set before glyphs are loaded.
 */
#include "render/KitTextures.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <osg/Image>
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/runtime/Log.h"
#include "render/Fonts.h"
#include "render/LitShaders.h"

namespace tw::render {
namespace {

constexpr int N = kKitTextureSize;

float SrgbToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
Vec3 Linear(Color c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)}; }
Vec3 Hex(uint32_t rgb) {
  return Linear({float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, 1});
}
Vec3 Grey(float v) { return {v, v, v}; }

// Depends on nothing but its arguments, so a texture comes out the same on each run. The
// arithmetic is unsigned so that overflow wraps in a defined way.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// Keeps the low 16 bits, giving 0 to 1 with both ends possible.
float Rand(int x, int y, uint32_t seed) { return float(Hash(x, y, seed) & 0xFFFF) / 65535.0f; }

// Smooth value noise on a lattice of cells across the texture (periodU by periodV), so it tiles;
// unequal periods stretch it into streaks.
float Noise2(float u, float v, int periodU, int periodV, uint32_t seed) {
  float x = u * float(periodU), y = v * float(periodV);
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  // The second modulo brings negative indices into range: with p = 4, -1 gives 3 and 4 gives 0.
  // The last cell therefore blends towards the first lattice column, which is what makes the edges
  // meet.
  auto wrap = [](int i, int p) { return ((i % p) + p) % p; };
  auto at = [&](int i, int j) { return Rand(wrap(i, periodU), wrap(j, periodV), seed); };
  // This curve is flat at 0 and 1, so the slope does not jump from one cell to the next.
  auto s = [](float t) { return t * t * (3 - 2 * t); };
  float a = Lerp(at(x0, y0), at(x0 + 1, y0), s(fx)), b = Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), s(fx));
  return Lerp(a, b, s(fy));
}
float Noise(float u, float v, int period, uint32_t seed) { return Noise2(u, v, period, period, seed); }
// The weights add up to 1, so the sum stays within 0..1. The doubled periods are still whole
// numbers, so the finer layers tile as well.
float Fbm(float u, float v, int period, uint32_t seed) {
  return Noise(u, v, period, seed) * 0.55f + Noise(u, v, period * 2, seed + 1) * 0.3f + Noise(u, v, period * 4, seed + 2) * 0.15f;
}

TexelImage Paint(const std::function<Vec3(float u, float v)>& f) {
  TexelImage img;
  img.Rgba.resize(size_t(N * N * 4));
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Samples at texel centres, so u and v stay strictly between 0 and 1 and a painter's int(u *
      // 2) can be 0 or 1 but not 2.
      Vec3 c = f((float(x) + 0.5f) / N, (float(y) + 0.5f) / N);
      uint8_t* p = &img.Rgba[size_t((y * N + x) * 4)];
      // A channel of 1 is stored as 128 (127.5 rounded up); anything above 2 is clamped to 255.
      for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::lround(Clamp01(c[k] * 0.5f) * 255.0f));
      p[3] = 255;
    }
  return img;
}

// Joints between a grid of cells: 0 inside a cell, 1 on a joint, soft over `width` (in cells).
float Joint(float t, float width) {
  float f = t - std::floor(t);
  float d = std::min(f, 1 - f);
  // Fully 1 up to half of `width` from the line, then falling to 0 at `width`. For 0.025 that is
  // solid to 0.0125 and gone at 0.025, on both sides of the line.
  return 1.0f - std::clamp((d - width * 0.5f) / (width * 0.5f), 0.0f, 1.0f);
}

Vec3 Tiles(float u, float v) {
  // Two by two tiles, cream and light grey like a checkerboard, with grout joints.
  int cx = int(u * 2), cy = int(v * 2);
  Vec3 tile = ((cx + cy) & 1) ? Hex(0xC4BFB5) : Hex(0xDDD8CE);
  tile = tile * (0.97f + 0.06f * Rand(cx, cy, 7)) * (0.97f + 0.05f * Fbm(u, v, 8, 3));
  // The larger of the two, not their sum, so grout is no stronger where joints cross.
  float j = std::max(Joint(u * 2, 0.025f), Joint(v * 2, 0.025f));
  return Lerp(tile, Hex(0x9A958C), j);
}

Vec3 Wood(float u, float v) {
  // Grain along u: rings bent by noise, a few darker streaks.
  float warp = Fbm(u, v, 4, 11) * 3.0f;
  // Nine whole cycles over v, and a warp that itself tiles, keep the rings continuous across the
  // texture's edge.
  float rings = 0.5f + 0.5f * std::sin((v * 9.0f + warp) * 2 * kPi);
  float streak = Noise2(u, v, 8, 32, 12);
  return Grey(0.86f + 0.12f * rings * rings - 0.08f * streak + 0.04f * Noise(u, v, 64, 13));
}

Vec3 Metal(float u, float v) {
  // Brushed: fine streaks along u, a gentle sheen across.
  float streaks = Noise2(u, v, 6, 128, 21) * 0.6f + Noise2(u, v, 6, 64, 22) * 0.4f;
  return Grey(0.9f + 0.1f * streaks + 0.03f * std::sin(u * 2 * kPi));
}

Vec3 Cardboard(float u, float v) {
  // Over one face: fibres, and a strip of packing tape across the middle.
  Vec3 board = Grey(0.94f + 0.06f * Fbm(u, v, 16, 31) + 0.03f * (Noise2(u, v, 128, 12, 32) - 0.5f));
  float d = std::fabs(u - 0.5f);
  if (d < 0.11f) {
    Vec3 tape = Hex(0xE3D2A5);
    Vec3 card = Hex(0xC8A473);
    // The texture multiplies the shape's own colour, so the tape is expressed relative to the
    // card's. The ratio is above 1 in all three channels and brightens a card-coloured shape
    // towards the tape's colour.
    Vec3 ratio{tape.x / card.x, tape.y / card.y, tape.z / card.z};
    // The outer 0.01 on either side of the strip is darker, which outlines the tape.
    float edge = d > 0.1f ? 0.85f : 1.0f;
    return ratio * (edge * (0.98f + 0.04f * Noise(u, v, 32, 33)));
  }
  return board;
}

Vec3 Plaster(float u, float v) { return Grey(0.95f + 0.05f * Fbm(u, v, 6, 41) + 0.025f * Noise(u, v, 96, 42)); }

Vec3 Glass(float u, float v) {
  // A faint diagonal sheen, brighter towards the top.
  float s = std::fabs(std::fmod(u + v + 10.0f, 1.0f) - 0.35f);
  // Peaks at 0.35 where the fractional part of u + v is 0.35, and reaches 0 at a distance of 0.08
  // from there.
  float sheen = std::clamp(1.0f - s / 0.08f, 0.0f, 1.0f) * 0.35f;
  return Grey(0.95f + 0.1f * v + sheen);
}

Vec3 Concrete(float u, float v) {
  // Multiplying by N recovers the texel's index, so specks are single texels; about 7 in 100 are
  // darkened.
  float speck = Rand(int(u * N), int(v * N), 51) > 0.93f ? -0.08f : 0.0f;
  return Grey(0.92f + 0.1f * Fbm(u, v, 8, 52) + speck);
}

Vec3 Brick(float u, float v) {
  // Four bricks across, sixteen courses up, every other course offset by half a brick.
  int row = int(v * 16);
  float x = u * 4 + ((row & 1) ? 0.5f : 0.0f);
  int col = int(std::floor(x));
  Vec3 brick = Lerp(Hex(0xB5533C), Hex(0x9E4633), Rand(col, row, 61)) * (0.95f + 0.08f * Noise(u, v, 32, 62));
  // Joint widths count in cells, and a cell is 1/4 by 1/16 of the texture: 0.04 and 0.12 come to
  // 0.01 and 0.0075 of it, so both directions look about equally thick.
  float j = std::max(Joint(x, 0.04f), Joint(v * 16, 0.12f));
  return Lerp(brick, Hex(0xCFC6B8), j);
}

Vec3 Asphalt(float u, float v) {
  float grit = Rand(int(u * N), int(v * N), 71);
  // Both tests read the same random number, so a texel can be a light grain or a dark one, never
  // both.
  return Grey(0.9f + 0.12f * Fbm(u, v, 8, 72) + (grit > 0.9f ? 0.12f : 0.0f) - (grit < 0.05f ? 0.1f : 0.0f));
}

Vec3 Paving(float u, float v) {
  int cx = int(u * 2), cy = int(v * 2);
  float slab = 0.95f + 0.08f * Rand(cx, cy, 81) + 0.05f * Fbm(u, v, 8, 82);
  float j = std::max(Joint(u * 2, 0.03f), Joint(v * 2, 0.03f));
  return Grey(Lerp(slab, 0.72f, j));
}

Vec3 Planks(float u, float v) {
  // Six upright boards with grooves, grain running up.
  float x = u * 6;
  int board = int(x);
  // Many cells across u and few along v stretch the noise into upright streaks.
  float grain = Noise2(u, v, 48, 4, 91);
  float tone = 0.9f + 0.1f * Rand(board, 0, 92) + 0.08f * grain;
  return Grey(Lerp(tone, 0.62f, Joint(x, 0.05f)));
}

Vec3 Roof(float u, float v) {
  // Overlapping slates: rows darker at their lower edge.
  float y = v * 8;
  // 0 at a row's lower edge and 1 at its top, since v runs upwards; the tone below climbs from
  // 0.75 to full with it.
  float f = y - std::floor(y);
  int row = int(y);
  float x = u * 6 + ((row & 1) ? 0.5f : 0.0f);
  float tone = 0.88f + 0.12f * Rand(int(std::floor(x)), row, 101);
  return Grey(tone * (0.75f + 0.25f * f) * (1.0f - 0.3f * Joint(x, 0.04f)));
}

// Owns the FreeType library and the face opened from it. Ready is set after both have succeeded,
// and text functions check it before touching Bold. The face is released before the library it
// belongs to.
struct Face {
  FT_Library Library = nullptr;
  FT_Face Bold = nullptr;
  bool Ready = false;
  Face() {
    if (FT_Init_FreeType(&Library) != 0) return;
    if (FT_New_Face(Library, kFontBoldPath, 0, &Bold) != 0) {
      Log::Warning(std::string("Labels: no font at ") + kFontBoldPath + "; labels print without text");
      return;
    }
    Ready = true;
  }
  ~Face() {
    if (Bold) FT_Done_Face(Bold);
    if (Library) FT_Done_FreeType(Library);
  }
};
// Opened on first use and kept until the program ends. Size and glyph slot are state of this one
// face, so measuring or printing a line changes what the next caller finds there.
Face& Font() {
  static Face f;
  return f;
}

// Decodes UTF-8 into code points (invalid bytes become '?').
std::vector<uint32_t> CodePoints(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of bytes that follow; a stray continuation byte
    // matches none and yields -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Also catches a sequence cut off by the end of the string. One byte is consumed, so decoding
    // resumes at the very next one.
    if (extra < 0 || i + size_t(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
      out.push_back('?');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. C3 A9
    // gives 3, then 3 * 64 + 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  return out;
}

// The width of a line at a pixel size (0 without the font).
float LineWidth(const std::string& text, int px) {
  Face& f = Font();
  if (!f.Ready) return 0;
  FT_Set_Pixel_Sizes(f.Bold, 0, FT_UInt(px));
  long w = 0;
  // Advances are in 1/64 pixel, hence the shift by 6. Characters that fail to load add no width.
  for (uint32_t cp : CodePoints(text))
    if (FT_Load_Char(f.Bold, cp, FT_LOAD_DEFAULT) == 0) w += f.Bold->glyph->advance.x >> 6;
  return float(w);
}

// Prints a line centred on (cx, baseline), shrunk to fit maxWidth, in colour `ink`, over img.
void PrintLine(TexelImage& img, const std::string& text, float cx, int baseline, int pixelHeight, float maxWidth, Vec3 ink) {
  Face& f = Font();
  if (!f.Ready || text.empty()) return;
  std::vector<uint32_t> cps = CodePoints(text);
  auto measure = [&](int px) {
    FT_Set_Pixel_Sizes(f.Bold, 0, FT_UInt(px));
    long w = 0;
    for (uint32_t cp : cps)
      if (FT_Load_Char(f.Bold, cp, FT_LOAD_DEFAULT) == 0) w += f.Bold->glyph->advance.x >> 6;
    return float(w);
  };
  // Shrinks a pixel at a time but stops at 8; text still too wide then overruns maxWidth and is
  // clipped at the image's edges.
  int px = pixelHeight;
  while (px > 8 && measure(px) > maxWidth) --px;
  // Also leaves the face at the final size for the drawing loop. When the loop above stops at 8,
  // its last measurement was made at 9.
  float width = measure(px);
  int pen = int(std::lround(cx - width * 0.5f));
  for (uint32_t cp : cps) {
    if (FT_Load_Char(f.Bold, cp, FT_LOAD_RENDER) != 0) continue;
    FT_GlyphSlot g = f.Bold->glyph;
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row)
      for (unsigned col = 0; col < bm.width; ++col) {
        int x = pen + g->bitmap_left + int(col);
        // Bitmap rows run down from the glyph's top; the image's rows run up.
        int y = baseline + g->bitmap_top - int(row);
        if (x < 0 || y < 0 || x >= img.Width || y >= img.Height) continue;
        float a = float(bm.buffer[row * unsigned(bm.pitch) + col]) / 255.0f;
        uint8_t* p = &img.Rgba[size_t((y * img.Width + x) * 4)];
        // The ink is halved and scaled like the stored texels, so the blend takes place between
        // values in the same encoding.
        for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::lround(Lerp(float(p[k]), Clamp01(ink[k] * 0.5f) * 255.0f, a)));
      }
    pen += int(g->advance.x >> 6);
  }
}

}  // namespace

Color TexelImage::At(int x, int y) const {
  const uint8_t* p = &Rgba[size_t((y * Width + x) * 4)];
  return {float(p[0]) / 255.0f * 2, float(p[1]) / 255.0f * 2, float(p[2]) / 255.0f * 2, float(p[3]) / 255.0f};
}

TexelImage GenerateKitTexture(const std::string& name) {
  static const std::map<std::string, Vec3 (*)(float, float)> kPainters = {
      {"tiles", Tiles},       {"wood", Wood},         {"metal", Metal},     {"cardboard", Cardboard},
      {"plaster", Plaster},   {"glass", Glass},       {"concrete", Concrete}, {"brick", Brick},
      {"asphalt", Asphalt},   {"paving", Paving},     {"planks", Planks},   {"roof", Roof}};
  auto it = kPainters.find(name);
  // An unknown name gives a uniform 1, which leaves the shape's own colour practically unchanged.
  if (it == kPainters.end()) return Paint([](float, float) { return Grey(1); });
  return Paint(it->second);
}

TexelImage PrintLabel(const kit::Label& label) {
  Vec3 band = Linear(label.Band);
  Vec3 cream = Hex(0xF1E9D8);
  Vec3 ink = Hex(0x23262B);
  TexelImage img = Paint([&](float u, float v) {
    // The order of the tests forms the zones: band at the top, a darker line from 0.66 to 0.7, a
    // strip of band at the foot, and cream for the rest.
    if (v > 0.7f) return band;
    if (v > 0.66f) return band * 0.7f;
    if (v < 0.08f) return band;
    return cream * (0.98f + 0.02f * Noise(u, v, 16, 5));
  });
  // The name fills the cream across the front of a wrapped label (a little more than its front
  // half) and most of a flat one; the price sits below it.
  // A long name goes on two lines, split at the space nearest its middle, rather than shrinking.
  size_t split = std::string::npos;
  // Without the font the width is 0 and no split is sought. In "Green Tea Biscuits" (18
  // characters, middle 9) the spaces are at 5 and 9, so it breaks after "Tea". On a tie the
  // earlier space wins; a name without spaces stays on one line and shrinks.
  if (LineWidth(label.Name, 44) > N * 0.5f)
    for (size_t i = 0; i < label.Name.size(); ++i)
      if (label.Name[i] == ' ' && (split == std::string::npos ||
                                   std::abs(int(i) - int(label.Name.size() / 2)) < std::abs(int(split) - int(label.Name.size() / 2))))
        split = i;
  if (split == std::string::npos) {
    PrintLine(img, label.Name, N * 0.5f, int(N * 0.4f), 62, N * 0.5f, ink);
  } else {
    // Baselines count from the bottom: rows 128 and 81, 47 apart for text of at most 48 pixels.
    PrintLine(img, label.Name.substr(0, split), N * 0.5f, int(N * 0.5f), 48, N * 0.5f, ink);
    PrintLine(img, label.Name.substr(split + 1), N * 0.5f, int(N * 0.32f), 48, N * 0.5f, ink);
  }
  PrintLine(img, label.Price, N * 0.5f, int(N * 0.13f), 34, N * 0.36f, Linear({0.55f, 0.2f, 0.15f, 1}));
  return img;
}

KitTextures::KitTextures() {
  m_Texture = new osg::Texture2DArray;
  m_Texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::LINEAR_MIPMAP_LINEAR);
  m_Texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::LINEAR);
  m_Texture->setWrap(osg::Texture::WRAP_S, osg::Texture::REPEAT);
  m_Texture->setWrap(osg::Texture::WRAP_T, osg::Texture::REPEAT);
  m_Texture->setTextureSize(N, N, 1);
  m_Texture->setUseHardwareMipMapGeneration(true);
  SetLayer(0, GenerateKitTexture(""));
  int layer = 1;
  for (const kit::TextureInfo& t : kit::Textures()) SetLayer(layer++, GenerateKitTexture(t.Name));
  // Must be set before Refresh, which numbers new labels from m_Layers; otherwise they would
  // overwrite the kit's layers.
  m_Layers = layer;
  Refresh();
}

// Adds a layer or replaces an existing one. The image must be N by N, like the array, with four
// bytes per texel.
void KitTextures::SetLayer(int layer, const TexelImage& image) {
  osg::ref_ptr<osg::Image> img = new osg::Image;
  img->allocateImage(image.Width, image.Height, 1, GL_RGBA, GL_UNSIGNED_BYTE);
  std::copy(image.Rgba.begin(), image.Rgba.end(), img->data());
  // A plain format without sRGB decoding, because the texels already hold linear values.
  img->setInternalTextureFormat(GL_RGBA8);
  // The array grows to hold the layer before the image is attached to it.
  if (layer >= m_Texture->getTextureDepth()) m_Texture->setTextureSize(N, N, layer + 1);
  m_Texture->setImage(unsigned(layer), img.get());
}

void KitTextures::ApplyTo(osg::StateSet& ss) {
  Refresh();
  ss.setTextureAttributeAndModes(kKitTextureUnit, m_Texture.get());
  ss.addUniform(new osg::Uniform("tw_KitTextures", kKitTextureUnit));
  // One uniform shared by all state sets passed here, so a later Refresh updates the count for
  // them all.
  if (!m_LayersUniform) m_LayersUniform = new osg::Uniform("tw_TextureLayers", m_Layers);
  ss.addUniform(m_LayersUniform.get());
  // Layer 0 is plain; the kit's textures follow in their table's order.
  auto* info = new osg::Uniform(osg::Uniform::FLOAT_VEC4, "tw_TextureInfo", kMaxKitLayers);
  const auto& textures = kit::Textures();
  // Fills the whole table, including layers not in use yet, so a label added later already has its
  // entry.
  for (int i = 0; i < kMaxKitLayers; ++i) {
    // Printed labels follow the kit's textures and are stretched over each face like them.
    osg::Vec4 v(1, i > int(textures.size()) ? 1.0f : 0.0f, 0, 0);
    if (i >= 1 && i <= int(textures.size())) {
      const kit::TextureInfo& t = textures[size_t(i - 1)];
      v = osg::Vec4(t.Repeat, t.Mapping == kit::TextureMapping::FIT ? 1.0f : 0.0f, 0, 0);
    }
    info->setElement(unsigned(i), v);
  }
  ss.addUniform(info);
}

bool KitTextures::Refresh() {
  if (kit::LabelsVersion() == m_LabelsVersion) return false;
  m_LabelsVersion = kit::LabelsVersion();
  for (const std::string& key : kit::LabelKeys()) {
    // A new key takes the next free layer; a known one keeps its own and is printed again in
    // place, so changed labels show up under the same number.
    auto [it, fresh] = m_LabelLayers.try_emplace(key, m_Layers);
    if (fresh) ++m_Layers;
    SetLayer(it->second, PrintLabel(*kit::FindLabel(key)));
  }
  // Makes OSG rebuild the GL texture, as the array may have become deeper.
  m_Texture->dirtyTextureObject();
  if (m_LayersUniform) m_LayersUniform->set(m_Layers);
  ++m_Version;
  return true;
}

int KitTextures::Layer(const std::string& texture) const {
  if (texture.empty()) return 0;
  std::string key;
  if (kit::IsLabelTexture(texture, &key)) {
    auto it = m_LabelLayers.find(key);
    // A label that Refresh has not printed yet falls back to the plain layer.
    return it == m_LabelLayers.end() ? 0 : it->second;
  }
  const auto& all = kit::Textures();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].Name == texture) return int(i) + 1;
  return 0;
}

}  // namespace tw::render
