#pragma once
// The lit pipeline's GLSL programs: shapes lit in linear light (colours arrive as sRGB and are
// converted), textured from the art kit's texture array, shadowed by the sun's shadow map, then
// exposed and tone mapped with a filmic curve back to sRGB; the sun's depth pass; the sky through
// the same exposure and curve.
#include <osg/Program>

namespace tw::render {

// Kit texture layers the tiling table covers (labels come after and always fit their face).
constexpr int kMaxKitLayers = 16;
// Texture units: the kit's texture array, the sun's shadow map.
constexpr int kKitTextureUnit = 0;
constexpr int kShadowTextureUnit = 1;

// The instance's emissive w carries its texture: 0 or 1 for none, else 2 + layer + 256 * the
// tiling length in centimetres (0 for the texture's own).
float TextureCode(int layer, float tilingMetres);

osg::Program* LitShapeProgram();
osg::Program* ShadowDepthProgram();
osg::Program* LitSkyProgram();

}  // namespace tw::render
