#pragma once
// The one way this game reads fields out of JSON: typed reads that refuse what does not fit
// (a text where a number belongs, 4294967297 for a whole number, 1e300 for a float, 7 for an
// enumeration of three), rules for members nobody asked for and members that are missing, and
// every problem named by file, object and field ("prefabs/Player.json: object "Player" component
// PlayerHUD: field "m_SortOrder" must be a whole number from -2147483648 to 2147483647").
//
// Content is strict: an unknown member is an error (a typo would otherwise be silently ignored)
// and the first problem throws FieldError, or, for readers that report everything at once, every
// problem is collected:
//
//   tw::JsonFields f(entry, {"prefabs/Sign.json", "object \"Sign\""}, tw::FieldRules::StrictRules());
//   f.Opt("m_PunchForce", sign.m_PunchForce);      // absent keeps the code's default
//   f.Req("Scene", button.Scene);                  // absent is a problem
//   f.OptEnum("Align", text.Align, {{"LEFT", TextAlign::LEFT}, {"RIGHT", TextAlign::RIGHT}});
//   f.Finish();                                    // members nobody read are problems
//
// Saves are tolerant: players' files written by older or newer versions must keep loading, so
// unknown members are ignored and missing members keep the values already there; a member of the
// wrong shape is still a problem (the file is damaged):
//
//   tw::OrderedJsonFields f(j, {"", "Progression"}, tw::FieldRules::Tolerant());
//   f.Opt("Money", c.Money);                       // missing: the new game's money stays
//   f.Opt("UnlockedLicenses", c.UnlockedLicenses); // a list of any readable type: all or nothing
//   auto cart = f.Nested("CartData");              // a nested record, same rules: "CartData.x"
//   for (size_t i = 0; i < list.size(); ++i) {     // records of a list, named "BoxDatas[3].Size"
//     auto box = f.Nested(list[i], "BoxDatas[" + std::to_string(i) + "]");
//     box.Opt("Size", record.Size);
//   }
//   f.Finish();                                    // a no-op under tolerant rules
//
// Catch FieldError (or read Problem() of it) to turn a problem into a reader's own error type.
// Vectors read as [x, y(, z)] or {"x": .., "y": ..}; colours as "#RRGGBB[AA]", [r, g, b(, a)] or
// {"r": .., "g": .., "b": ..(, "a": ..)}; rotations as Euler degrees [x, y, z], a quaternion
// [x, y, z, w] (normalised) or {"x", "y", "z", "w"} (as written). Members whose names start with
// "_", and "comment", are comments and never unknown.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/runtime/Watched.h"

namespace tw {

// Where a value sits: the file and the object inside it ("object \"Sign\" component X",
// "product 12", a UI element's path). Either may be empty.
struct FieldPlace {
  std::string File;
  std::string Object;
};

struct FieldProblem {
  std::string File;
  std::string Object;
  std::string Field;    // "m_Range", "Look.Size", "shapes[2].kind"; empty for the object itself
  std::string Message;  // "must be a number"
  // "File: Object: field "Field" Message", leaving out what is empty.
  std::string ToString() const;
};

class FieldError : public std::runtime_error {
 public:
  explicit FieldError(const std::string& message) : std::runtime_error(message) {}
  explicit FieldError(FieldProblem problem) : std::runtime_error(problem.ToString()), m_Problem(std::move(problem)) {}
  // Empty parts when thrown from a plain message.
  const FieldProblem& Problem() const { return m_Problem; }

 private:
  FieldProblem m_Problem;
};

struct FieldRules {
  // Strict: members nobody read are problems, vector and colour objects need every member.
  // Tolerant: unknown members are ignored and missing ones keep the value already there.
  bool Strict = true;
  // Null: the first problem throws FieldError. Otherwise problems are added here and reading
  // goes on (a value that does not fit is left as it was).
  std::vector<FieldProblem>* Collect = nullptr;

  static FieldRules StrictRules() { return {true, nullptr}; }
  static FieldRules Tolerant() { return {false, nullptr}; }
  static FieldRules Collecting(std::vector<FieldProblem>& into) { return {true, &into}; }
};

// An enumeration's authored names. Names match whatever their case; a number must be the value
// of one of the listed names.
template <class E>
using EnumNames = std::vector<std::pair<std::string, E>>;

// What every value reader needs: where it is, the rules, and a way to report a problem.
class FieldContext {
 public:
  FieldContext(FieldPlace place, FieldRules rules) : m_Place(std::move(place)), m_Rules(rules) {}

  // Throws FieldError or collects, as the rules say. `path` is the field's full path.
  void Report(const std::string& path, const std::string& message) const;
  const FieldPlace& Place() const { return m_Place; }
  const FieldRules& Rules() const { return m_Rules; }
  // Problems reported through this context so far (collecting rules only).
  int ProblemCount() const { return m_Problems; }

 private:
  FieldPlace m_Place;
  FieldRules m_Rules;
  mutable int m_Problems = 0;
};

// ---- Values -----------------------------------------------------------------------------------
// Each reads one JSON value into `out`. False, with the problem reported and `out` unchanged,
// when the value does not fit. Defined for nlohmann::json and nlohmann::ordered_json.

template <class J> bool ReadValue(const J& v, bool& out, const FieldContext& c, const std::string& path);
template <class J> bool ReadValue(const J& v, int& out, const FieldContext& c, const std::string& path);
template <class J> bool ReadValue(const J& v, unsigned& out, const FieldContext& c, const std::string& path);
template <class J> bool ReadValue(const J& v, long long& out, const FieldContext& c, const std::string& path);
template <class J> bool ReadValue(const J& v, unsigned long long& out, const FieldContext& c, const std::string& path);
template <class J> bool ReadValue(const J& v, long& out, const FieldContext& c, const std::string& path);
template <class J> bool ReadValue(const J& v, unsigned long& out, const FieldContext& c, const std::string& path);
template <class J> bool ReadValue(const J& v, float& out, const FieldContext& c, const std::string& path);
template <class J> bool ReadValue(const J& v, double& out, const FieldContext& c, const std::string& path);
template <class J> bool ReadValue(const J& v, std::string& out, const FieldContext& c, const std::string& path);
template <class J> bool ReadValue(const J& v, Vec2& out, const FieldContext& c, const std::string& path);
template <class J> bool ReadValue(const J& v, Vec2i& out, const FieldContext& c, const std::string& path);
template <class J> bool ReadValue(const J& v, Vec3& out, const FieldContext& c, const std::string& path);
template <class J> bool ReadValue(const J& v, Quat& out, const FieldContext& c, const std::string& path);
template <class J> bool ReadValue(const J& v, Color& out, const FieldContext& c, const std::string& path);

// A list of any readable value; element paths read "Key[3]". All elements or none.
template <class J, class T>
bool ReadValue(const J& v, std::vector<T>& out, const FieldContext& c, const std::string& path) {
  if (!v.is_array()) {
    c.Report(path, "must be a list");
    return false;
  }
  std::vector<T> items(v.size());
  bool ok = true;
  for (size_t i = 0; i < v.size(); ++i) ok = ReadValue(v[i], items[i], c, path + "[" + std::to_string(i) + "]") && ok;
  if (ok) out = std::move(items);
  return ok;
}

// "must be one of "LEFT", "CENTER", "RIGHT" (or 0 to 2)".
std::string EnumChoices(const std::vector<std::pair<std::string, long long>>& names);
bool SameName(const std::string& a, const std::string& b);

template <class J, class E>
bool ReadEnumValue(const J& v, E& out, const EnumNames<E>& names, const FieldContext& c, const std::string& path) {
  if (v.is_string()) {
    const auto& text = v.template get_ref<const typename J::string_t&>();
    for (auto& [n, e] : names)
      if (SameName(n, text)) {
        out = e;
        return true;
      }
  } else if (v.is_number()) {
    long long n = 0;
    std::vector<FieldProblem> ignored;
    FieldContext quiet(c.Place(), FieldRules::Collecting(ignored));
    if (ReadValue(v, n, quiet, path))
      for (auto& [name, e] : names)
        if (static_cast<long long>(e) == n) {
          out = e;
          return true;
        }
  }
  std::vector<std::pair<std::string, long long>> all;
  for (auto& [n, e] : names) all.emplace_back(n, static_cast<long long>(e));
  c.Report(path, EnumChoices(all));
  return false;
}

// A watched field of a component (Watched.h) reads as its value does.
template <class J, class T>
bool ReadValue(const J& v, Watched<T>& out, const FieldContext& c, const std::string& path) {
  T value = out;
  if (!ReadValue(v, value, c, path)) return false;
  out = std::move(value);
  return true;
}
template <class J, class E>
bool ReadEnumValue(const J& v, Watched<E>& out, const EnumNames<E>& names, const FieldContext& c, const std::string& path) {
  E value = out;
  if (!ReadEnumValue(v, value, names, c, path)) return false;
  out = value;
  return true;
}

// ---- Objects ----------------------------------------------------------------------------------

template <class J>
class BasicFields : public FieldContext {
 public:
  // `prefix` goes before every field name ("Look." for a nested record). A value that is not an
  // object is a problem of the prefix's field; reads then find nothing.
  BasicFields(const J& object, FieldPlace place, FieldRules rules = FieldRules::StrictRules(), std::string prefix = {});

  bool IsObject() const { return m_Object.is_object(); }
  bool Has(const std::string& key) const { return IsObject() && m_Object.contains(key); }
  // The member, marked as read; null when absent.
  const J* Take(const std::string& key);
  // Marks a member as read without reading it (the caller handles it some other way).
  void Skip(const std::string& key) { m_Read.push_back(key); }

  // Absent: false and `out` unchanged. Present: true when it fits.
  template <class T>
  bool Opt(const std::string& key, T& out) {
    const J* v = Take(key);
    return v && ReadValue(*v, out, *this, PathOf(key));
  }
  // As Opt, but absent is a problem.
  template <class T>
  bool Req(const std::string& key, T& out) {
    if (!Has(key)) {
      Missing(key);
      return false;
    }
    return Opt(key, out);
  }
  template <class E>
  bool OptEnum(const std::string& key, E& out, const EnumNames<E>& names) {
    const J* v = Take(key);
    return v && ReadEnumValue(*v, out, names, *this, PathOf(key));
  }
  template <class E>
  bool ReqEnum(const std::string& key, E& out, const EnumNames<E>& names) {
    if (!Has(key)) {
      Missing(key);
      return false;
    }
    return OptEnum(key, out, names);
  }

  // A reader for the member `key` (an object), with the same place and rules; its fields are
  // named "key.field". An absent member gives a reader that finds nothing.
  BasicFields Nested(const std::string& key);
  // A reader for any value (a list element): its fields are named "<path>.field".
  BasicFields Nested(const J& value, const std::string& path) const { return BasicFields(value, Place(), Rules(), path + "."); }

  // Under strict rules, each member nobody read is a problem ("is not a field of this ...").
  void Finish(const std::string& what = "this object");
  // A problem with one of this object's members (or the object itself for an empty key).
  void Fail(const std::string& key, const std::string& message) const { Report(PathOf(key), message); }
  std::string PathOf(const std::string& key) const;
  const J& Object() const { return m_Object; }

 private:
  void Missing(const std::string& key) { Fail(key, "is missing"); }

  const J& m_Object;
  std::string m_Prefix;
  std::vector<std::string> m_Read;
  static const J s_Null;
};

using JsonFields = BasicFields<nlohmann::json>;
using OrderedJsonFields = BasicFields<nlohmann::ordered_json>;

}  // namespace tw
