#include "render/Shaders.h"

#include <osg/Shader>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "render/InstancedMesh.h"

namespace tw::render {
namespace {

// Position and normal of the unit mesh, then the instance's rows (InstancedMesh.h). The normal
// matrix comes with the instance, worked out once on the CPU rather than per vertex here.
const char* kShapeVertex = R"(
in vec3 tw_Position;
in vec3 tw_Normal;
in vec4 tw_World0;
in vec4 tw_World1;
in vec4 tw_World2;
in vec4 tw_NormalRow0;
in vec4 tw_NormalRow1;
in vec4 tw_NormalRow2;
in vec4 tw_Color;
in vec4 tw_Emissive;
uniform mat4 osg_ModelViewProjectionMatrix;
uniform float tw_OutlineWidth;
// The depth pre-pass and the lit pass must put every vertex at exactly the same depth.
invariant gl_Position;
#ifdef TW_LIT
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec3 v_Emissive;
#endif
out vec4 v_Color;
void main() {
  vec3 local = tw_Position;
#ifdef TW_OUTLINE
  // Grow the unit shape by the same width in metres on every axis.
  vec3 scale = vec3(length(vec3(tw_World0.x, tw_World1.x, tw_World2.x)),
                    length(vec3(tw_World0.y, tw_World1.y, tw_World2.y)),
                    length(vec3(tw_World0.z, tw_World1.z, tw_World2.z)));
  local *= 1.0 + 2.0 * tw_OutlineWidth / max(scale, vec3(1e-3));
#endif
  vec4 p = vec4(local, 1.0);
  vec3 wp = vec3(dot(tw_World0, p), dot(tw_World1, p), dot(tw_World2, p));
#ifdef TW_LIT
  v_WorldPos = wp;
  v_Normal = normalize(vec3(dot(tw_NormalRow0.xyz, tw_Normal), dot(tw_NormalRow1.xyz, tw_Normal),
                            dot(tw_NormalRow2.xyz, tw_Normal)));
  v_Emissive = tw_Emissive.rgb;
#endif
  v_Color = tw_Color;
  gl_Position = osg_ModelViewProjectionMatrix * vec4(wp, 1.0);
}
)";

const char* kShapeFragment = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec3 v_Emissive;
uniform vec3 tw_CameraPos;
uniform vec3 tw_SunDir;     // the way the sunlight travels
uniform vec3 tw_SunColor;   // colour times intensity
uniform vec3 tw_AmbientSky;
uniform vec3 tw_AmbientEquator;
uniform vec3 tw_AmbientGround;
uniform vec4 tw_LightPosRange[8];   // position, 1 / range squared
uniform vec4 tw_LightColor[8];      // colour times intensity, 1 / width of a spot's soft edge
uniform vec4 tw_LightSpot[8];       // direction, cosine of the half angle
out vec4 FragColor;

// Linear up to the knee, then bends smoothly towards 1: bright light on pale surfaces keeps its
// shading instead of clipping to flat white.
vec3 SoftClip(vec3 c) {
  const float knee = 0.8;
  vec3 over = max(c - knee, 0.0);
  return min(c, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}

vec3 Ambient(vec3 n) {
  return n.y >= 0.0 ? mix(tw_AmbientEquator, tw_AmbientSky, n.y)
                    : mix(tw_AmbientEquator, tw_AmbientGround, -n.y);
}

// x to the 32nd, the highlight's sharpness.
float Shine(float x) {
  x *= x; x *= x; x *= x; x *= x;
  return x * x;
}

// One light's diffuse and highlight at this pixel. The half vector's cosine comes from the two
// cosines already at hand: |l + v| = sqrt(2 + 2 l.v) for unit l and v.
void AddLight(int i, bool spot, vec3 n, vec3 toEye, float nv, inout vec3 diffuse, inout vec3 specular) {
  vec3 d = tw_LightPosRange[i].xyz - v_WorldPos;
  float d2 = dot(d, d);
  float inv = inversesqrt(max(d2, 1e-8));
  float fall = max(1.0 - d2 * tw_LightPosRange[i].w, 0.0);
  float att = fall * fall;
  if (spot) {
    float t = clamp((-dot(d, tw_LightSpot[i].xyz) * inv - tw_LightSpot[i].w) * tw_LightColor[i].w, 0.0, 1.0);
    att *= t * t * (3.0 - 2.0 * t);
  }
  float nl = dot(n, d) * inv;
  float h = (nl + nv) * inversesqrt(max(2.0 + 2.0 * dot(toEye, d) * inv, 1e-8));
  diffuse += tw_LightColor[i].rgb * (max(nl, 0.0) * att);
  specular += tw_LightColor[i].rgb * (Shine(max(h, 0.0)) * (0.15 * att));
}

void main() {
  vec3 n = normalize(v_Normal);
  if (!gl_FrontFacing) n = -n;  // planes seen from below
  vec3 toEye = normalize(tw_CameraPos - v_WorldPos);
  vec3 diffuse = Ambient(n);
  vec3 l = -tw_SunDir;
  float ndl = max(dot(n, l), 0.0);
  diffuse += tw_SunColor * ndl;
  vec3 specular = tw_SunColor * Shine(max(dot(n, normalize(l + toEye)), 0.0)) * 0.15;
  float nv = dot(n, toEye);
  for (int i = 0; i < TW_POINT_LIGHTS; ++i) AddLight(i, false, n, toEye, nv, diffuse, specular);
  for (int i = TW_POINT_LIGHTS; i < TW_POINT_LIGHTS + TW_SPOT_LIGHTS; ++i)
    AddLight(i, true, n, toEye, nv, diffuse, specular);
  vec3 colour = v_Color.rgb * diffuse + specular + v_Emissive;
  FragColor = vec4(SoftClip(colour), v_Color.a);
}
)";

const char* kColourFragment = R"(
in vec4 v_Color;
out vec4 FragColor;
void main() { FragColor = v_Color; }
)";

const char* kDepthFragment = R"(
void main() {}
)";

const char* kSkyVertex = R"(#version 330
in vec4 osg_Vertex;
uniform mat4 tw_InverseViewProjection;
// Homogeneous points stay linear across the screen; the division waits for the fragment.
out vec4 v_Far;
out vec4 v_Near;
void main() {
  v_Far = tw_InverseViewProjection * vec4(osg_Vertex.xy, 1.0, 1.0);
  v_Near = tw_InverseViewProjection * vec4(osg_Vertex.xy, -1.0, 1.0);
  // On the far plane: where the shapes left the cleared depth, and nowhere else.
  gl_Position = vec4(osg_Vertex.xy, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330
in vec4 v_Far;
in vec4 v_Near;
uniform vec3 tw_SkyTop;
uniform vec3 tw_SkyHorizon;
uniform vec3 tw_GroundColor;
uniform vec3 tw_SunDir;
uniform vec3 tw_SunColor;
uniform float tw_SkyRotation;  // radians
out vec4 FragColor;
void main() {
  vec3 d = normalize(v_Far.xyz / v_Far.w - v_Near.xyz / v_Near.w);
  float up = d.y;
  vec3 sky = up >= 0.0 ? mix(tw_SkyHorizon, tw_SkyTop, pow(up, 0.6))
                       : mix(tw_SkyHorizon, tw_GroundColor, clamp(-up * 4.0, 0.0, 1.0));
  // Soft cloud bands that turn with the sky.
  float az = atan(d.z, d.x) + tw_SkyRotation;
  float bands = sin(az * 5.0 + up * 9.0) * sin(az * 3.0 - up * 13.0);
  sky = mix(sky, tw_SkyHorizon * 1.08, smoothstep(0.4, 0.9, bands) * 0.25 * clamp(up * 3.0, 0.0, 1.0));
  float sun = max(dot(d, -tw_SunDir), 0.0);
  sky += tw_SunColor * (pow(sun, 400.0) * 0.8 + pow(sun, 12.0) * 0.12);
  FragColor = vec4(sky, 1.0);
}
)";

std::vector<osg::ref_ptr<osg::Program>>& AllPrograms() {
  static std::vector<osg::ref_ptr<osg::Program>> all;
  return all;
}

osg::Program* Build(const std::string& name, const std::string& vs, const std::string& fs) {
  auto* p = new osg::Program;
  AllPrograms().push_back(p);
  p->setName(name);
  p->addShader(new osg::Shader(osg::Shader::VERTEX, vs));
  p->addShader(new osg::Shader(osg::Shader::FRAGMENT, fs));
  return p;
}

// An instanced shape program: the vertex shader with `defines`, and the fragment source.
osg::ref_ptr<osg::Program> BuildShape(const std::string& name, const std::string& defines, const std::string& fragment) {
  std::string head = "#version 330\n" + defines;
  osg::ref_ptr<osg::Program> p = Build(name, head + kShapeVertex, head + fragment);
  p->addBindAttribLocation("tw_Position", kAttribPosition);
  p->addBindAttribLocation("tw_Normal", kAttribNormal);
  const char* rows[] = {"tw_World0", "tw_World1", "tw_World2", "tw_NormalRow0", "tw_NormalRow1", "tw_NormalRow2",
                        "tw_Color", "tw_Emissive"};
  for (unsigned i = 0; i < kInstanceAttribCount; ++i) p->addBindAttribLocation(rows[i], kAttribInstance + i);
  return p;
}

}  // namespace

osg::Program* ShapeProgram(int pointLights, int spotLights) {
  static std::map<std::pair<int, int>, osg::ref_ptr<osg::Program>> programs;
  pointLights = std::max(0, std::min(pointLights, kMaxPointLights));
  spotLights = std::max(0, std::min(spotLights, kMaxPointLights - pointLights));
  osg::ref_ptr<osg::Program>& p = programs[{pointLights, spotLights}];
  if (!p) {
    std::string defines = "#define TW_LIT\n#define TW_POINT_LIGHTS " + std::to_string(pointLights) +
                          "\n#define TW_SPOT_LIGHTS " + std::to_string(spotLights) + "\n";
    p = BuildShape("tw_shape_" + std::to_string(pointLights) + "_" + std::to_string(spotLights), defines,
                   kShapeFragment);
  }
  return p.get();
}

osg::Program* ShapeDepthProgram() {
  static osg::ref_ptr<osg::Program> p = BuildShape("tw_shape_depth", "", kDepthFragment);
  return p.get();
}

osg::Program* OutlineProgram() {
  static osg::ref_ptr<osg::Program> p = BuildShape("tw_outline", "#define TW_OUTLINE\n", kColourFragment);
  return p.get();
}

osg::Program* SkyProgram() {
  static osg::ref_ptr<osg::Program> p = Build("tw_sky", kSkyVertex, kSkyFragment);
  return p.get();
}

void ReleasePrograms(osg::State* state) {
  for (auto& p : AllPrograms()) p->releaseGLObjects(state);
}

}  // namespace tw::render
