/*
 * Converts rotations between directions, quaternions and Euler degrees, blends and limits them,
 * and converts colours from and to hex text and from a temperature. Nothing here keeps state
 * between calls. RotateTowards measures the gap with Angle and lets Slerp take the step, so both
 * must agree that q and -q are the same rotation.
 */
#include "engine/runtime/Math.h"

#include <cstdio>

namespace tw {

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-8f) return Identity();
  Vec3 r = Cross(up, f);
  if (r.SqrLength() < 1e-8f) {
    // Looking straight up or down: any right vector perpendicular to f will do.
    r = Cross(Vec3::Forward(), f);
    // Reached when the forward direction also lies along the substitute axis, where that cross
    // product vanishes too.
    if (r.SqrLength() < 1e-8f) r = Vec3::Right();
  }
  r = r.Normalized();
  Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by a component known to be large, which avoids dividing by nearly zero. A
  // half turn about y has diagonal -1, 1, -1: the trace is -1, m11 is largest, s is 4 and q
  // becomes (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // Adding 360 to a tiny negative angle can round to exactly 360, which must read as 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of q = Ry * Rx * Rz.
  Quat q = Normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  sinX = Clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // Within about a quarter degree of straight up or down, yaw and roll turn about the same axis,
  // so yaw takes the whole turn and roll is 0.
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::asin(sinX);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quat Slerp(const Quat& a, const Quat& bIn, float t) {
  t = Clamp01(t);
  Quat b = bIn;
  float d = Dot(a, b);
  // Flipping the sign keeps the rotation but takes the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations the sine below approaches zero, so a normalized straight blend
  // replaces it.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

float Angle(const Quat& a, const Quat& b) {
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  // The dot product is the cosine of half the angle, hence the doubling. Differences under about
  // 0.16 degrees read as 0, which makes RotateTowards snap to its target.
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshooting.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Color::FromHex(const std::string& text, Color& out) {
  std::string s = text;
  if (!s.empty() && s[0] == '#') s = s.substr(1);
  if (s.size() != 6 && s.size() != 8) return false;
  // Alpha stays 1 when only six digits are given, and out is written only once every digit has
  // parsed.
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < s.size() / 2; ++i) {
    int hi = HexDigit(s[i * 2]), lo = HexDigit(s[i * 2 + 1]);
    if (hi < 0 || lo < 0) return false;
    c[i] = float(hi * 16 + lo) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

std::string Color::ToHexRGB() const {
  auto byte = [](float v) { return int(std::lround(Clamp01(v) * 255.0f)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(r), byte(g), byte(b));
  return buf;
}

Color ColorFromKelvin(float kelvin) {
  // Tanner Helland's fit of the Planckian locus, good from 1000 K to 40000 K.
  float t = Clamp(kelvin, 1000.0f, 40000.0f) / 100.0f;
  float r, g, b;
  if (t <= 66) {
    r = 255;
    g = 99.4708025861f * std::log(t) - 161.1195681661f;
    // The cut-off at 19 also keeps the logarithm away from zero, which t - 10 reaches at 1000 K.
    b = t <= 19 ? 0 : 138.5177312231f * std::log(t - 10) - 305.0447927307f;
  } else {
    r = 329.698727446f * std::pow(t - 60, -0.1332047592f);
    g = 288.1221695283f * std::pow(t - 60, -0.0755148492f);
    b = 255;
  }
  return {Clamp01(r / 255.0f), Clamp01(g / 255.0f), Clamp01(b / 255.0f), 1};
}

}  // namespace tw
