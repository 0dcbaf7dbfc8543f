/*
 * Holds the one palette shared by the whole program and reads others from JSON. Load only fills
 * the caller's struct; a loaded palette takes effect for users of Default once it is passed to
 * SetDefault.
 */
#include "engine/animation/CharacterPalette.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/json/JsonFields.h"
#include "engine/runtime/Log.h"

namespace tw {

namespace {
// Built on first use, so it is ready however early it is asked for. SetDefault assigns into this
// same object: a reference from Default stays valid and shows the new lists.
CharacterPalette& Current() {
  static CharacterPalette p = CharacterPalette::BuiltIn();
  return p;
}
}  // namespace

CharacterPalette CharacterPalette::BuiltIn() {
  CharacterPalette p;
  p.Skin = {{0.96f, 0.84f, 0.76f}, {0.85f, 0.64f, 0.49f}, {0.48f, 0.31f, 0.2f}};
  p.Hair = {{0.12f, 0.1f, 0.09f}, {0.35f, 0.24f, 0.15f}, {0.85f, 0.74f, 0.49f}};
  p.Shirt = {{0.18f, 0.36f, 0.54f}, {0.76f, 0.27f, 0.23f}, {0.24f, 0.56f, 0.35f}};
  p.Trousers = {{0.17f, 0.18f, 0.23f}, {0.24f, 0.29f, 0.39f}};
  p.Shoes = {{0.1f, 0.1f, 0.1f}, {0.29f, 0.2f, 0.13f}};
  return p;
}

const CharacterPalette& CharacterPalette::Default() { return Current(); }
void CharacterPalette::SetDefault(CharacterPalette palette) { Current() = std::move(palette); }

bool CharacterPalette::Load(const std::string& path, CharacterPalette& out) {
  std::string error;
  if (Load(path, out, error)) return true;
  Log::Error(error);
  return false;
}

bool CharacterPalette::Load(const std::string& path, CharacterPalette& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "Character palette not found: " + path;
    return false;
  }
  // The false turns parse exceptions off; bad input comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    error = path + ": is not valid JSON";
    return false;
  }
  try {
    JsonFields f(j, {path, ""});
    // Filled apart from out and moved over at the end, so a failed load leaves the caller's
    // palette as it was.
    CharacterPalette p;
    const std::pair<const char*, std::vector<Color>*> lists[] = {
        {"skin", &p.Skin}, {"hair", &p.Hair}, {"shirt", &p.Shirt}, {"trousers", &p.Trousers}, {"shoes", &p.Shoes}};
    for (auto& [key, list] : lists) {
      f.Req(key, *list);
      if (list->empty()) f.Fail(key, "needs at least one colour");
    }
    f.Finish("a character palette");
    out = std::move(p);
  } catch (const FieldError& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace tw
