/*
 * Holds the GLSL for lit shapes and the sky and builds each into a program on first request.
 * TextureCode packs a texture layer and a tiling length into one float per instance, and the shape
 * vertex shader unpacks it, so the two must change together. Light is added up in linear terms and
 * the shaders encode the result themselves, so an sRGB framebuffer would encode it twice.
 */
#include "render/LitShaders.h"

#include <osg/Shader>
#include <cmath>
#include <string>

#include "render/Shaders.h"

namespace tw::render {
namespace {

// Shared by the shape programs: linear colour from the instance's sRGB.
const char* kLitHeader = R"(
vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
)";

// Grows, places and textures an instance. In the outline pass a point 0.5 from the origin moves
// out by tw_OutlineWidth: at scale 2 and width 0.05 the factor is 1.05, so the edge goes from 1 to
// 1.05 m. The outline colour stays sRGB because the fragment shader writes it out untouched. Tiled
// layers ignore the mesh's own coordinates and project along the normal's largest axis, using
// scaled positions so that a larger object repeats the texture instead of stretching it. Layers
// from 16 up lie past tw_TextureInfo and are stretched.
const char* kShapeVertex = R"(
uniform int tw_OutlinePass;
uniform float tw_OutlineWidth;
uniform vec4 tw_TextureInfo[16];  // per kit layer: metres per repeat, 1 when stretched over a face
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec4 v_Color;
out vec3 v_Emissive;
out vec3 v_Uv;  // texture coordinate and layer (-1 for none)
void main() {
  vec3 local = tw_Position;
  vec3 scale = InstanceScale();
  if (tw_OutlinePass > 0) {
    // Grow the shape by the same width in metres on every axis.
    local *= 1.0 + 2.0 * tw_OutlineWidth / max(scale, vec3(1e-3));
  }
  vec4 wp = vec4(InstanceWorld(local), 1.0);
  v_WorldPos = wp.xyz;
  v_Normal = normalize(InstanceNormal(tw_Normal));
  v_Color = tw_OutlinePass > 0 ? tw_Color : vec4(ToLinear(tw_Color.rgb), tw_Color.a);
  v_Emissive = ToLinear(tw_Emissive.rgb);
  v_Uv = vec3(0.0, 0.0, -1.0);
  float code = tw_Emissive.w;
  if (code >= 2.0) {
    code -= 2.0;
    float cm = floor(code / 256.0 + 1e-4);
    float layer = code - cm * 256.0;
    vec4 info = tw_TextureInfo[int(min(layer, 15.0))];
    bool fit = layer >= 16.0 || info.y > 0.5;
    if (fit) {
      v_Uv = vec3(tw_Uv, layer);
    } else {
      // Tiled in metres along the surface, in the object's own axes.
      float repeat = cm > 0.0 ? cm * 0.01 : max(info.x, 0.01);
      vec3 m = local * scale;
      vec3 an = abs(tw_Normal);
      vec2 st = an.y >= max(an.x, an.z) ? m.xz : (an.x >= an.z ? m.zy : m.xy);
      v_Uv = vec3(st / repeat, layer);
    }
  }
  gl_Position = osg_ModelViewProjectionMatrix * wp;
}
)";

const char* kShapeFragment = R"(#version 330
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec3 v_Emissive;
in vec3 v_Uv;
uniform int tw_OutlinePass;
uniform vec3 tw_CameraPos;
uniform vec3 tw_SunDir;     // the way the sunlight travels
uniform vec3 tw_SunColor;   // linear colour times intensity
uniform vec3 tw_AmbientSky;
uniform vec3 tw_AmbientEquator;
uniform vec3 tw_AmbientGround;
uniform int tw_LightCount;
uniform vec4 tw_LightPosRange[8];   // position, range
uniform vec4 tw_LightColor[8];      // linear colour times intensity, type (1 point, 2 spot)
uniform vec4 tw_LightSpot[8];       // direction, cosine of the half angle
uniform sampler2DArray tw_KitTextures;
uniform int tw_TextureLayers;
uniform sampler2DShadow tw_ShadowMap;
uniform int tw_ShadowsOn;
uniform mat4 tw_ShadowMatrix;       // world to shadow map [0, 1]
uniform float tw_ShadowTexel;       // metres per shadow texel
uniform vec4 tw_InteriorMin;        // the building's inside; w: how much sky reaches in
uniform vec4 tw_InteriorMax;
uniform float tw_Exposure;
out vec4 FragColor;

vec3 Ambient(vec3 n) {
  return n.y >= 0.0 ? mix(tw_AmbientEquator, tw_AmbientSky, n.y)
                    : mix(tw_AmbientEquator, tw_AmbientGround, -n.y);
}

// Filmic curve (a fit of the ACES reference): toe, a long linear middle, a soft shoulder.
vec3 Filmic(vec3 x) {
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

// 1 where the sun reaches, 0 in shadow; four filtered taps soften the edge over a few texels.
float SunVisibility(vec3 n, float ndl) {
  if (tw_ShadowsOn == 0) return 1.0;
  vec3 p = v_WorldPos + n * tw_ShadowTexel * 1.5;
  vec4 s = tw_ShadowMatrix * vec4(p, 1.0);
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  vec2 texel = vec2(1.0) / vec2(textureSize(tw_ShadowMap, 0));
  float bias = 0.0015 + 0.002 * (1.0 - ndl);
  float z = s.z - bias;
  float sum = texture(tw_ShadowMap, vec3(s.xy + vec2(-0.6, -1.3) * texel, z));
  sum += texture(tw_ShadowMap, vec3(s.xy + vec2(1.3, -0.6) * texel, z));
  sum += texture(tw_ShadowMap, vec3(s.xy + vec2(0.6, 1.3) * texel, z));
  sum += texture(tw_ShadowMap, vec3(s.xy + vec2(-1.3, 0.6) * texel, z));
  return sum * 0.25;
}

// 1 inside the building's box, 0 outside, over 10 cm (the box runs through the middle of the
// walls, so a wall's inner face is in and its outer face out).
float Inside() {
  vec3 lo = v_WorldPos - tw_InteriorMin.xyz, hi = tw_InteriorMax.xyz - v_WorldPos;
  float d = min(min(min(lo.x, hi.x), min(lo.y, hi.y)), min(lo.z, hi.z));
  return clamp(d * 10.0 + 0.5, 0.0, 1.0);
}

void main() {
  if (tw_OutlinePass > 0) { FragColor = v_Color; return; }
  vec3 n = normalize(v_Normal);
  if (!gl_FrontFacing) n = -n;  // planes seen from below
  vec3 base = v_Color.rgb;
  float alpha = v_Color.a;
  if (v_Uv.z >= 0.0 && v_Uv.z < float(tw_TextureLayers)) {
    vec4 t = texture(tw_KitTextures, v_Uv);
    base *= t.rgb * 2.0;
    alpha *= t.a;
  }
  vec3 toEye = normalize(tw_CameraPos - v_WorldPos);
  float inside = Inside() * tw_InteriorMin.w;
  // Indoors the sky reaches in only through the glass: its ambient fades, and what is left has
  // bounced off cream walls and floors, so it loses the sky's blue.
  vec3 ambient = Ambient(n);
  float ambientLuminance = dot(ambient, vec3(0.2126, 0.7152, 0.0722));
  ambient = mix(ambient, ambientLuminance * vec3(1.04, 0.99, 0.9), inside * 0.7);
  vec3 diffuse = ambient * mix(1.0, tw_InteriorMax.w, inside);
  vec3 specular = vec3(0.0);
  vec3 l = -tw_SunDir;
  float ndl = max(dot(n, l), 0.0);
  float sun = ndl > 0.0 ? SunVisibility(n, ndl) : 0.0;
  // Without a shadow map the roof cannot stop the sun: keep it out of the building.
  if (tw_ShadowsOn == 0) sun *= 1.0 - inside;
  diffuse += tw_SunColor * ndl * sun;
  specular += tw_SunColor * pow(max(dot(n, normalize(l + toEye)), 0.0), 32.0) * 0.08 * sun * step(0.0, ndl);
  for (int i = 0; i < tw_LightCount; ++i) {
    vec3 d = tw_LightPosRange[i].xyz - v_WorldPos;
    float dist = length(d);
    float range = tw_LightPosRange[i].w;
    if (dist >= range) continue;
    vec3 ld = d / max(dist, 1e-4);
    float fall = clamp(1.0 - (dist * dist) / (range * range), 0.0, 1.0);
    float att = fall * fall;
    // A little of every lamp's light comes back off the room, from all sides.
    diffuse += tw_LightColor[i].rgb * att * 0.4;
    if (tw_LightColor[i].w > 1.5) {
      float c = dot(-ld, tw_LightSpot[i].xyz);
      float edge = tw_LightSpot[i].w;
      att *= smoothstep(edge, mix(edge, 1.0, 0.25), c);
    }
    float nd = max(dot(n, ld), 0.0);
    diffuse += tw_LightColor[i].rgb * nd * att;
    specular += tw_LightColor[i].rgb * pow(max(dot(n, normalize(ld + toEye)), 0.0), 32.0) * 0.06 * att * step(0.0, nd);
  }
  vec3 colour = base * diffuse + specular + v_Emissive;
  float exposure = tw_Exposure > 0.0 ? tw_Exposure : 1.0;
  vec3 mapped = Filmic(colour * exposure);
  FragColor = vec4(pow(mapped, vec3(1.0 / 2.2)), alpha);
}
)";

// Takes the vertices as clip coordinates, so the mesh must span -1 to 1 and no camera moves it.
// Depth comes out as exactly 1, the usual clear value, so the depth test has to accept equality.
// Near and far points together give the view direction without the eye's position.
const char* kSkyVertex = R"(#version 330
in vec4 osg_Vertex;
uniform mat4 tw_InverseViewProjection;
// Homogeneous points stay linear across the screen; the division waits for the fragment.
out vec4 v_Far;
out vec4 v_Near;
void main() {
  v_Far = tw_InverseViewProjection * vec4(osg_Vertex.xy, 1.0, 1.0);
  v_Near = tw_InverseViewProjection * vec4(osg_Vertex.xy, -1.0, 1.0);
  // On the far plane: drawn where the shapes left the cleared depth, and nowhere else.
  gl_Position = vec4(osg_Vertex.xy, 1.0, 1.0);
}
)";

// Colours the sky by view direction, reaching the ground colour at up = -0.25. The cloud bands
// multiply the azimuth by whole numbers, 5 and 3, so the pattern meets itself where atan jumps
// from pi to -pi; a fraction would leave a seam. Exposure enters as its square root: 4 brightens
// the sky by 2. ToLinear and Filmic repeat the shape shaders' versions and must stay equal to them
// for sky and shapes to match.
const char* kSkyFragment = R"(#version 330
in vec4 v_Far;
in vec4 v_Near;
uniform vec3 tw_SkyTop;       // sRGB
uniform vec3 tw_SkyHorizon;   // sRGB
uniform vec3 tw_GroundColor;  // linear
uniform vec3 tw_SunDir;
uniform vec3 tw_SunColor;     // linear
uniform float tw_SkyRotation;  // radians
uniform float tw_Exposure;
out vec4 FragColor;
vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 Filmic(vec3 x) { return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0); }
void main() {
  vec3 d = normalize(v_Far.xyz / v_Far.w - v_Near.xyz / v_Near.w);
  float up = d.y;
  vec3 top = ToLinear(tw_SkyTop), horizon = ToLinear(tw_SkyHorizon);
  vec3 sky = up >= 0.0 ? mix(horizon, top, pow(up, 0.6))
                       : mix(horizon, tw_GroundColor, clamp(-up * 4.0, 0.0, 1.0));
  // Soft cloud bands that turn with the sky.
  float az = atan(d.z, d.x) + tw_SkyRotation;
  float bands = sin(az * 5.0 + up * 9.0) * sin(az * 3.0 - up * 13.0);
  sky = mix(sky, horizon * 1.12, smoothstep(0.4, 0.9, bands) * 0.25 * clamp(up * 3.0, 0.0, 1.0));
  float sun = max(dot(d, -tw_SunDir), 0.0);
  sky += tw_SunColor * (pow(sun, 400.0) * 1.5 + pow(sun, 12.0) * 0.1);
  // The sky keeps its authored look at the street's exposure; indoors it brightens less than the
  // shop does, as a window seen from a lit room.
  float exposure = tw_Exposure > 0.0 ? tw_Exposure : 1.0;
  vec3 mapped = Filmic(sky * 1.25 * pow(exposure, 0.5));
  FragColor = vec4(pow(mapped, vec3(1.0 / 2.2)), 1.0);
}
)";

}  // namespace

// Layer 3 at 1.5 m gives 2 + 3 + 256 * 150 = 38405; the shader takes off 2, floors 38403 / 256 to
// 150 cm and is left with layer 3.
float TextureCode(int layer, float tilingMetres) {
  // Layer 0 and below mean untextured, since the shader ignores codes under 2.
  if (layer <= 0) return 0;
  // Whole centimetres; a negative length, or one under half a centimetre, becomes 0 and so falls
  // back to the layer's own repeat.
  float cm = std::round(std::max(0.0f, tilingMetres) * 100.0f);
  // The largest code is then 2 + 255 + 256 * 60000 = 15360257, below 2^24, up to which a float
  // holds every whole number exactly.
  cm = std::min(cm, 60000.0f);
  return 2.0f + float(std::min(layer, 255)) + 256.0f * cm;
}

// Built once, on the first call; the static reference keeps the program alive, so callers borrow
// the pointer and share it.
osg::Program* LitShapeProgram() {
  static osg::ref_ptr<osg::Program> p = [] {
    // ToLinear has to stand before the main that calls it, as GLSL needs declarations ahead of
    // use.
    osg::ref_ptr<osg::Program> prog =
        BuildProgram("tw_lit_shape", std::string(InstanceVertexHeader()) + kLitHeader + kShapeVertex, kShapeFragment);
    BindInstanceAttributes(*prog);
    return prog;
  }();
  return p.get();
}

// The sun's depth pass puts shapes where the view's depth pass does.
osg::Program* ShadowDepthProgram() { return ShapeDepthProgram(); }

// Needs no instance attributes: its vertex shader reads only osg_Vertex.
osg::Program* LitSkyProgram() {
  static osg::ref_ptr<osg::Program> p = BuildProgram("tw_lit_sky", kSkyVertex, kSkyFragment);
  return p.get();
}

}  // namespace tw::render
