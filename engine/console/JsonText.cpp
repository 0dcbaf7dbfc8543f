/*
 * Lays out a JSON value as text lines for the console. JsonLines starts Write, which recurses into
 * containers and falls back to JsonInline for whatever fits on one line.
 */
#include "engine/console/JsonText.h"

namespace tw {

namespace {

constexpr size_t kInlineWidth = 72;

bool IsContainer(const nlohmann::ordered_json& v) { return v.is_object() || v.is_array(); }

void Write(const nlohmann::ordered_json& v, const std::string& indent, const std::string& prefix, const std::string& suffix,
           bool expand, std::vector<std::string>& out) {
  // Indent, key and value must stay under kInlineWidth together: two spaces, "position": and [1.5,
  // 0, -3.25] come to 2 + 12 + 15 = 29, so they share a line. A trailing comma is not counted.
  if (!IsContainer(v) || v.empty() || (!expand && indent.size() + prefix.size() + JsonInline(v).size() < kInlineWidth)) {
    out.push_back(indent + prefix + JsonInline(v) + suffix);
    return;
  }
  const bool object = v.is_object();
  out.push_back(indent + prefix + (object ? "{" : "["));
  const std::string inner = indent + "  ";
  size_t i = 0;
  for (auto it = v.begin(); it != v.end(); ++it, ++i) {
    std::string comma = i + 1 < v.size() ? "," : "";
    std::string key = object ? nlohmann::ordered_json(it.key()).dump() + ": " : "";
    Write(*it, inner, key, comma, false, out);
  }
  out.push_back(indent + (object ? "}" : "]") + suffix);
}

}  // namespace

std::string JsonInline(const nlohmann::ordered_json& v) {
  // With the replace handler, invalid UTF-8 in a string becomes a replacement character; the
  // default handler would throw.
  if (!IsContainer(v)) return v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  const bool object = v.is_object();
  std::string s = object ? "{" : "[";
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!first) s += ", ";
    first = false;
    if (object) s += nlohmann::ordered_json(it.key()).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + ": ";
    s += JsonInline(*it);
  }
  return s + (object ? "}" : "]");
}

std::vector<std::string> JsonLines(const nlohmann::ordered_json& value, bool expandTop) {
  std::vector<std::string> out;
  Write(value, "", "", "", expandTop && value.is_object(), out);
  return out;
}

}  // namespace tw
