#include "render/Shaders.h"

#include <osg/Shader>
#include <string>

namespace tw::render {
namespace {

const char* kShapeVertex = R"(#version 330
in vec4 osg_Vertex;
in vec3 osg_Normal;
in vec4 tw_Row0;
in vec4 tw_Row1;
in vec4 tw_Row2;
in vec4 tw_Row3;
in vec4 tw_Color;
in vec4 tw_Emissive;
uniform mat4 osg_ModelViewProjectionMatrix;
uniform int tw_OutlinePass;
uniform float tw_OutlineWidth;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec4 v_Color;
out vec3 v_Emissive;
void main() {
  mat4 world = mat4(tw_Row0, tw_Row1, tw_Row2, tw_Row3);
  vec3 local = osg_Vertex.xyz;
  if (tw_OutlinePass > 0) {
    // Grow the unit shape by the same width in metres on every axis.
    vec3 scale = vec3(length(world[0].xyz), length(world[1].xyz), length(world[2].xyz));
    local *= 1.0 + 2.0 * tw_OutlineWidth / max(scale, vec3(1e-3));
  }
  vec4 wp = world * vec4(local, 1.0);
  v_WorldPos = wp.xyz;
  v_Normal = normalize(transpose(inverse(mat3(world))) * osg_Normal);
  v_Color = tw_Color;
  v_Emissive = tw_Emissive.rgb;
  gl_Position = osg_ModelViewProjectionMatrix * wp;
}
)";

const char* kShapeFragment = R"(#version 330
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec3 v_Emissive;
uniform int tw_OutlinePass;
uniform vec3 tw_CameraPos;
uniform vec3 tw_SunDir;     // the way the sunlight travels
uniform vec3 tw_SunColor;   // colour times intensity
uniform vec3 tw_AmbientSky;
uniform vec3 tw_AmbientEquator;
uniform vec3 tw_AmbientGround;
uniform int tw_LightCount;
uniform vec4 tw_LightPosRange[8];   // position, range
uniform vec4 tw_LightColor[8];      // colour times intensity, type (1 point, 2 spot)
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

void main() {
  if (tw_OutlinePass > 0) { FragColor = v_Color; return; }
  vec3 n = normalize(v_Normal);
  if (!gl_FrontFacing) n = -n;  // planes seen from below
  vec3 toEye = normalize(tw_CameraPos - v_WorldPos);
  vec3 diffuse = Ambient(n);
  vec3 specular = vec3(0.0);
  vec3 l = -tw_SunDir;
  float ndl = max(dot(n, l), 0.0);
  diffuse += tw_SunColor * ndl;
  specular += tw_SunColor * pow(max(dot(n, normalize(l + toEye)), 0.0), 32.0) * 0.15 * step(0.0, ndl);
  for (int i = 0; i < tw_LightCount; ++i) {
    vec3 d = tw_LightPosRange[i].xyz - v_WorldPos;
    float dist = length(d);
    float range = tw_LightPosRange[i].w;
    if (dist >= range) continue;
    vec3 ld = d / max(dist, 1e-4);
    float fall = clamp(1.0 - (dist * dist) / (range * range), 0.0, 1.0);
    float att = fall * fall;
    if (tw_LightColor[i].w > 1.5) {
      float c = dot(-ld, tw_LightSpot[i].xyz);
      float edge = tw_LightSpot[i].w;
      att *= smoothstep(edge, mix(edge, 1.0, 0.25), c);
    }
    float nd = max(dot(n, ld), 0.0);
    diffuse += tw_LightColor[i].rgb * nd * att;
    specular += tw_LightColor[i].rgb * pow(max(dot(n, normalize(ld + toEye)), 0.0), 32.0) * 0.15 * att * step(0.0, nd);
  }
  vec3 colour = v_Color.rgb * diffuse + specular + v_Emissive;
  FragColor = vec4(SoftClip(colour), v_Color.a);
}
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
  gl_Position = vec4(osg_Vertex.xy, 0.9999, 1.0);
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

osg::Program* Build(const char* name, const char* vs, const char* fs) {
  auto* p = new osg::Program;
  p->setName(name);
  p->addShader(new osg::Shader(osg::Shader::VERTEX, vs));
  p->addShader(new osg::Shader(osg::Shader::FRAGMENT, fs));
  return p;
}

}  // namespace

osg::Program* ShapeProgram() {
  static osg::ref_ptr<osg::Program> p = [] {
    osg::ref_ptr<osg::Program> prog = Build("tw_shape", kShapeVertex, kShapeFragment);
    for (unsigned i = 0; i < 4; ++i) prog->addBindAttribLocation("tw_Row" + std::to_string(i), kInstanceRow0 + i);
    prog->addBindAttribLocation("tw_Color", kInstanceColor);
    prog->addBindAttribLocation("tw_Emissive", kInstanceEmissive);
    return prog;
  }();
  return p.get();
}

osg::Program* SkyProgram() {
  static osg::ref_ptr<osg::Program> p = Build("tw_sky", kSkyVertex, kSkyFragment);
  return p.get();
}

}  // namespace tw::render
