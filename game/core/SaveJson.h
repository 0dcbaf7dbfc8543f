#pragma once
// The save file's JSON: each container's fields by name, lists as arrays, nested records as
// objects, maps keyed by product identifier as objects in insertion order. Floats are written so
// that they read back as the same float. Reading (SaveRead.cpp, through the JSON field layer)
// fills an existing object: members missing from the file keep their values, unknown members are
// ignored, and a member of the wrong shape throws SaveFormatError naming it.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "game/core/SaveContainers.h"

namespace tillwick {

using Json = nlohmann::ordered_json;

class SaveFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A float as the JSON number that reads back as exactly that float (its shortest text).
Json FloatToJson(float value);

Json ToJson(const ProgressionContainer& c);
Json ToJson(const SettingsContainer& c);
Json ToJson(const OnboardingContaioner& c);
Json ToJson(const PriceContainer& c);
Json ToJson(const ExpensesData& c);
Json ToJson(const EmployeesData& c);
Json ToJson(const StorageData& c);

// `path` names the member in error messages ("Price").
void FromJson(const Json& j, ProgressionContainer& c, const std::string& path);
void FromJson(const Json& j, SettingsContainer& c, const std::string& path);
void FromJson(const Json& j, OnboardingContaioner& c, const std::string& path);
void FromJson(const Json& j, PriceContainer& c, const std::string& path);
void FromJson(const Json& j, ExpensesData& c, const std::string& path);
void FromJson(const Json& j, EmployeesData& c, const std::string& path);
void FromJson(const Json& j, StorageData& c, const std::string& path);

}  // namespace tillwick
