#pragma once
// JSON as console lines: objects one member a line, indented by two spaces, except that a
// container short enough stays on one line ("position": [1.5, 0, -3.25]), so a report reads like
// a list and still parses as JSON.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tw {

// `expandTop` puts every member of the outermost object on its own line, however short.
std::vector<std::string> JsonLines(const nlohmann::ordered_json& value, bool expandTop = true);
// The same value on one line, with a space after each colon and comma.
std::string JsonInline(const nlohmann::ordered_json& value);

}  // namespace tw
