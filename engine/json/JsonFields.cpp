/*
 * Reads typed values out of JSON and reports what does not fit, with the file, the object and the
 * path of the field. BasicFields looks members up and remembers which were found, the ReadValue
 * overloads check and convert one value each, and Finish then reports members that were not read.
 * FieldContext::Report throws or collects depending on the rules. ReadValue writes its output only
 * on success, and since collecting lets the code run on, it returns false after a problem.
 */
#include "engine/json/JsonFields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tw {

// Joins the parts that are not empty with ": ", as in a.json: Door: field "size" must be a number.
std::string FieldProblem::ToString() const {
  std::string text;
  auto part = [&text](const std::string& p) {
    if (p.empty()) return;
    if (!text.empty()) text += ": ";
    text += p;
  };
  part(File);
  part(Object);
  part(Field.empty() ? Message : "field \"" + Field + "\" " + Message);
  return text;
}

// With no Collect list the first problem throws; with one, this returns and the caller must give
// up on the value itself. The count goes up either way, and Components compares it before and
// after a read to tell whether that read failed.
void FieldContext::Report(const std::string& path, const std::string& message) const {
  FieldProblem p{m_Place.File, m_Place.Object, path, message};
  ++m_Problems;
  if (!m_Rules.Collect) throw FieldError(std::move(p));
  m_Rules.Collect->push_back(std::move(p));
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Names may share a number, so the numbers are sorted and made unique first. Three names for 0, 1
// and 2 end in "(or 0 to 2)", while 0 and 1 alone end in "(or 0, 1)".
std::string EnumChoices(const std::vector<std::pair<std::string, long long>>& names) {
  std::string text = "must be one of ";
  std::vector<long long> numbers;
  for (size_t i = 0; i < names.size(); ++i) {
    text += (i ? ", \"" : "\"") + names[i].first + "\"";
    numbers.push_back(names[i].second);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  if (numbers.empty()) return text;
  bool contiguous = numbers.back() - numbers.front() == static_cast<long long>(numbers.size()) - 1;
  if (contiguous && numbers.size() > 2) return text + " (or " + std::to_string(numbers.front()) + " to " + std::to_string(numbers.back()) + ")";
  text += " (or ";
  for (size_t i = 0; i < numbers.size(); ++i) text += (i ? ", " : "") + std::to_string(numbers[i]);
  return text + ")";
}

namespace {

// Whole numbers of any width: integers, or floats with a whole value (3.0, 1e3), within range.
template <class T, class J>
bool Whole(const J& v, T& out, const FieldContext& c, const std::string& path) {
  using L = std::numeric_limits<T>;
  // The unsigned test comes first because is_number_integer is also true for unsigned values, and
  // reading one above the int64 maximum as int64 would change it.
  if (v.is_number_unsigned()) {
    auto u = v.template get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(L::max())) {
      out = static_cast<T>(u);
      return true;
    }
  } else if (v.is_number_integer()) {
    auto i = v.template get<std::int64_t>();
    // Zero and negative numbers skip the cast to unsigned, which would turn -1 into a huge value
    // and reject it.
    bool fits = L::is_signed ? i >= static_cast<std::int64_t>(L::min()) && (i <= 0 || static_cast<std::uint64_t>(i) <= static_cast<std::uint64_t>(L::max()))
                             : i >= 0 && static_cast<std::uint64_t>(i) <= static_cast<std::uint64_t>(L::max());
    if (fits) {
      out = static_cast<T>(i);
      return true;
    }
  } else if (v.is_number_float()) {
    double d = v.template get<double>();
    // The upper bound is 2 to the power of digits, 2147483648 for a 32-bit int, and is exclusive.
    // The maximum of a 64-bit type has no exact double and would round up, letting a value one too
    // large through to an undefined cast.
    if (std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(L::min()) && d < std::ldexp(1.0, L::digits)) {
      out = static_cast<T>(d);
      return true;
    }
  }
  c.Report(path, "must be a whole number from " + std::to_string(L::min()) + " to " + std::to_string(L::max()));
  return false;
}

// Reads a fixed number of numeric members from [a, b, ...] or {"x": a, "y": b, ...}.
template <class J, class T>
bool Components(const J& v, const char* const* names, size_t count, T* out, const FieldContext& c,
                const std::string& path, const std::string& shape) {
  // Works on a copy, so a failure halfway leaves out as it was, and a component that is not read
  // keeps the caller's current value.
  std::vector<T> values(out, out + count);
  bool ok = true;
  if (v.is_array()) {
    if (v.size() != count) {
      c.Report(path, "must be " + shape);
      return false;
    }
    // ReadValue stands before ok so that every element is still checked after a failure, and a
    // collected list names each bad one, as in pos[1].
    for (size_t i = 0; i < count; ++i) ok = ReadValue(v[i], values[i], c, path + "[" + std::to_string(i) + "]") && ok;
  } else if (v.is_object()) {
    BasicFields<J> f(v, c.Place(), c.Rules(), path + ".");
    for (size_t i = 0; i < count; ++i) {
      int before = f.ProblemCount();
      if (c.Rules().Strict) f.Req(names[i], values[i]);
      else f.Opt(names[i], values[i]);
      ok = ok && f.ProblemCount() == before;
    }
    int before = f.ProblemCount();
    f.Finish();
    ok = ok && f.ProblemCount() == before;
  } else {
    c.Report(path, "must be " + shape);
    return false;
  }
  if (ok) std::copy(values.begin(), values.end(), out);
  return ok;
}

const char* const kXYZW[] = {"x", "y", "z", "w"};
const char* const kRGBA[] = {"r", "g", "b", "a"};

}  // namespace

template <class J>
bool ReadValue(const J& v, bool& out, const FieldContext& c, const std::string& path) {
  if (!v.is_boolean()) {
    c.Report(path, "must be true or false");
    return false;
  }
  out = v.template get<bool>();
  return true;
}

template <class J>
bool ReadValue(const J& v, int& out, const FieldContext& c, const std::string& path) { return Whole(v, out, c, path); }
template <class J>
bool ReadValue(const J& v, unsigned& out, const FieldContext& c, const std::string& path) { return Whole(v, out, c, path); }
template <class J>
bool ReadValue(const J& v, long long& out, const FieldContext& c, const std::string& path) { return Whole(v, out, c, path); }
template <class J>
bool ReadValue(const J& v, unsigned long long& out, const FieldContext& c, const std::string& path) {
  return Whole(v, out, c, path);
}

template <class J>
bool ReadValue(const J& v, long& out, const FieldContext& c, const std::string& path) { return Whole(v, out, c, path); }
template <class J>
bool ReadValue(const J& v, unsigned long& out, const FieldContext& c, const std::string& path) { return Whole(v, out, c, path); }

template <class J>
bool ReadValue(const J& v, double& out, const FieldContext& c, const std::string& path) {
  if (!v.is_number()) {
    c.Report(path, "must be a number");
    return false;
  }
  double d = v.template get<double>();
  if (!std::isfinite(d)) {
    c.Report(path, "must be a finite number");
    return false;
  }
  out = d;
  return true;
}

template <class J>
bool ReadValue(const J& v, float& out, const FieldContext& c, const std::string& path) {
  if (!v.is_number()) {
    c.Report(path, "must be a number");
    return false;
  }
  // Beyond this a double rounds to an infinite float.
  double d = v.template get<double>();
  // The largest float is 2^128 - 2^104, and this limit is halfway from there to 2^128, where
  // rounding goes up to infinity. The negated comparison also refuses NaN.
  if (!(std::fabs(d) < std::ldexp(1.0, 128) - std::ldexp(1.0, 103))) {
    c.Report(path, "must be a number within float range (about 3.4e38)");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

template <class J>
bool ReadValue(const J& v, std::string& out, const FieldContext& c, const std::string& path) {
  if (!v.is_string()) {
    c.Report(path, "must be a text");
    return false;
  }
  out = v.template get<std::string>();
  return true;
}

template <class J>
bool ReadValue(const J& v, Vec2& out, const FieldContext& c, const std::string& path) {
  float xy[2] = {out.x, out.y};
  if (!Components(v, kXYZW, 2, xy, c, path, "[x, y]")) return false;
  out = {xy[0], xy[1]};
  return true;
}

// The int components go through Whole, so 1.5 is refused and 2.0 is accepted.
template <class J>
bool ReadValue(const J& v, Vec2i& out, const FieldContext& c, const std::string& path) {
  int xy[2] = {out.x, out.y};
  if (!Components(v, kXYZW, 2, xy, c, path, "[x, y] whole numbers")) return false;
  out = {xy[0], xy[1]};
  return true;
}

template <class J>
bool ReadValue(const J& v, Vec3& out, const FieldContext& c, const std::string& path) {
  float xyz[3] = {out.x, out.y, out.z};
  if (!Components(v, kXYZW, 3, xyz, c, path, "[x, y, z]")) return false;
  out = {xyz[0], xyz[1], xyz[2]};
  return true;
}

// The form decides the meaning: three array elements are angles, four are a quaternion that gets
// normalized, and an object is read by x, y, z and w and kept as read.
template <class J>
bool ReadValue(const J& v, Quat& out, const FieldContext& c, const std::string& path) {
  const std::string shape = "Euler degrees [x, y, z] or a quaternion [x, y, z, w]";
  if (v.is_array() && v.size() == 3) {
    float e[3] = {0, 0, 0};
    if (!Components(v, kXYZW, 3, e, c, path, shape)) return false;
    out = Quat::Euler(e[0], e[1], e[2]);
    return true;
  }
  float q[4] = {out.x, out.y, out.z, out.w};
  if (v.is_array() && v.size() != 4) {
    c.Report(path, "must be " + shape);
    return false;
  }
  if (!Components(v, kXYZW, 4, q, c, path, shape)) return false;
  Quat r{q[0], q[1], q[2], q[3]};
  if (v.is_array()) {
    // Authored quaternions need not be of unit length, but they must be a rotation at all.
    if (!(std::fabs(r.x) + std::fabs(r.y) + std::fabs(r.z) + std::fabs(r.w) > 1e-6f)) {
      c.Report(path, "must not be a zero quaternion");
      return false;
    }
    r = r.Normalized();
  }
  out = r;
  return true;
}

template <class J>
bool ReadValue(const J& v, Color& out, const FieldContext& c, const std::string& path) {
  const std::string shape = "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]";
  if (v.is_string()) {
    Color parsed;
    if (!Color::FromHex(v.template get<std::string>(), parsed)) {
      c.Report(path, "must be " + shape);
      return false;
    }
    out = parsed;
    return true;
  }
  float rgba[4] = {out.r, out.g, out.b, out.a};
  size_t count = 4;
  if (v.is_array()) {
    if (v.size() != 3 && v.size() != 4) {
      c.Report(path, "must be " + shape);
      return false;
    }
    count = v.size();
    // Three elements mean an opaque colour, whatever alpha out had before; a fourth element
    // overwrites this 1.
    rgba[3] = 1;
  } else if (v.is_object() && !v.contains("a")) {
    // Only r, g and b are then asked for, so a missing alpha is no problem even under strict
    // rules.
    count = 3;
    rgba[3] = 1;
  }
  if (!Components(v, kRGBA, count, rgba, c, path, shape)) return false;
  out = {rgba[0], rgba[1], rgba[2], rgba[3]};
  return true;
}

// Stands in for a member that is absent. It is recognised by its address, so a null written in the
// JSON is still reported as not being an object.
template <class J>
const J BasicFields<J>::s_Null{};

// m_Object refers to the caller's JSON, which must outlive this reader and the pointers from Take.
template <class J>
BasicFields<J>::BasicFields(const J& object, FieldPlace place, FieldRules rules, std::string prefix)
    : FieldContext(std::move(place), rules), m_Object(object), m_Prefix(std::move(prefix)) {
  if (!m_Object.is_object() && &m_Object != &s_Null) Fail("", "must be an object");
}

// A key counts as read once found, before its value is checked, so a bad value is not reported
// again as an unknown field by Finish.
template <class J>
const J* BasicFields<J>::Take(const std::string& key) {
  if (!IsObject()) return nullptr;
  auto it = m_Object.find(key);
  if (it == m_Object.end()) return nullptr;
  m_Read.push_back(key);
  return &*it;
}

// A missing member gives a reader over s_Null, which reports nothing here and finds no members.
template <class J>
BasicFields<J> BasicFields<J>::Nested(const std::string& key) {
  const J* v = Take(key);
  return BasicFields(v ? *v : s_Null, Place(), Rules(), PathOf(key) + ".");
}

template <class J>
std::string BasicFields<J>::PathOf(const std::string& key) const {
  // The empty key names the object itself, so the final dot goes: prefix "pos." gives "pos".
  if (key.empty()) return m_Prefix.empty() ? std::string() : m_Prefix.substr(0, m_Prefix.size() - 1);
  return m_Prefix + key;
}

// Call after the last read, as a member not yet taken counts as unknown. Under rules that are not
// strict it does nothing.
template <class J>
void BasicFields<J>::Finish(const std::string& what) {
  if (!Rules().Strict || !IsObject()) return;
  for (auto it = m_Object.begin(); it != m_Object.end(); ++it) {
    const std::string& key = it.key();
    // Keys that start with an underscore, and "comment", may stay unread.
    if ((!key.empty() && key[0] == '_') || key == "comment") continue;
    if (std::find(m_Read.begin(), m_Read.end(), key) == m_Read.end()) Fail(key, "is not a field of " + what);
  }
}

// The templates are defined in this source file, so other files can link only against the types
// instantiated here; a new ReadValue overload needs its own line in this list.
#define TW_JSON_FIELDS_FOR(J)                                                                           \
  template bool ReadValue(const J&, bool&, const FieldContext&, const std::string&);                   \
  template bool ReadValue(const J&, int&, const FieldContext&, const std::string&);                    \
  template bool ReadValue(const J&, unsigned&, const FieldContext&, const std::string&);               \
  template bool ReadValue(const J&, long long&, const FieldContext&, const std::string&);              \
  template bool ReadValue(const J&, unsigned long long&, const FieldContext&, const std::string&);     \
  template bool ReadValue(const J&, long&, const FieldContext&, const std::string&);                   \
  template bool ReadValue(const J&, unsigned long&, const FieldContext&, const std::string&);          \
  template bool ReadValue(const J&, float&, const FieldContext&, const std::string&);                  \
  template bool ReadValue(const J&, double&, const FieldContext&, const std::string&);                 \
  template bool ReadValue(const J&, std::string&, const FieldContext&, const std::string&);            \
  template bool ReadValue(const J&, Vec2&, const FieldContext&, const std::string&);                   \
  template bool ReadValue(const J&, Vec2i&, const FieldContext&, const std::string&);                  \
  template bool ReadValue(const J&, Vec3&, const FieldContext&, const std::string&);                   \
  template bool ReadValue(const J&, Quat&, const FieldContext&, const std::string&);                   \
  template bool ReadValue(const J&, Color&, const FieldContext&, const std::string&);                  \
  template class BasicFields<J>;

// json iterates its keys sorted and ordered_json in the order they were inserted, so Finish
// reports unknown fields in that order.
TW_JSON_FIELDS_FOR(nlohmann::json)
TW_JSON_FIELDS_FOR(nlohmann::ordered_json)

#undef TW_JSON_FIELDS_FOR

}  // namespace tw
